/*
 * Tests how texts are shown in Persian or English: which language is chosen, how arguments,
 * numbers and Latin runs are put into a sentence, and whether the table's entries and a set of
 * messages are translated. Two helpers hold the shared criteria: placeholders must agree between
 * the languages, and Persian text may hold Latin only inside an isolate. Some messages come
 * straight from the parsers and checks that make them, so a wording changed there but not in the
 * table fails here.
 */
#include "shell/rules/ui_text.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "calendar/hijri_corrections.h"
#include "occasions/personal_file.h"
#include "shell/rules/ui_language.h"
#include "shell/rules/message_translation.h"
#include "shell/rules/ui_texts.h"
#include "updates/package_check.h"
#include "updates/update_address.h"

namespace {

// Gathers the digits of %1 to %9. Being a set, the result ignores order and repeats, so a
// translation may swap %1 and %2 or use one twice, but may not drop or add one.
std::set<char16_t> placeholders(std::u16string_view text) {
  std::set<char16_t> found;
  for (size_t i = 0; i + 1 < text.size(); ++i) {
    if (text[i] == u'%' && text[i + 1] >= u'1' && text[i + 1] <= u'9') found.insert(text[i + 1]);
  }
  return found;
}

// Latin letters or ASCII digits outside a left-to-right isolate, ignoring
// placeholders and a menu item's key after its tab.
std::u16string unisolatedLatin(std::u16string_view persian) {
  std::u16string found;
  // Counts open isolates, so that nested ones must all be closed before a character is reported.
  int depth = 0;
  for (size_t i = 0; i < persian.size(); ++i) {
    const char16_t c = persian[i];
    if (c == u'\t') break;
    if (c == LeftToRightIsolate) ++depth;
    if (c == PopDirectionalIsolate) --depth;
    // A placeholder's digit is skipped along with its percent sign; otherwise "%1" would be
    // reported as a bare ASCII 1.
    if (c == u'%' && i + 1 < persian.size() && persian[i + 1] >= u'1' && persian[i + 1] <= u'9') {
      ++i;
      continue;
    }
    const bool latin = (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z') || (c >= u'0' && c <= u'9');
    if (latin && depth == 0) found += c;
  }
  return found;
}

TEST(UiLanguage, FollowsTheChoiceOrElseThePersianWindows) {
  struct Case {
    uint32_t stored;
    uint16_t windows;
    UiLanguage shown;
  };
  // Stored 1 is Persian and 2 is English whatever Windows uses; 0 and 7 follow Windows. The low
  // ten bits of its identifier name the primary language: 0x0429 and 0x0829 both give 0x29, while
  // 0x048C gives 0x8C.
  const Case cases[] = {
      {0, 0x0429, UiLanguage::Persian},  // Persian (Iran)
      {0, 0x048C, UiLanguage::English},  // Dari is another language
      {0, 0x0829, UiLanguage::Persian},  // another sub-language of Persian
      {0, 0x0409, UiLanguage::English}, {1, 0x0409, UiLanguage::Persian},
      {2, 0x0429, UiLanguage::English}, {7, 0x0429, UiLanguage::Persian},  // unknown: as Windows
      {7, 0x0409, UiLanguage::English},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(resolveLanguage(languageChoiceFromSetting(c.stored), c.windows), c.shown)
        << c.stored << " " << c.windows;
  }
  EXPECT_EQ(resourceLanguageId(UiLanguage::Persian), 0x0429);
  EXPECT_EQ(resourceLanguageId(UiLanguage::English), 0x0000);
}

TEST(UiText, SayPutsTheArgumentsInTheirPlaces) {
  const UiText text{u"%2 before %1, %3 kept", u"%1 پس از %2"};
  // Only two arguments are given, so %3 has nothing to replace it and stays as written.
  EXPECT_EQ(say(UiLanguage::English, text, {u"a", u"b"}), u"b before a, %3 kept");
  EXPECT_EQ(say(UiLanguage::Persian, text, {u"a", u"b"}), u"a پس از b");
  // An argument is put in once, never read again as a pattern.
  EXPECT_EQ(say(UiLanguage::English, text, {u"%2", u"x"}), u"x before %2, %3 kept");
  EXPECT_EQ(numberIn(UiLanguage::Persian, 1405), u"۱۴۰۵");
  EXPECT_EQ(numberIn(UiLanguage::English, -30), u"-30");
  EXPECT_EQ(latinRun(UiLanguage::Persian, u"events.ini"), u"\u2066\u200Eevents.ini\u200E\u2069");
  EXPECT_EQ(latinRun(UiLanguage::English, u"events.ini"), u"events.ini");
  EXPECT_EQ(shownRightToLeft(UiLanguage::Persian, u"۱ رجب"), u"\u202B۱ رجب\u202C");
  EXPECT_EQ(shownRightToLeft(UiLanguage::Persian, u""), u"");
  // Each line gets its own pair of marks because a line break ends the paragraph and any embedding
  // open in it; the empty line gets none.
  EXPECT_EQ(shownRightToLeft(UiLanguage::Persian, u"الف\n\nب"), u"\u202Bالف\u202C\n\n\u202Bب\u202C");
  EXPECT_EQ(shownRightToLeft(UiLanguage::English, u"1 Rajab"), u"1 Rajab");
}

TEST(UiText, EveryEntryHasBothLanguagesWithTheSamePlaceholders) {
  std::set<std::u16string_view> english;
  for (const UiText& t : AllUiTexts) {
    const std::string name(t.english.begin(), t.english.end());
    EXPECT_FALSE(t.english.empty());
    EXPECT_FALSE(t.persian.empty()) << name;
    // An entry made only of placeholders and punctuation may read the same in both languages; one
    // with Latin letters or digits of its own must differ.
    if (unisolatedLatin(t.english) != u"") {
      EXPECT_NE(t.english, t.persian) << name << " is not translated";
    }
    EXPECT_EQ(placeholders(t.english), placeholders(t.persian)) << name;
    EXPECT_EQ(unisolatedLatin(t.persian), u"") << name;
    EXPECT_TRUE(english.insert(t.english).second) << name << " twice";
  }
}

// Messages the lower layers really make, each found in the table with its
// parts in Persian digits and isolated where Latin.
TEST(UiText, TheMessagesOfTheLowerLayersAreTranslated) {
  std::u16string problem;
  // Called for the text it leaves in problem; if it left none, the assertion in the loop would
  // stop the test.
  parseUpdateAddress(u"ftp://example.org/x", problem);
  std::vector<std::u16string> messages = {
      problem,
      checkPersonalEntry({OccasionCalendar::Persian, 12, 31, u"x", 0}),
      checkPersonalEntry({OccasionCalendar::Persian, 1, 1, u"", 0}),
      checkPersonalEntry({OccasionCalendar::Persian, 1, 1, std::u16string(90, u'x'), 0}),
      personalEntryNote({OccasionCalendar::Persian, 12, 30, u"x", 0}),
      personalFileProblem("\xEF\xBB\xBF[01]\n1=a\xff,0\n"),
      packageProblemMessage(PackageProblem::NotNewer, 7),
      packageProblemMessage(PackageProblem::BadSignature, 0),
      u"Cannot save the file: the file is in use by another program. Nothing was saved.",
      u"Cannot keep the previous version: Windows error 5. Nothing was saved.",
      u"Cannot read your occasions file: it has 17 MB, more than the 16 MB an occasions file may have.",
      u"The download failed (error 12002). Nothing was changed.",
  };
  for (const std::u16string& m : messages) {
    const std::string shown(m.begin(), m.end());
    ASSERT_FALSE(m.empty()) << &m - messages.data();
    EXPECT_TRUE(hasTranslation(m)) << shown;
    const std::u16string persian = translateMessage(UiLanguage::Persian, m);
    EXPECT_EQ(unisolatedLatin(persian), u"") << shown;
    EXPECT_EQ(translateMessage(UiLanguage::English, m), m);
  }
  // Entry 1 is the complaint about day 31 of month 12, so new messages must not be put before it.
  // The limits 1 and 30 come out in Persian digits.
  EXPECT_EQ(translateMessage(UiLanguage::Persian, messages[1]), u"روز در این ماه باید عددی از ۱ تا ۳۰ باشد.");
  EXPECT_EQ(
      translateMessage(UiLanguage::Persian,
                       u"Cannot keep the original as events.ini.orig: access is denied. Nothing was saved."),
      u"نسخهٔ اصلی با نام \u2066\u200Eevents.ini.orig\u200E\u2069 نگه داشته نمی‌شود: دسترسی داده نشد. چیزی ذخیره نشد.");
  // A text that matches no table entry comes back unchanged, even when Persian is asked for.
  EXPECT_EQ(translateMessage(UiLanguage::Persian, u"Not a message of Velmora"), u"Not a message of Velmora");
}

}  // namespace
