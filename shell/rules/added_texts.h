// The texts of the coming days, the reminders ahead, the repeats, the chosen
// day and the export's choice of days, each in English and in Persian in one
// place, and the one function that picks the language.
#pragma once
#include <initializer_list>
#include <string>
#include <string_view>

struct TextPair {
  std::u16string_view english;
  std::u16string_view persian;
};

// The text in the language; "%1", "%2"... are the parts in turn (a part
// that is no single word is isolated by the caller, see isolated()).
std::u16string textIn(const TextPair& text, bool persian,
                      std::initializer_list<std::u16string_view> parts = {});
// A run of the other direction kept whole inside a text: a first-strong isolate.
std::u16string isolated(std::u16string_view run);

namespace texts {
inline constexpr TextPair ComingDaysItem{u"Coming Days\tCtrl+D", u"روزهای پیش رو\tCtrl+D"};
inline constexpr TextPair ComingDaysTitle{u"Coming Days", u"روزهای پیش رو"};
inline constexpr TextPair ComingDaysNone{u"Nothing in the next 30 days.", u"در ۳۰ روز آینده مناسبتی نیست."};
inline constexpr TextPair RepeatLabel{u"Repeats", u"تکرار"};
inline constexpr TextPair RepeatYearly{u"Every year", u"هر سال"};
inline constexpr TextPair RepeatMonthly{u"Every month", u"هر ماه"};
inline constexpr TextPair RepeatOnce{u"Only in the year", u"فقط در سال"};
inline constexpr TextPair RowMonthly{u"%1 of every month (%2): %3", u"%1 هر ماه (%2): %3"};
inline constexpr TextPair RowOnce{u"%1 %2 %3 only (%4): %5", u"%1 %2 فقط %3 (%4): %5"};
inline constexpr TextPair LeadLabel{u"Days before", u"روز پیش‌تر"};
inline constexpr TextPair RowLead{u"  [reminded %1 days before]",
                                  u"  [یادآوری %1 روز پیش‌تر]"};
inline constexpr TextPair ExportTitle{u"Export Holidays", u"برون‌بری تعطیلات"};
inline constexpr TextPair ExportWhichDays{
    u"Which days shall the file hold?\n\n"
    u"Yes: the Persian year %1, the year shown.\n"
    u"No: the next 12 months, %2 to %3.",
    u"کدام روزها در پرونده باشند؟\n\n"
    u"بله: سال %1 خورشیدی، سالی که نشان داده می‌شود.\n"
    u"خیر: دوازده ماه آینده، از %2 تا %3."};
inline constexpr TextPair ExportOutsideTable{
    u"The days %1 to %2 are not all inside the Hijri table, so their lunar holidays are unknown.",
    u"همهٔ روزهای %1 تا %2 در جدول قمری نیستند، پس تعطیلات قمری آن‌ها دانسته نیست."};
}  // namespace texts
