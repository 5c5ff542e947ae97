/*
 * Replaces the calendar data in use with a package that is either downloaded or picked as a file.
 * Both ways only fetch the bytes, up to MaxDataPackageBytes, and hand them to offerPackage, which
 * checks them, installs the files, rebuilds the window's data and refreshes what shows it. A
 * failure ends in a message box, while leaving the file dialog says nothing. The weekly question
 * keeps its switch and the day it was last asked in the user settings, and a Yes runs the same
 * download as the menu.
 */
#include "shell/calendar_data_update.h"

#include <windows.h>
#include <commdlg.h>

#include <optional>
#include <string>

#include "calendar/numerals_and_names.h"
#include "calendar/day_numbers.h"
#include "reader/profile_file.h"
#include "resources/resource_ids.h"
#include "shell/window_state.h"
#include "shell/rules/data_check_rules.h"
#include "shell/calendar_data_owner.h"
#include "shell/calendar_data_store.h"
#include "shell/events_rows.h"
#include "shell/http_download.h"
#include "shell/localized_resources.h"
#include "shell/rules/message_translation.h"
#include "shell/rules/ui_texts.h"
#include "shell/user_settings.h"
#include "shell/settings.h"
#include "shell/tray_icon.h"
#include "shell/wide_text.h"
#include "updates/package_check.h"
#include "updates/trusted_keys.h"
#include "updates/update_address.h"

namespace {

constexpr const wchar_t* AddressValue = L"DataUpdateAddress";
constexpr DWORD MaxAddressUnits = 2048;
constexpr const wchar_t* WeeklyValue = L"DataUpdateWeekly";
constexpr const wchar_t* LastAskedValue = L"LastDataCheckDay";

// Widens byte by byte, so it is right only for ASCII: a UTF-8 sequence would come out as several
// wrong characters.
std::u16string u16Ascii(const std::string& text) { return std::u16string(text.begin(), text.end()); }

bool weeklyCheckOn() { return readUserSetting(WeeklyValue, 0) == 1; }

void tell(const WindowState& w, const UiText& title, const std::u16string& message, UINT icon) {
  messageBoxIn(w.window, w.language, translateMessage(w.language, message), title, MB_OK | icon);
}

// The address in the settings (HKCU\Software\Velmora, DataUpdateAddress),
// else the project's release address.
std::u16string updateAddressSetting() {
  const std::u16string value = readTextSetting(AddressValue, MaxAddressUnits);
  // wchar_t is 16 bits wide on Windows, so the wide text can be read as char16_t units.
  return value.empty() ? reinterpret_cast<const char16_t*>(VELMORA_DATA_UPDATE_URL) : value;
}

void offerPackage(WindowState& w, const UiText& title, std::string_view bytes) {
  const int64_t inUse = w.data.versionInUse();
  const PackageCheck check = checkDataPackage(bytes, inUse, trustedDataKeys());
  if (check.problem != PackageProblem::None) {
    tell(w, title, packageProblemMessage(check.problem, inUse), MB_ICONWARNING);
    return;
  }
  const std::u16string problem = installCalendarData(check.package);
  // Runs before the result is looked at, so the data is rebuilt after a failed installation too.
  // On success it must come before showNewCalendarData, which would otherwise show the old data.
  w.data.rebuild();
  if (!problem.empty()) {
    tell(w, title, problem, MB_ICONWARNING);
    return;
  }
  showNewCalendarData(w);
  messageBoxIn(w.window, w.language,
               say(w.language, ui::DataInstalled,
                   {numberIn(w.language, check.package.version),
                    latinRun(w.language, w.language == UiLanguage::Persian
                                             ? persianDigits(u16Ascii(check.package.date))
                                             : u16Ascii(check.package.date))}),
               title, MB_OK | MB_ICONINFORMATION);
}

}  // namespace

