// Digits of the three calendars and the name tables. Source file in UTF-8;
// every name is kept exactly as shown, trailing and leading blanks included.
#include "calendar/numerals_and_names.h"

#include <cstring>

char16_t decimalBuffer[DigitBufferSize];
char16_t digitBuffer[DigitBufferSize];

size_t formatDecimal(int32_t n, char16_t* out) {
  char16_t reversed[DigitBufferSize];
  size_t length = 0;
  // Work on the magnitude as 64 bits so that INT32_MIN has one.
  int64_t v = n < 0 ? -int64_t{n} : int64_t{n};
  do {
    reversed[length++] = static_cast<char16_t>(u'0' + v % 10);
    v /= 10;
  } while (v != 0);
  size_t p = 0;
  if (n < 0) out[p++] = u'-';
  while (length > 0) out[p++] = reversed[--length];
  return p;
}

std::u16string_view writeDecimal(int32_t n) {
  const size_t length = formatDecimal(n, decimalBuffer);
  decimalBuffer[length] = 0;
  return {decimalBuffer, length};
}

namespace {
// Fills digitBuffer with n in the digits that start at zero, as long as the
// decimal text of n; stale digits of a longer earlier number are cleared.
std::u16string_view renderDigits(int32_t n, char16_t zero) {
  const std::u16string_view decimal = writeDecimal(n);
  std::memset(digitBuffer, 0, sizeof digitBuffer);
  for (size_t i = 0; i < decimal.size(); ++i) {
    const char16_t c = decimal[i];
    digitBuffer[i] = c == u'-' ? u'-' : static_cast<char16_t>(zero + (c - u'0'));
  }
  return {digitBuffer, decimal.size()};
}
}  // namespace

std::u16string_view toPersianDigits(int32_t n) { return renderDigits(n, u'\u06F0'); }
std::u16string_view toArabicDigits(int32_t n) { return renderDigits(n, u'\u0660'); }

std::u16string itow(int32_t n) {
  char16_t text[DigitBufferSize];
  return std::u16string(text, formatDecimal(n, text));
}

std::optional<int32_t> numberOfItowText(std::u16string_view text) {
  constexpr size_t MaxDigits = 10;
  const bool negative = !text.empty() && text.front() == u'-';
  const std::u16string_view digits = negative ? text.substr(1) : text;
  if (digits.empty() || digits.size() > MaxDigits) return std::nullopt;
  int64_t value = 0;
  for (const char16_t c : digits) {
    if (c < u'0' || c > u'9') return std::nullopt;
    value = value * 10 + (c - u'0');
  }
  if (negative) value = -value;
  if (value < INT32_MIN || value > INT32_MAX) return std::nullopt;
  const auto number = static_cast<int32_t>(value);
  if (itow(number) != text) return std::nullopt;
  return number;
}

std::u16string_view monthName(const NameTable12& table, int32_t month) {
  return month >= 1 && month <= 12 ? table[month - 1] : std::u16string_view{};
}
std::u16string_view monthHead(const HeadTable14& table, int32_t month) {
  return month >= 1 && month <= 13 ? table[month] : std::u16string_view{};
}

const NameTable12 JalaliMonthNames = {
    u"فروردین ",
    u"اردیبهشت ",
    u"خرداد ",
    u"تیر ",
    u"مرداد ",
    u"شهریور ",
    u"مهر ",
    u"آبان ",
    u"آذر ",
    u"دی ",
    u"بهمن ",
    u"اسفند ",
};
const HeadTable14 JalaliMonthHeads = {
    u"",
    u"فروردین",
    u"اردیبهشت",
    u"خرداد",
    u"تیر",
    u"مرداد",
    u"شهریور",
    u"مهر",
    u"آبان",
    u"آذر",
    u"دی",
    u"بهمن",
    u"اسفند",
    u"فروردین",
};
const NameTable12 MiladiMonthNames = {
    u"January",
    u"February",
    u"March",
    u"April",
    u"May",
    u"June",
    u"July",
    u"August",
    u"September",
    u"October",
    u"November",
    u"December",
};
const HeadTable14 MiladiMonthHeads = {
    u"",
    u"ژانویه",
    u"فوریه",
    u"مارس",
    u"آوریل",
    u"مه",
    u"ژوئن",
    u"ژوئیه",
    u"اوت",
    u"سپتامبر",
    u"اکتبر",
    u"نوامبر",
    u"دسامبر",
    u"ژانویه",
};
const NameTable12 HijriMonthNames = {
    u"محرم",
    u"صفر",
    u"ربیع الاول",
    u"ربیع الثانی",
    u"جمادی الاول",
    u"جمادی الثانی",
    u"رجب",
    u"شعبان",
    u"رمضان",
    u"شوال",
    u"ذیقعده",
    u"ذی الحجه",
};
const HeadTable14 HijriMonthHeads = {
    u"",
    u"محرم",
    u"صفر",
    u"ربیع الاول",
    u"ربیع الثانی",
    u"جمادی الاول",
    u"جمادی الثانی",
    u"رجب",
    u"شعبان",
    u"رمضان",
    u"شوال",
    u"ذیقعده",
    u"ذیحجه",
    u"محرم",
};
const WeekTable7 LatinWeekdayHeads = {u"SAT", u"SUN", u"MON", u"TUE", u"WED", u"THU", u"FRI"};
const WeekTable7 ArabicWeekdayHeads = {
    u"السبت",
    u"الاحد",
    u" الاثنين",
    u"الثلاثاء",
    u"الاربعاء",
    u"الخميس",
    u"الجمعه",
};
const WeekTable7 TrayWeekdayNames[3] = {
    {u"یکشنبه", u"دوشنبه", u"سه شنبه", u"چهارشنبه", u"پنجشنبه", u"جمعه", u"شنبه"},
    {u"Sunday", u"Monday", u"Tuesday", u"Wednesday", u"Thursday", u"FriDay", u"Saturday"},
    {u"الاحد", u" الاثنين", u"الثلاثاء", u"الاربعاء", u"الخميس", u"الجمعه", u"السبت"},
};
