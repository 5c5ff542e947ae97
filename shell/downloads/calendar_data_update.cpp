/*
 * Brings calendar data packages in, from the network or from a chosen file, and keeps the menu
 * items for them up to date. updateCalendarData starts a download, watchCalendarDataDownload stops
 * one that is too long or too slow, and finishCalendarDataDownload takes the result. That path and
 * importCalendarData meet in offerPackage, which checks the package before installing it. After a
 * change of data, w.data is rebuilt first and the windows are redrawn afterwards. The weekly check
 * only asks a question; a yes takes the same path as the menu item.
 */
#include "shell/downloads/calendar_data_update.h"

#include <windows.h>
#include <commdlg.h>

#include <optional>
#include <string>

#include "calendar/numerals_and_names.h"
#include "calendar/day_numbers.h"
#include "reader/profile_file.h"
#include "reader/program_directory.h"
#include "resources/resource_ids.h"
#include "shell/state/window_state.h"
#include "shell/rules/data_check_rules.h"
#include "shell/rules/data_update_availability.h"
#include "shell/stores/calendar_data_owner.h"
#include "shell/stores/calendar_data_store.h"
#include "shell/state/events_rows.h"
#include "shell/downloads/data_download.h"
#include "shell/downloads/http_download.h"
#include "shell/platform/localized_resources.h"
#include "shell/platform/system_library.h"
#include "shell/rules/message_translation.h"
#include "shell/rules/ui_texts.h"
#include "shell/stores/user_settings.h"
#include "shell/stores/settings.h"
#include "shell/tray/tray_icon.h"
#include "shell/platform/wide_text.h"
#include "updates/package_check.h"
#include "updates/trusted_keys.h"
#include "updates/update_address.h"

namespace {

const UiText& Title = ui::UpdateCalendarDataTitle;
constexpr const wchar_t* AddressValue = L"DataUpdateAddress";
constexpr DWORD MaxAddressUnits = 2048;
constexpr const wchar_t* WeeklyValue = L"DataUpdateWeekly";
// Holds a Julian day number, so days can be compared without calendar arithmetic.
constexpr const wchar_t* LastAskedValue = L"LastDataCheckDay";

// Widens byte by byte, which is right for ASCII only.
std::u16string u16Ascii(const std::string& text) { return std::u16string(text.begin(), text.end()); }

// Off unless the stored value is exactly 1; a missing value reads as 0.
bool weeklyCheckOn() { return readUserSetting(WeeklyValue, 0) == 1; }

void tell(const WindowState& w, const UiText& title, const std::u16string& message, UINT icon) {
  messageBoxIn(w.window, w.language, translateMessage(w.language, message), title, MB_OK | icon);
}

// The address in the settings (HKCU\Software\Velmora, DataUpdateAddress),
// else the one of the project's site; empty when the build names no site.
std::u16string updateAddressSetting() {
  const std::u16string value = readTextSetting(AddressValue, MaxAddressUnits);
  return value.empty() ? u16(dataUpdateUrl) : value;
}

// With no key there is nothing to check a package against, so updating and importing are both
// refused before any download or file dialog.
bool keyTrusted() { return !trustedDataKeys().empty(); }

// The Hijri table shipped beside the program, which a package's table must
// keep where it holds the announced record.
std::string shippedCalendarIni() {
  return readDataFileBytes(programDirectory() + std::u16string(dataFileName(DataFile::Calendar)))
      .value_or(std::string());
}

std::u16string versionText(int64_t version) {
  const std::string v = std::to_string(version);
  return std::u16string(v.begin(), v.end());
}

// Shared end of download and import; the title tells the user which of the two is speaking.
// Nothing is installed unless checkDataPackage finds no problem.
void offerPackage(WindowState& w, const UiText& title, std::string_view bytes) {
  // Against the newest installed data even while the shipped files are
  // chosen: an older package is no way back.
  const std::optional<CalendarDataSource> installed = installedCalendarDataSource();
  // With package 7 installed while shipped version 5 is in use, the new package is measured
  // against 7, not 5. Only without an installed package does the version in use count.
  const int64_t inUse = installed ? installed->version : w.data.versionInUse();
  const PackageCheck check = checkDataPackage(bytes, inUse, trustedDataKeys(), shippedCalendarIni());
  if (check.problem != PackageProblem::None) {
    tell(w, title, packageCheckMessage(check, inUse), MB_ICONWARNING);
    return;
  }
  std::u16string problem = installCalendarData(check.package);
  // The user asked for this package: it is used, not the shipped files.
  if (problem.empty()) {
    // Tried only after a successful install. If it fails, the package stays installed but unused,
    // and the message says so.
    const std::u16string unchosen = chooseShippedCalendarData(false);
    if (!unchosen.empty()) {
      problem = u"The package is installed, but the shipped data stays in use: " + unchosen;
    }
  }
  // Runs before the problem is reported, so the data in use follows the store even when only the
  // first of the two steps succeeded.
  w.data.rebuild();
  if (!problem.empty()) {
    tell(w, title, problem, MB_ICONWARNING);
    return;
  }
  showNewCalendarData(w);
  showShippedDataSetting(w);
  messageBoxIn(w.window, w.language,
               say(w.language, ui::DataInstalled,
                   {numberIn(w.language, check.package.version),
                    latinRun(w.language, w.language == UiLanguage::Persian
                                             ? persianDigits(u16Ascii(check.package.date))
                                             : u16Ascii(check.package.date))}),
               title, MB_OK | MB_ICONINFORMATION);
}

}  // namespace

