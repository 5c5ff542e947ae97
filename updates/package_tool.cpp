// velmora-data-package: the maintainers' command for calendar data packages.
//
//   velmora-data-package new-key --output FILE
//   velmora-data-package public-key [--key FILE]
//   velmora-data-package sign --version N --date YYYY-MM-DD --calendar FILE
//                             --events FILE [--official FILE]
//                             [--corrections "YEAR-MONTH ..."] [--key FILE] --output FILE
//   velmora-data-package verify --file FILE [--public-key HEX] [--shipped FILE]
//
// verify checks what the program checks: the signature against the keys
// this build trusts (or --public-key), the layout, and the Hijri table as
// calendar data against the shipped calendar.ini (--shipped, by default
// calendar/calendar.ini of the repository it runs in).
// The private key is a PEM file given with --key, or the PEM text in the
// environment variable VELMORA_DATA_SIGNING_KEY; it is never printed.
#include <sys/stat.h>

#include <cstdlib>
#include <iostream>
#include <iterator>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "files/file_system.h"
#include "reader/text_decoding.h"
#include "updates/package_check.h"
#include "updates/package_signing.h"
#include "updates/trusted_keys.h"

namespace {

constexpr const char* KeyVariable = "VELMORA_DATA_SIGNING_KEY";
constexpr const char* ShippedCalendar = "calendar/calendar.ini";
constexpr mode_t PrivateKeyMode = 0600;

// Returns 1 so that a command can report and leave in one statement; main() hands the number on as
// the exit status.
int fail(const std::string& message) {
  std::cerr << "velmora-data-package: " << message << "\n";
  return 1;
}

bool readWhole(const std::string& path, std::string& bytes) {
  PlatformFileSystem files;
  return files.read(fromUtf8(path), bytes).ok();
}

bool writeWhole(const std::string& path, const std::string& bytes) {
  PlatformFileSystem files;
  return files.create(fromUtf8(path), bytes).ok();
}

// --key wins over the environment variable, and a key file that cannot be read does not fall back
// to it. A variable that is set but empty counts as missing. Success is read from error at the
// end, so callers must pass it in empty.
bool privateKey(const std::map<std::string, std::string>& options, std::string& pem, std::string& error) {
  const auto file = options.find("--key");
  if (file != options.end()) {
    if (!readWhole(file->second, pem)) error = "cannot read the key file " + file->second;
  } else if (const char* text = std::getenv(KeyVariable); text != nullptr && *text != '\0') {
    pem = text;
  } else {
    error = std::string("give the private key with --key FILE or in ") + KeyVariable;
  }
  return error.empty();
}

bool parseHexKey(const std::string& hex, PackagePublicKey& key) {
  // Checked first, so that the substr calls below stay within the text: 65 bytes need exactly 130
  // digits.
  if (hex.size() != 2 * key.size()) return false;
  for (size_t i = 0; i < key.size(); ++i) {
    unsigned value = 0;
    // Two digits make one byte, high half first, so "ff" gives 255.
    std::istringstream digits(hex.substr(2 * i, 2));
    if (!(digits >> std::hex >> value)) return false;
    key[i] = static_cast<uint8_t>(value);
  }
  return key[0] == 0x04;
}

int newKey(const std::map<std::string, std::string>& o) {
  if (!o.count("--output")) return fail("new-key needs --output FILE");
  const std::string pem = newPrivateKeyPem();
  // Takes away the group and other permissions before the file exists, so that the key is not open
  // to other users between its creation and the chmod. The mask belongs to the whole process and
  // is put back right after.
  const mode_t old = umask(077);
  // An empty pem means that no key could be made; nothing is written then.
  const bool written = !pem.empty() && writeWhole(o.at("--output"), pem);
  umask(old);
  if (!written || chmod(o.at("--output").c_str(), PrivateKeyMode) != 0) {
    return fail("cannot write " + o.at("--output"));
  }
  std::cout << publicKeyHex(*publicKeyOfPrivate(pem)) << "\n";
  return 0;
}

// Prints the form that verify takes as --public-key, which lets a maintainer check a package
// against a key this build does not trust.
int publicKey(const std::map<std::string, std::string>& o) {
  std::string pem, error;
  if (!privateKey(o, pem, error)) return fail(error);
  const auto key = publicKeyOfPrivate(pem);
  if (!key) return fail("the key is not a P-256 private key in PEM form");
  std::cout << publicKeyHex(*key) << "\n";
  return 0;
}

int sign(const std::map<std::string, std::string>& o) {
  // --key, --official and --corrections are left out here because they may be missing.
  for (const char* name : {"--version", "--date", "--calendar", "--events", "--output"}) {
    if (!o.count(name)) return fail(std::string("sign needs ") + name);
  }
  DataPackage p;
  p.date = o.at("--date");
  // stoll throws when the text does not start with a number or the number does not fit. The sign
  // is not judged here but by the parse further down.
  try {
    p.version = std::stoll(o.at("--version"));
  } catch (...) {
    return fail("invalid --version " + o.at("--version"));
  }
  if (!readWhole(o.at("--calendar"), p.calendarIni)) return fail("cannot read " + o.at("--calendar"));
  if (!readWhole(o.at("--events"), p.eventsIni)) return fail("cannot read " + o.at("--events"));
  // Without --official the text stays empty, and verify then prints no mention of it.
  if (o.count("--official") && !readWhole(o.at("--official"), p.officialOccasions)) {
    return fail("cannot read " + o.at("--official"));
  }
  if (o.count("--corrections") && !parseCorrectionList(o.at("--corrections"), p.corrections)) {
    return fail("--corrections must be months as YEAR-MONTH, one space between");
  }
  const std::string signedPart = packageSignedPart(p);
  // The signed part is read back with the parser that checkDataPackage() uses, so a layout it
  // would refuse is stopped before signing. The parsed copy is then dropped.
  DataPackage check;
  if (!parsePackageSignedPart(signedPart, check)) {
    return fail("the version must be a positive number and the date YYYY-MM-DD");
  }
  // The key is fetched after the inputs have passed, so a mistake in them is reported without
  // reading it.
  std::string pem, error;
  if (!privateKey(o, pem, error)) return fail(error);
  const auto signature = signPackage(signedPart, pem);
  if (!signature) return fail("cannot sign: the key is not a P-256 private key in PEM form");
  const std::string file = packageFileText(p, *signature);
  // Measured on the finished text, signature included, because checkDataPackage() applies the same
  // limit to the whole file. It comes before the write, so no package over the limit is left on
  // disk.
  if (file.size() > MaxDataPackageBytes) return fail("the package is larger than the program accepts");
  if (!writeWhole(o.at("--output"), file)) return fail("cannot write " + o.at("--output"));
  return 0;
}

int verify(const std::map<std::string, std::string>& o) {
  if (!o.count("--file")) return fail("verify needs --file FILE");
  // A copy, because --public-key replaces the list and does not add to it; the built-in keys then
  // no longer count.
  std::vector<PackagePublicKey> keys(trustedDataKeys().begin(), trustedDataKeys().end());
  if (o.count("--public-key")) {
    PackagePublicKey key{};
    if (!parseHexKey(o.at("--public-key"), key)) return fail("invalid --public-key");
    keys = {key};
  }
  // A key given by hand leaves one entry, so this is reached only when the build has no keys and
  // none was given.
  if (keys.empty()) {
    return fail("this build trusts no data key (VELMORA_DATA_PUBLIC_KEY); give --public-key HEX");
  }
  // The default is a relative path and depends on the directory the command is run from.
  const std::string shippedPath = o.count("--shipped") ? o.at("--shipped") : ShippedCalendar;
  std::string shipped;
  if (!readWhole(shippedPath, shipped)) {
    return fail("cannot read the shipped " + shippedPath +
                " (run it in the repository or give --shipped FILE)");
  }
  std::string bytes;
  if (!readWhole(o.at("--file"), bytes)) return fail("cannot read " + o.at("--file"));
  // With 0 as the version in use, versions from 1 up count as newer; NotNewer would mean a version
  // of 0 or less.
  const PackageCheck check = checkDataPackage(bytes, 0, keys, shipped);
  if (check.problem != PackageProblem::None) {
    const std::u16string m = packageCheckMessage(check, 0);
    return fail(std::string(m.begin(), m.end()));  // the messages are ASCII
  }
  std::cout << "version " << check.package.version << ", date " << check.package.date
            << (check.package.officialOccasions.empty() ? "" : ", with official-occasions.txt") << "\n";
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) return fail("give a command: new-key, public-key, sign or verify");
  const std::string command = argv[1];
  std::map<std::string, std::string> options;
  // Options come in pairs, with i on the name: in "sign --version 7", argv[2] is --version and
  // argv[3] is 7. A name without a value, or one given twice, ends the run, so a later value
  // cannot silently replace an earlier one.
  for (int i = 2; i < argc; i += 2) {
    if (i + 1 >= argc || options.count(argv[i])) {
      return fail(std::string("incomplete or repeated option ") + argv[i]);
    }
    options[argv[i]] = argv[i + 1];
  }
  // Each command returns 0 when it succeeds and the 1 of fail() otherwise, which becomes the exit
  // status that scripts can test.
  if (command == "new-key") return newKey(options);
  if (command == "public-key") return publicKey(options);
  if (command == "sign") return sign(options);
  if (command == "verify") return verify(options);
  return fail("unknown command " + command);
}
