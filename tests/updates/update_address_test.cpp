#include "updates/update_address.h"

#include <gtest/gtest.h>

#include "updates/installed_data.h"

namespace {

TEST(UpdateAddress, HttpsAnywhereHttpOnlyForLoopback) {
  const struct {
    const char16_t* text;
    bool ok;
    bool secure;
    const char16_t* host;
    uint16_t port;
    const char16_t* path;
  } cases[] = {
      {u"https://velmora.example.org/data/velmora-data.vdp", true, true, u"velmora.example.org", 443,
       u"/data/velmora-data.vdp"},
      {u"HTTPS://Example.org:8443", true, true, u"Example.org", 8443, u"/"},
      {u"http://127.0.0.1:8000/p.vdp?x=1", true, false, u"127.0.0.1", 8000, u"/p.vdp?x=1"},
      {u"http://localhost/p", true, false, u"localhost", 80, u"/p"},
      {u"http://[::1]:9/p", true, false, u"::1", 9, u"/p"},
      {u"https://[2001:db8::1]/p", true, true, u"2001:db8::1", 443, u"/p"},
      {u"http://example.org/p", false, false, u"", 0, u""},  // plain http elsewhere
      {u"http://127.0.0.1.example.org/p", false, false, u"", 0, u""},
      {u"http://127.0.0.256/p", false, false, u"", 0, u""},
      {u"http://localhost.example.org/p", false, false, u"", 0, u""},
      {u"ftp://example.org/p", false, false, u"", 0, u""},
      {u"file:///C:/p.vdp", false, false, u"", 0, u""},
      {u"https://user:secret@example.org/p", false, false, u"", 0, u""},
      {u"https://example.org:0/p", false, false, u"", 0, u""},
      {u"https://example.org:99999/p", false, false, u"", 0, u""},
      {u"https://example.org:/p", false, false, u"", 0, u""},
      {u"https:///p", false, false, u"", 0, u""},
      {u"https://exa mple.org/p", false, false, u"", 0, u""},
      {u"https://[::1/p", false, false, u"", 0, u""},
  };
  for (const auto& c : cases) {
    std::u16string problem;
    const auto a = parseUpdateAddress(c.text, problem);
    ASSERT_EQ(a.has_value(), c.ok) << std::string(c.text,
                                                  c.text + std::char_traits<char16_t>::length(c.text));
    if (!c.ok) {
      EXPECT_FALSE(problem.empty());
      continue;
    }
    EXPECT_EQ(a->secure, c.secure);
    EXPECT_EQ(a->host, c.host);
    EXPECT_EQ(a->port, c.port);
    EXPECT_EQ(a->path, c.path);
  }
}

TEST(InstalledData, PackageInfoRoundTripsAndRefusesOtherText) {
  const InstalledDataInfo info{2027040100, "2027-04-01"};
  const auto back = parsePackageInfo(packageInfoText(info));
  ASSERT_TRUE(back.has_value());
  EXPECT_EQ(back->version, info.version);
  EXPECT_EQ(back->date, info.date);
  for (const char* bad : {"", "[package]\r\nversion=0\r\ndate=x\r\n", "[package]\r\nversion=5\r\n",
                          "[package]\r\nversion=5\r\ndate=x\r\nmore"}) {
    EXPECT_FALSE(parsePackageInfo(bad).has_value()) << bad;
  }
}

TEST(InstalledData, APackageDateIsItsMidnightInUtc) {
  EXPECT_EQ(packageDateSeconds("1970-01-02"), 86400);
  EXPECT_EQ(packageDateSeconds("2027-04-01"), 1806537600);
  for (const char* bad : {"", "2027-4-01", "2027/04/01", "20270401xx", "abcd-ef-gh"}) {
    EXPECT_EQ(packageDateSeconds(bad), 0) << bad;
  }
}

// A kill between the two renames of an installation leaves data.previous
// whole and no data: the previous data is used, never nothing.
TEST(InstalledData, AnInstallationCutShortFallsBackToThePreviousData) {
  EXPECT_EQ(chooseInstalledFolder(true, true), InstalledChoice::Current);
  EXPECT_EQ(chooseInstalledFolder(true, false), InstalledChoice::Current);
  EXPECT_EQ(chooseInstalledFolder(false, true), InstalledChoice::Previous);
  EXPECT_EQ(chooseInstalledFolder(false, false), InstalledChoice::None);
  EXPECT_TRUE(installedDataWins(2, 1));
  EXPECT_FALSE(installedDataWins(1, 1));
  EXPECT_FALSE(installedDataWins(1, 2));
}

}  // namespace