// Only redraws; the caller must have refreshed or rebuilt the data first. The event rows are
// brought up to date before the events dialog is repainted, so it does not paint old rows.
void showNewCalendarData(WindowState& a) {
  invalidatePage(a);
  followEventRows(a);
  if (a.eventsDialog != nullptr) {
    RedrawWindow(a.eventsDialog, nullptr, nullptr, RDW_INVALIDATE | RDW_ALLCHILDREN);
  }
  updateTrayTip(a);
}

// Only starts the transfer and returns; the result arrives later through
// finishCalendarDataDownload. While a download is running, a second call shows that one instead of
// starting another.
void updateCalendarData(WindowState& w) {
  if (dataDownloadRunning(w)) {
    showDataDownload(w);
    return;
  }
  const std::u16string setting = updateAddressSetting();
  // The key and the address are checked here, before the address is parsed, so a build that cannot
  // update gives its reason instead of a parsing error.
  const std::u16string unavailable = dataUpdateUnavailableMessage(keyTrusted(), !setting.empty());
  if (!unavailable.empty()) {
    tell(w, Title, unavailable, MB_ICONINFORMATION);
    return;
  }
  std::u16string problem;
  const auto address = parseUpdateAddress(setting, problem);
  if (!address) {
    tell(w, Title, problem + u" Nothing was changed.", MB_ICONWARNING);
    return;
  }
  if (!startDataDownload(w, *address, MaxDataPackageBytes)) {
    tell(w, Title, u"The download could not be started. Nothing was changed.", MB_ICONWARNING);
  }
}

void watchCalendarDataDownload(WindowState& w) {
  // Continue is the normal answer and leaves the download alone; any other verdict ends it.
  const TransferVerdict verdict = watchDataDownload(w);
  if (verdict == TransferVerdict::Continue) return;
  // Abandoned before the message box opens: the box runs its own message loop, in which this
  // function could be called again for the same download.
  abandonDataDownload(w);
  // The limits are whole-number divisions for display: 90000 ms reads as 90 seconds, and 2048
  // bytes a second as 2 KB.
  const std::u16string why =
      verdict == TransferVerdict::TooLong
          ? u"The download took longer than " +
                itow(static_cast<int32_t>(DataDownloadLimits.deadlineMs / 1000)) +
                u" seconds, so it was stopped."
          : u"The server sent the data too slowly (less than " +
                itow(static_cast<int32_t>(DataDownloadLimits.minBytesPerSecond / 1024)) +
                u" KB a second), so the download was stopped.";
  tell(w, Title, why + u" Nothing was changed.", MB_ICONWARNING);
}

// Does nothing without a running download, so a late cancel brings up no message.
void cancelCalendarDataDownload(WindowState& w) {
  if (!dataDownloadRunning(w)) return;
  abandonDataDownload(w);
  tell(w, Title, u"The download was cancelled. Nothing was changed.", MB_ICONINFORMATION);
}

