// What Help's calendar-data items can do in this copy: a build that trusts
// no data key can check no package, and one that names no address (no site
// and no DataUpdateAddress setting) has nothing to download. Such items are
// greyed with the reason in their text, and a choice of one anyway says so
// and points to Hijri Month Start instead of blaming the connection.
#pragma once
#include <string>

struct DataItemState {
  bool enabled = true;
  std::u16string text;  // the item's text, with the reason when it is greyed
};

struct DataUpdateAvailability {
  DataItemState update;
  DataItemState import;
  DataItemState updatePage;  // "Check for Updates"
};

inline constexpr const char16_t* UpdateItemText = u"Update Calendar Data...";
inline constexpr const char16_t* ImportItemText = u"Import Calendar Data...";
inline constexpr const char16_t* UpdatePageItemText = u"Check for Updates";

inline DataUpdateAvailability dataUpdateAvailability(bool keyTrusted, bool addressNamed, bool siteNamed) {
  DataUpdateAvailability a;
  a.update = {true, UpdateItemText};
  a.import = {true, ImportItemText};
  a.updatePage = {true, UpdatePageItemText};
  if (!keyTrusted) {
    a.update = {false, u"Update Calendar Data (this copy trusts no data key)"};
    a.import = {false, u"Import Calendar Data (this copy trusts no data key)"};
  } else if (!addressNamed) {
    a.update = {false, u"Update Calendar Data (this copy names no address)"};
  }
  if (!siteNamed) a.updatePage = {false, u"Check for Updates (this copy names no site)"};
  return a;
}

// Said when an unavailable update or import is chosen anyway (the weekly
// question, a command sent by another program); empty when it is available.
inline std::u16string dataUpdateUnavailableMessage(bool keyTrusted, bool addressNamed) {
  constexpr const char16_t* Meanwhile =
      u" Meanwhile Option > Hijri Month Start... sets the first day of a Hijri month when it is "
      u"announced. Nothing was changed.";
  if (!keyTrusted) {
    return std::u16string(
               u"This copy of Velmora trusts no key for calendar data packages, so it "
               u"cannot tell a genuine package from a changed one and installs none.") +
           Meanwhile;
  }
  if (!addressNamed) {
    return std::u16string(
               u"This copy of Velmora names no address for calendar data packages. "
               u"Import Calendar Data... installs a package file you have.") +
           Meanwhile;
  }
  return {};
}
