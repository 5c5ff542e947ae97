#include "updates/data_package.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "updates/package_check.h"
#include "updates/package_signing.h"

namespace {

// One throwaway key pair for the whole run, and a second one that the
// program does not trust.
const std::string& trustedPem() {
  static const std::string pem = newPrivateKeyPem();
  return pem;
}
const std::string& strangerPem() {
  static const std::string pem = newPrivateKeyPem();
  return pem;
}

const std::string& shippedCalendar() {
  static const std::string text = [] {
    std::ifstream in(std::string(VELMORA_SOURCE_DIR) + "/calendar/calendar.ini", std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
  }();
  return text;
}

DataPackage samplePackage(int64_t version) {
  DataPackage p;
  p.version = version;
  p.date = "2027-04-01";
  p.calendarIni = shippedCalendar();
  p.eventsIni = "[210]\r\n1=\xD8\xB9\xDB\x8C\xD8\xAF \xD9\x81\xD8\xB7\xD8\xB1,1\r\n";
  return p;
}

std::string signedFile(const DataPackage& p, const std::string& pem) {
  const auto signature = signPackage(packageSignedPart(p), pem);
  EXPECT_TRUE(signature.has_value());
  return packageFileText(p, signature.value_or(PackageSignature{}));
}

PackageCheck checked(const std::string& file, int64_t versionInUse) {
  const std::vector<PackagePublicKey> keys = {*publicKeyOfPrivate(trustedPem())};
  return checkDataPackage(file, versionInUse, keys, shippedCalendar());
}

TEST(DataPackage, ASignedPackageComesBackWhole) {
  const DataPackage p = samplePackage(2027040100);
  const PackageCheck c = checked(signedFile(p, trustedPem()), 2026032000);
  ASSERT_EQ(c.problem, PackageProblem::None);
  EXPECT_EQ(c.package.version, p.version);
  EXPECT_EQ(c.package.date, p.date);
  EXPECT_EQ(c.package.calendarIni, p.calendarIni);
  EXPECT_EQ(c.package.eventsIni, p.eventsIni);
}

// Every refusal, each from a small change of a good file.
TEST(DataPackage, EveryFaultIsRefusedForItsReason) {
  const std::string good = signedFile(samplePackage(2027040100), trustedPem());
  const size_t body = good.find("[1448]");
  std::string tampered = good;
  tampered[body + 8] = '3';  // the key of month 10 becomes 30
  std::string flippedSignature = good;
  flippedSignature[good.size() - 2] = flippedSignature[good.size() - 2] == '0' ? '1' : '0';
  DataPackage noTable = samplePackage(2027040100);
  noTable.calendarIni = "; nothing\r\n";
  DataPackage badDate = samplePackage(2027040100);
  badDate.date = "1 April";
  // Laid out and signed, but every Hijri date would go wrong with it.
  DataPackage limitsOnly = samplePackage(2027040100);
  limitsOnly.calendarIni =
      "[value]\r\nminJulianday=1948440\r\nmaxJulianday=2479990\r\nminYear=1\r\nmaxYear=1500\r\n";
  const std::string unsignedFile = packageSignedPart(samplePackage(2027040100));
  const struct {
    const char* what;
    std::string file;
    int64_t versionInUse;
    PackageProblem problem;
  } cases[] = {
      {"a byte of the data changed", tampered, 0, PackageProblem::BadSignature},
      {"a digit of the signature changed", flippedSignature, 0, PackageProblem::BadSignature},
      {"signed by another key", signedFile(samplePackage(2027040100), strangerPem()), 0,
       PackageProblem::BadSignature},
      {"cut short", good.substr(0, good.size() - 40), 0, PackageProblem::Unsigned},
      {"cut to nothing", "", 0, PackageProblem::Unsigned},
      {"without a signature", unsignedFile, 0, PackageProblem::Unsigned},
      {"over the size cap", std::string(MaxDataPackageBytes + 1, 'x'), 0, PackageProblem::TooLarge},
      {"the same version as in use", good, 2027040100, PackageProblem::NotNewer},
      {"older than in use", good, 2028010100, PackageProblem::NotNewer},
      {"signed, without a Hijri table", signedFile(noTable, trustedPem()), 0, PackageProblem::Garbled},
      {"signed, with a bad date", signedFile(badDate, trustedPem()), 0, PackageProblem::Garbled},
      {"signed, a table of limits only", signedFile(limitsOnly, trustedPem()), 0,
       PackageProblem::BadCalendar},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(checked(c.file, c.versionInUse).problem, c.problem) << c.what;
    EXPECT_NE(
        packageCheckMessage(checked(c.file, c.versionInUse), c.versionInUse).find(u"Nothing was changed"),
        std::u16string::npos)
        << c.what;
  }
}

// The layout is read strictly: the declared lengths must cover the rest
// exactly, so nothing can be appended or left out under a valid header.
TEST(DataPackage, LayoutMustMatchItsDeclaredLengths) {
  const std::string part = packageSignedPart(samplePackage(7));
  DataPackage p;
  EXPECT_TRUE(parsePackageSignedPart(part, p));
  const std::string cases[] = {
      part + "x",
      part.substr(0, part.size() - 1),
      "VELMORA-DATA 2" + part.substr(14),
      [&] {
        std::string s = part;
        s.replace(s.find("version=7"), 9, "version=07");
        return s;
      }(),
      [&] {
        std::string s = part;
        s.replace(s.find("version=7"), 9, "version=-7");
        return s;
      }(),
      [&] {
        std::string s = part;
        s.erase(s.find("\n\n"), 1);
        return s;
      }(),
  };
  for (const std::string& c : cases) EXPECT_FALSE(parsePackageSignedPart(c, p)) << c.substr(0, 40);
}

// The official calendar and the package's corrections travel in the
// signed part and come back as they went.
TEST(DataPackage, OfficialCalendarAndCorrectionsComeBackWhole) {
  DataPackage p = samplePackage(2027040100);
  p.officialOccasions = "1405/01/01 \xD9\x86\xD9\x88\xD8\xB1\xD9\x88\xD8\xB2 holiday\n";
  p.corrections = {{1447, 11}, {1447, 12}};
  const PackageCheck c = checked(signedFile(p, trustedPem()), 0);
  ASSERT_EQ(c.problem, PackageProblem::None);  // a listed month may also keep its length
  EXPECT_EQ(c.package.officialOccasions, p.officialOccasions);
  EXPECT_EQ(c.package.corrections, p.corrections);
  EXPECT_EQ(c.package.eventsIni, p.eventsIni);
  DataPackage plain = samplePackage(2027040100);
  const PackageCheck d = checked(signedFile(plain, trustedPem()), 0);
  ASSERT_EQ(d.problem, PackageProblem::None);
  EXPECT_TRUE(d.package.officialOccasions.empty());
  EXPECT_TRUE(d.package.corrections.empty());
}

TEST(DataPackage, CorrectionListsAreReadStrictly) {
  const struct {
    const char* text;
    bool ok;
  } cases[] = {
      {"1447-11", true},   {"1447-11 1448-1", true}, {"1447-13", false},
      {"1447-0", false},   {"1447-", false},         {"-11", false},
      {"1447-11 ", false}, {" 1447-11", false},      {"1447-11  1448-1", false},
      {"", false},         {"1447-011", false},      {"x", false},
  };
  for (const auto& c : cases) {
    std::vector<HijriMonthRef> months;
    EXPECT_EQ(parseCorrectionList(c.text, months), c.ok) << c.text;
  }
}

TEST(DataPackage, ThePublicKeyIsTheFormBuiltIn) {
  const auto key = publicKeyOfPrivate(trustedPem());
  ASSERT_TRUE(key.has_value());
  const std::string hex = publicKeyHex(*key);
  EXPECT_EQ(hex.size(), 130u);
  EXPECT_EQ(hex.substr(0, 2), "04");
  EXPECT_FALSE(publicKeyOfPrivate("not a key").has_value());
  EXPECT_FALSE(signPackage("x", "not a key").has_value());
}

}  // namespace