void finishCalendarDataDownload(WindowState& w) {
  const std::optional<Download> finished = takeFinishedDataDownload(w);
  // A stopped download ends silently here, because the user has already been told by whoever
  // stopped it.
  if (!finished || finished->stopped) return;
  const Download& d = *finished;
  // Tested before ok, so that a package over the limit gets its own message rather than a general
  // transfer error.
  if (d.tooLarge) {
    tell(w, Title, packageProblemMessage(PackageProblem::TooLarge, 0), MB_ICONWARNING);
    return;
  }
  if (!d.ok) {
    tell(w, Title, d.problem + u" Nothing was changed.", MB_ICONWARNING);
    return;
  }
  offerPackage(w, Title, d.bytes);
}

void importCalendarData(WindowState& w) {
  // Hides the file-wide Title, so each message in this function carries the import title.
  const UiText& Title = ui::ImportCalendarDataTitle;
  if (!keyTrusted()) {
    tell(w, Title, dataUpdateUnavailableMessage(false, true), MB_ICONINFORMATION);
    return;
  }
  const std::wstring filter = fileFilterIn(w.language, ui::CalendarDataFiles, L"*.vdp");
  // A named variable because the dialog structure keeps only a pointer to it; the same goes for
  // filter and file.
  const std::wstring title = wide(Title.in(w.language));
  wchar_t file[MAX_PATH] = {};
  OPENFILENAMEW dialog{};
  dialog.lStructSize = sizeof dialog;
  dialog.hwndOwner = w.window;
  dialog.lpstrFilter = filter.c_str();
  dialog.lpstrFile = file;
  dialog.nMaxFile = MAX_PATH;
  dialog.lpstrTitle = title.c_str();
  // OFN_NOCHANGEDIR keeps browsing from changing the program's current directory.
  dialog.Flags = OFN_FILEMUSTEXIST | OFN_PATHMUSTEXIST | OFN_NOCHANGEDIR | OFN_HIDEREADONLY;
  const auto openFileDialog =
      systemFunction<decltype(&GetOpenFileNameW)>(loadSystemLibrary(L"comdlg32.dll"), "GetOpenFileNameW");
  // Cancelling returns without a message, and so does a system where the function cannot be
  // loaded.
  if (openFileDialog == nullptr || !openFileDialog(&dialog)) return;
  const std::u16string path = u16(file);
  const DataFileFacts facts = dataFileFacts(path);
  // The size is checked before reading, so an oversized file is not loaded into memory. A file
  // that is not present falls through to the message that it cannot be read.
  if (facts.present && facts.size > static_cast<int64_t>(MaxDataPackageBytes)) {
    tell(w, Title, packageProblemMessage(PackageProblem::TooLarge, 0), MB_ICONWARNING);
    return;
  }
  const std::optional<std::string> bytes = facts.present ? readDataFileBytes(path) : std::nullopt;
  if (!bytes) {
    tell(w, Title, u"The file cannot be read. Nothing was changed.", MB_ICONWARNING);
    return;
  }
  offerPackage(w, Title, *bytes);
}

// Works out the three items together, since they depend on the same facts: a key, an address and
// whether the build names a site.
void showDataUpdateItems(const WindowState& w) {
  const DataUpdateAvailability a =
      dataUpdateAvailability(keyTrusted(), !updateAddressSetting().empty(), siteNamed);
  // The states are references into a, so a has to live as long as this table.
  const struct {
    UINT id;
    const DataItemState& state;
  } items[] = {{IDM_UPDATE_CALENDAR_DATA, a.update},
               {IDM_IMPORT_CALENDAR_DATA, a.import},
               {IDM_CHECK_FOR_UPDATES, a.updatePage}};
  // ModifyMenuW replaces text and state in one call, so an item is never left with the reason of
  // one state and the look of another.
  for (const auto& item : items) {
    // In the interface's language: the item's own text, or with the reason it is greyed.
    ModifyMenuW(w.menuBar, item.id, MF_BYCOMMAND | MF_STRING | (item.state.enabled ? MF_ENABLED : MF_GRAYED),
                item.id, wide(translateMessage(w.language, item.state.text)).c_str());
  }
}

