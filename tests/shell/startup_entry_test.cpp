/*
 * Checks that startupCommand drops one trailing blank and returns no value for a longer text.
 */
#include "shell/rules/startup_entry.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(StartupCommand, DropsOneTrailingBlankAndRefusesWhatDoesNotFit) {
  EXPECT_EQ(startupCommand(u"\"C:\\Velmora\\Velmora.exe\" "), u"\"C:\\Velmora\\Velmora.exe\"");
  EXPECT_EQ(startupCommand(u"a  "), u"a ");
  EXPECT_EQ(startupCommand(u""), u"");
  const std::u16string fits(259, u'x');
  EXPECT_EQ(startupCommand(fits), fits);
  // The length is measured after the blank is dropped: 260 units become 259 and fit.
  EXPECT_EQ(startupCommand(fits + u" "), fits);
  EXPECT_FALSE(startupCommand(fits + u"x").has_value());
  EXPECT_FALSE(startupCommand(std::u16string(5000, u'x')).has_value());
}

}  // namespace
