#!/usr/bin/env python3
"""tools/official-occasions.py on a small reference and events.ini of its own:
which official titles it hides behind events.ini's texts (and says so), the
category it gives each, and the rules it writes."""
import json
import os
import subprocess
import sys
import tempfile

GENERATOR = os.path.join(os.path.dirname(__file__), '..', '..', 'tools', 'official-occasions.py')

EVENTS_INI = """[01]
1=عید نوروز,1
[06]
1=روز بزرگداشت ابوعلی سینا (روز پزشک),0
[28]
3=میلاد امام حسین (ع),0
[212]
1=ازدواج امام علی (ع) و حضرت فاطمه (س),0
9=روز عرفه,0
"""


def entry(calendar, month, day, title, holiday=False, **rule):
    e = {'type': 'Iran', 'calendar': calendar, 'month': month, 'holiday': holiday, 'title': title,
         'rule': 'simple', 'day': day}
    e.update(rule)
    return e


# (reference entry, the line the generator must write for it)
CASES = [
    # The same occasion in the same words, or with a dated note: hidden.
    (entry('Hijri', 12, 9, 'روز عرفه (روز نیایش)'), 'hijri | 12/9 | religious | same | روز عرفه (روز نیایش)'),
    (entry('Hijri', 12, 1, 'سالروز ازدواج حضرت امام علی (ع) و حضرت فاطمه (س) (۲ ه\u200d.ق)'),
     'hijri | 12/1 | religious | same | سالروز ازدواج حضرت امام علی (ع) و حضرت فاطمه (س) (۲ ه\u200d.ق)'),
    # One shared word is not the same occasion: a civic day, shown.
    (entry('Hijri', 12, 1, 'روز ازدواج'), 'hijri | 12/1 | national | - | روز ازدواج'),
    # The birth events.ini names, joined to a day it does not: shown.
    (entry('Hijri', 8, 3, 'ولادت حضرت امام حسین (ع) (۴ ه\u200d.ق) و روز پاسدار'),
     'hijri | 8/3 | religious | - | ولادت حضرت امام حسین (ع) (۴ ه\u200d.ق) و روز پاسدار'),
    # In other words, from the generator's list of such pairs: hidden.
    (entry('Persian', 1, 1, 'آغاز نوروز', True), 'persian | 1/1 | holiday | same | آغاز نوروز'),
    (entry('Persian', 6, 1, 'روز پزشک'), 'persian | 6/1 | national | same | روز پزشک'),
    # Hijri-dated civic days are national; a holy person or rite is religious.
    (entry('Hijri', 3, 14, 'روز سیستان و بلوچستان'), 'hijri | 3/14 | national | - | روز سیستان و بلوچستان'),
    (entry('Hijri', 12, 25, 'روز خانواده و تکریم بازنشستگان'), 'hijri | 12/25 | national | - | روز خانواده و تکریم بازنشستگان'),
    (entry('Hijri', 10, 21, 'فتح اندلس به دست مسلمانان (۹۲ ه\u200d.ق)'),
     'hijri | 10/21 | national | - | فتح اندلس به دست مسلمانان (۹۲ ه\u200d.ق)'),
    (entry('Hijri', 6, 20, 'تولد حضرت امام خمینی (ره) رهبر کبیر انقلاب اسلامی (۱۳۲۰ ه\u200d.ق)'),
     'hijri | 6/20 | national | - | تولد حضرت امام خمینی (ره) رهبر کبیر انقلاب اسلامی (۱۳۲۰ ه\u200d.ق)'),
    (entry('Hijri', 9, 19, 'روز نهج‌البلاغه'), 'hijri | 9/19 | religious | - | روز نهج‌البلاغه'),
    # Quds Day: the last Friday of Ramadan, but never its 29th or 30th.
    (entry('Hijri', 9, None, 'روز جهانی قدس (آخرین جمعهٔ رمضان)', rule='last weekday of month', weekday=6),
     'hijri | 9/28 last friday | national | - | روز جهانی قدس (آخرین جمعهٔ رمضان)'),
    # Another last weekday keeps its rule.
    (entry('Persian', 12, None, 'شب', rule='last weekday of month', weekday=4, offset=-1),
     'persian | 12/last wednesday -1 | national | - | شب'),
]


def main():
    failed = 0
    with tempfile.TemporaryDirectory() as tmp:
        reference = os.path.join(tmp, 'reference.json')
        events = os.path.join(tmp, 'events.ini')
        output = os.path.join(tmp, 'official-occasions.txt')
        with open(reference, 'w', encoding='utf-8') as f:
            json.dump({'data': [c[0] for c in CASES] +
                       [entry('Persian', 1, 2, 'not Iran', type='International')]}, f, ensure_ascii=False)
        with open(events, 'w', encoding='utf-8') as f:
            f.write(EVENTS_INI)
        done = subprocess.run([sys.executable, GENERATOR, reference, events, output],
                              capture_output=True, text=True)
        if done.returncode != 0:
            print('FAIL generator:', done.stderr.strip())
            return 1
        with open(output, encoding='utf-8') as f:
            lines = [l.rstrip('\n') for l in f if not l.startswith(';')]
        for e, want in CASES:
            if want not in lines:
                failed += 1
                print('FAIL %s: want %r' % (e['title'], want))
        if any('not Iran' in l for l in lines):
            failed += 1
            print('FAIL: an entry of another type was taken')
        # Each hidden pair is printed for a person to check, and only those.
        said = sorted(l.split(' = ', 1)[1] for l in done.stdout.splitlines() if l.startswith('same: '))
        hidden = sorted(w.split(' | ')[-1] for _, w in CASES if '| same |' in w)
        if said != hidden:
            failed += 1
            print('FAIL: the hidden pairs printed are not those written as same:\n' + done.stdout)
    print('%d of %d cases as expected' % (len(CASES) - failed, len(CASES)))
    return 1 if failed else 0


if __name__ == '__main__':
    sys.exit(main())