// The item stays enabled while the shipped data is chosen even if no package is installed, so the
// choice can still be undone.
void showShippedDataSetting(const WindowState& w) {
  const bool chosen = shippedCalendarDataChosen();
  const bool installed = installedCalendarDataSource().has_value();
  CheckMenuItem(w.menuBar, IDM_USE_SHIPPED_DATA, MF_BYCOMMAND | (chosen ? MF_CHECKED : MF_UNCHECKED));
  // Nothing to go back from or to without an installed package.
  EnableMenuItem(w.menuBar, IDM_USE_SHIPPED_DATA,
                 MF_BYCOMMAND | (installed || chosen ? MF_ENABLED : MF_GRAYED));
}

// Flips between shipped and installed data. The choice is stored first; if that fails, the data
// and the menu stay as they were.
void toggleShippedCalendarData(WindowState& w) {
  const UiText& ShippedTitle = ui::UseShippedDataTitle;
  const std::optional<CalendarDataSource> installed = installedCalendarDataSource();
  const bool toShipped = !shippedCalendarDataChosen();
  // Without a package the shipped data is already in use, so there is nothing to switch; only the
  // menu item is brought up to date.
  if (toShipped && !installed) {
    showShippedDataSetting(w);
    return;
  }
  if (const std::u16string problem = chooseShippedCalendarData(toShipped); !problem.empty()) {
    tell(w, ShippedTitle, problem, MB_ICONWARNING);
    return;
  }
  w.data.rebuild();
  showNewCalendarData(w);
  showShippedDataSetting(w);
  // Built after the rebuild, so versionInUse gives the version now in use. Reading
  // installed->version in the first case is allowed because switching to shipped data without a
  // package has returned above.
  const std::u16string message =
      toShipped ? u"Velmora now uses the calendar data shipped with it (version " +
                      versionText(w.data.versionInUse()) + u"). The installed package (version " +
                      versionText(installed->version) + u") is kept: choose this item again to go back to it."
      : installed ? u"Velmora uses the installed calendar data package again (version " +
                        versionText(installed->version) + u")."
                  : u"Velmora uses the calendar data shipped with it; no package is installed.";
  tell(w, ShippedTitle, message, MB_ICONINFORMATION);
}

void showWeeklyDataCheckSetting(const WindowState& w) {
  CheckMenuItem(w.menuBar, IDM_WEEKLY_DATA_CHECK,
                MF_BYCOMMAND | (weeklyCheckOn() ? MF_CHECKED : MF_UNCHECKED));
}

// Turning the check off leaves the last asked day as it is; turning it on overwrites that day with
// today.
void toggleWeeklyDataCheck(const WindowState& w) {
  const bool on = !weeklyCheckOn();
  writeUserSetting(WeeklyValue, on ? 1 : 0);
  // Turned on now: the first question comes a week from today.
  if (on) writeUserSetting(LastAskedValue, static_cast<DWORD>(gregorianToJd(localToday())));
  showWeeklyDataCheckSetting(w);
}

// Posts the command instead of asking directly, so the caller goes on and the question comes from
// the message loop.
void postWeeklyDataCheckIfDue(const WindowState& w) {
  const JulianDay today = gregorianToJd(localToday());
  // Reads as 0 when no day has been stored yet.
  const auto last = static_cast<JulianDay>(readUserSetting(LastAskedValue, 0));
  if (weeklyDataCheckDue(weeklyCheckOn(), last, today)) {
    PostMessageW(w.window, WM_COMMAND, IDM_DATA_CHECK_DUE, 0);
  }
}

// The day is stored before the box opens, so a due check that runs while the box is still open
// already sees today as asked. Answering no therefore also waits for the next week.
void askForWeeklyDataCheck(WindowState& w) {
  // Asked once, whatever the answer, until the next week.
  writeUserSetting(LastAskedValue, static_cast<DWORD>(gregorianToJd(localToday())));
  const int answer = messageBoxIn(w.window, w.language, ui::WeeklyDataCheckQuestion.in(w.language),
                                  ui::UpdateCalendarDataTitle, MB_YESNO | MB_ICONQUESTION);
  if (answer == IDYES) updateCalendarData(w);
}
