// Digits of the three calendars and the name tables. Source file in UTF-8;
// every name is kept exactly as shown, trailing and leading blanks included.
#include "calendar/numerals_and_names.h"

// Digits come out least significant first, so they are gathered in reversed and copied backwards
// after the sign: -120 gathers "021" and gives "-120".
NumberText decimalText(int32_t n) {
  char16_t reversed[MaxNumberTextLength];
  size_t length = 0;
  // Work on the magnitude as 64 bits so that INT32_MIN has one.
  int64_t v = n < 0 ? -int64_t{n} : int64_t{n};
  // The test comes after the first digit, so that 0 gives "0" and not an empty text.
  do {
    reversed[length++] = static_cast<char16_t>(u'0' + v % 10);
    v /= 10;
  } while (v != 0);
  // The braces set length to 0, which the lines below rely on as their write position.
  NumberText out{};
  if (n < 0) out.text[out.length++] = u'-';
  while (length > 0) out.text[out.length++] = reversed[--length];
  return out;
}

namespace {
// n in the digits that start at zero.
NumberText digitsFrom(int32_t n, char16_t zero) {
  NumberText out = decimalText(n);
  for (size_t i = 0; i < out.length; ++i) {
    // The minus sign is passed over because shifting it like a digit would turn it into another
    // character. With zero U+06F0, '7' becomes U+06F7.
    if (out.text[i] != u'-') out.text[i] = static_cast<char16_t>(zero + (out.text[i] - u'0'));
  }
  return out;
}
}  // namespace

NumberText toPersianDigits(int32_t n) { return digitsFrom(n, u'\u06F0'); }
NumberText toArabicDigits(int32_t n) { return digitsFrom(n, u'\u0660'); }

// The view points into a temporary NumberText, so its text is copied into the string before that
// temporary ends.
std::u16string itow(int32_t n) { return std::u16string(decimalText(n).view()); }

// Accepts exactly the texts that itow can produce, so no two accepted texts give the same number.
std::optional<int32_t> numberOfItowText(std::u16string_view text) {
  constexpr size_t MaxDigits = 10;
  const bool negative = !text.empty() && text.front() == u'-';
  const std::u16string_view digits = negative ? text.substr(1) : text;
  // Ten digits are enough for any int32_t, and the limit keeps value below 10^10, so the 64-bit
  // sum cannot overflow before the range test.
  if (digits.empty() || digits.size() > MaxDigits) return std::nullopt;
  int64_t value = 0;
  for (const char16_t c : digits) {
    if (c < u'0' || c > u'9') return std::nullopt;
    value = value * 10 + (c - u'0');
  }
  // The sign is applied before the range test, so "-2147483648" is accepted while "2147483648" is
  // refused.
  if (negative) value = -value;
  if (value < INT32_MIN || value > INT32_MAX) return std::nullopt;
  // itow writes no leading zero and no "-0": checked here rather than by
  // writing the text again, since every key of a section passes through.
  if (digits.front() == u'0' && (digits.size() > 1 || negative)) return std::nullopt;
  return static_cast<int32_t>(value);
}

std::u16string_view monthName(const NameTable12& table, int32_t month) {
  return month >= 1 && month <= 12 ? table[month - 1] : std::u16string_view{};
}
std::u16string_view monthHead(const HeadTable14& table, int32_t month) {
  // Month 13 is let through here, unlike in monthName, so a caller may ask for the month after the
  // twelfth without wrapping.
  return month >= 1 && month <= 13 ? table[month] : std::u16string_view{};
}

// These names end in a blank and those of JalaliMonthHeads do not, so the two forms do not compare
// equal.
const NameTable12 JalaliMonthNames = {
    u"فروردین ", u"اردیبهشت ", u"خرداد ", u"تیر ", u"مرداد ", u"شهریور ",
    u"مهر ",     u"آبان ",     u"آذر ",   u"دی ",  u"بهمن ",  u"اسفند ",
};
const HeadTable14 JalaliMonthHeads = {
    u"",    u"فروردین", u"اردیبهشت", u"خرداد", u"تیر",  u"مرداد", u"شهریور",
    u"مهر", u"آبان",    u"آذر",      u"دی",    u"بهمن", u"اسفند", u"فروردین",
};
const NameTable12 MiladiMonthNames = {
    u"January", u"February", u"March",     u"April",   u"May",      u"June",
    u"July",    u"August",   u"September", u"October", u"November", u"December",
};
const HeadTable14 MiladiMonthHeads = {
    u"",      u"ژانویه", u"فوریه",   u"مارس",  u"آوریل",  u"مه",     u"ژوئن",
    u"ژوئیه", u"اوت",    u"سپتامبر", u"اکتبر", u"نوامبر", u"دسامبر", u"ژانویه",
};
const NameTable12 HijriMonthNames = {
    u"محرم", u"صفر",   u"ربیع الاول", u"ربیع الثانی", u"جمادی الاول", u"جمادی الثانی",
    u"رجب",  u"شعبان", u"رمضان",      u"شوال",        u"ذیقعده",      u"ذی الحجه",
};
// The twelfth month is spelled differently here than in HijriMonthNames.
const HeadTable14 HijriMonthHeads = {
    u"",    u"محرم",  u"صفر",   u"ربیع الاول", u"ربیع الثانی", u"جمادی الاول", u"جمادی الثانی",
    u"رجب", u"شعبان", u"رمضان", u"شوال",       u"ذیقعده",      u"ذیحجه",       u"محرم",
};
const WeekTable7 LatinWeekdayHeads = {u"SAT", u"SUN", u"MON", u"TUE", u"WED", u"THU", u"FRI"};
const WeekTable7 ArabicWeekdayHeads = {
    u"السبت", u"الاحد", u" الاثنين", u"الثلاثاء", u"الاربعاء", u"الخميس", u"الجمعه",
};
// An index into the weekday heads does not fit here: Saturday is 0 there and 6 here, so head i
// matches entry (i + 6) % 7.
const WeekTable7 TrayWeekdayNames[3] = {
    {u"یکشنبه", u"دوشنبه", u"سه شنبه", u"چهارشنبه", u"پنجشنبه", u"جمعه", u"شنبه"},
    {u"Sunday", u"Monday", u"Tuesday", u"Wednesday", u"Thursday", u"FriDay", u"Saturday"},
    {u"الاحد", u" الاثنين", u"الثلاثاء", u"الاربعاء", u"الخميس", u"الجمعه", u"السبت"},
};