void showNewCalendarData(WindowState& a) {
  invalidatePage(a);
  followEventRows(a);
  if (a.eventsDialog != nullptr) {
    // The dialog's list is a child window that paints its own rows, so without RDW_ALLCHILDREN the
    // old rows could stay on the screen.
    RedrawWindow(a.eventsDialog, nullptr, nullptr, RDW_INVALIDATE | RDW_ALLCHILDREN);
  }
  updateTrayTip(a);
}

void updateCalendarData(WindowState& w) {
  const UiText& Title = ui::UpdateCalendarDataTitle;
  std::u16string problem;
  const auto address = parseUpdateAddress(updateAddressSetting(), problem);
  if (!address) {
    tell(w, Title, problem + u" Nothing was changed.", MB_ICONWARNING);
    return;
  }
  // The wait cursor is set until downloadFile returns, and the earlier one is put back before a
  // message box can open.
  HCURSOR before = SetCursor(LoadCursorW(nullptr, IDC_WAIT));
  const Download d = downloadFile(*address, MaxDataPackageBytes);
  SetCursor(before);
  // Tested before ok, so that an oversized download gets the same message as an oversized file in
  // importCalendarData.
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
  const UiText& Title = ui::ImportCalendarDataTitle;
  // The dialog structure holds only pointers to filter and title, so both strings must live until
  // GetOpenFileNameW returns.
  const std::wstring filter = fileFilterIn(w.language, ui::CalendarDataFiles, L"*.vdp");
  const std::wstring title = wide(Title.in(w.language));
  // The zero first unit tells the dialog that no file name is preset.
  wchar_t file[MAX_PATH] = {};
  OPENFILENAMEW dialog{};
  dialog.lStructSize = sizeof dialog;
  dialog.hwndOwner = w.window;
  dialog.lpstrFilter = filter.c_str();
  dialog.lpstrFile = file;
  dialog.nMaxFile = MAX_PATH;
  dialog.lpstrTitle = title.c_str();
  dialog.Flags = OFN_FILEMUSTEXIST | OFN_PATHMUSTEXIST | OFN_NOCHANGEDIR | OFN_HIDEREADONLY;
  // False for a cancel and for a dialog error alike.
  if (!GetOpenFileNameW(&dialog)) return;
  const std::u16string path = u16(file);
  const DataFileFacts facts = dataFileFacts(path);
  // The size is judged before the file is read, so a huge file is not loaded into memory just to
  // be refused.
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

void showWeeklyDataCheckSetting(const WindowState& w) {
  CheckMenuItem(w.menuBar, IDM_WEEKLY_DATA_CHECK,
                MF_BYCOMMAND | (weeklyCheckOn() ? MF_CHECKED : MF_UNCHECKED));
}

void toggleWeeklyDataCheck(const WindowState& w) {
  const bool on = !weeklyCheckOn();
  // Stored first, because showWeeklyDataCheckSetting reads the switch back from the settings to
  // set the check mark.
  writeUserSetting(WeeklyValue, on ? 1 : 0);
  // Turned on now: the first question comes a week from today.
  if (on) writeUserSetting(LastAskedValue, static_cast<DWORD>(gregorianToJd(localToday())));
  showWeeklyDataCheckSetting(w);
}

void postWeeklyDataCheckIfDue(const WindowState& w) {
  const JulianDay today = gregorianToJd(localToday());
  const auto last = static_cast<JulianDay>(readUserSetting(LastAskedValue, 0));
  if (weeklyDataCheckDue(weeklyCheckOn(), last, today)) {
    PostMessageW(w.window, WM_COMMAND, IDM_DATA_CHECK_DUE, 0);
  }
}

void askForWeeklyDataCheck(WindowState& w) {
  // Asked once, whatever the answer, until the next week.
  writeUserSetting(LastAskedValue, static_cast<DWORD>(gregorianToJd(localToday())));
  // The day is already stored here, so a program that ends while the box is open does not ask
  // again at its next start that day.
  const int answer = messageBoxIn(w.window, w.language, ui::WeeklyDataCheckQuestion.in(w.language),
                                  ui::UpdateCalendarDataTitle, MB_YESNO | MB_ICONQUESTION);
  if (answer == IDYES) updateCalendarData(w);
}
