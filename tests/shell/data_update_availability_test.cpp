/*
 * Checks which data items can be used for several mixes of key, address and site, and which texts
 * explain the others. The update item needs both key and address, import needs the key alone, and
 * the update page needs only the site. Reasons are matched by fragments, while the texts of
 * enabled items must match whole.
 */
#include "shell/rules/data_update_availability.h"

#include <gtest/gtest.h>

namespace {

bool has(const std::u16string& text, const char16_t* part) { return text.find(part) != std::u16string::npos; }

TEST(DataUpdateAvailability, ACopyWithoutKeyOrAddressSaysSoInItsItems) {
  // The first three flags go in and the next three are the expected enabled states. Address and
  // site vary separately, because an address set by the user can come without a site.
  const struct {
    bool key, address, site;
    bool update, import, updatePage;
    const char16_t* reason;  // in the greyed update item
  } cases[] = {
      {true, true, true, true, true, true, nullptr},
      {false, true, true, false, false, true, u"no data key"},
      {false, false, false, false, false, false, u"no data key"},
      {true, false, true, false, true, true, u"no address"},
      {true, false, false, false, true, false, u"no address"},
      {true, true, false, true, true, false, nullptr},  // an address set by the user
  };
  for (const auto& c : cases) {
    const DataUpdateAvailability a = dataUpdateAvailability(c.key, c.address, c.site);
    EXPECT_EQ(a.update.enabled, c.update) << c.key << c.address << c.site;
    EXPECT_EQ(a.import.enabled, c.import) << c.key << c.address << c.site;
    EXPECT_EQ(a.updatePage.enabled, c.updatePage) << c.key << c.address << c.site;
    // The available items keep their texts exactly.
    if (a.update.enabled) {
      EXPECT_EQ(a.update.text, UpdateItemText);
    }
    if (a.import.enabled) {
      EXPECT_EQ(a.import.text, ImportItemText);
    }
    if (a.updatePage.enabled) {
      EXPECT_EQ(a.updatePage.text, UpdatePageItemText);
    }
    // With neither key nor address the expected reason is the key, so a missing key takes
    // precedence. Null marks the rows whose update item is enabled.
    if (c.reason != nullptr) {
      EXPECT_TRUE(has(a.update.text, c.reason));
    }
    if (!a.updatePage.enabled) {
      EXPECT_TRUE(has(a.updatePage.text, u"no site"));
    }
  }
}

TEST(DataUpdateAvailability, TheMessagePointsToHijriMonthStartAndBlamesNoConnection) {
  for (const auto& [key, address] :
       {std::pair{false, true}, std::pair{false, false}, std::pair{true, false}}) {
    const std::u16string m = dataUpdateUnavailableMessage(key, address);
    EXPECT_TRUE(has(m, u"Hijri Month Start")) << key << address;
    EXPECT_TRUE(has(m, u"Nothing was changed")) << key << address;
    EXPECT_FALSE(has(m, u"server")) << key << address;
    EXPECT_TRUE(has(m, key ? u"no address" : u"trusts no key")) << key << address;
  }
  // With nothing missing there is no message, so an empty text means the update can go ahead.
  EXPECT_TRUE(dataUpdateUnavailableMessage(true, true).empty());
}

}  // namespace
