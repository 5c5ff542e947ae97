/*
 * Switches a running program between two languages and checks the stored choice, the menus, the
 * dialogs and the drawn page. A record of texts and keys for each language drives the same steps,
 * so both are tested alike. A page captured before the first switch is the reference that each
 * language's page must equal pixel for pixel. Menus and dialogs are opened by posted messages,
 * waited for, and closed before the next is opened; pictures are saved only when a folder is
 * given.
 */
#include "tests/e2e/language_checks.h"

#include <string>
#include <vector>

#include "resources/resource_ids.h"
#include "tests/e2e/checks.h"
#include "tests/e2e/screen_capture.h"

namespace {
constexpr const wchar_t* SettingsKey = L"Software\\Velmora";
constexpr const wchar_t* LanguageValue = L"Language";
// Must be the message the tray icon reports with: shootMenuBar posts it to open the tray menu.
constexpr UINT TrayCallback = WM_USER + 1;
constexpr DWORD WaitMilliseconds = 5000;

// The keys stand in the order of the picture names in shootMenuBar. showInterface tells the
// languages apart by the address of the object, so a copy of Persian would be treated as English.
struct Interface {
  const wchar_t* suffix;          // of the screenshots' names
  UINT command;                   // the Language item that shows it
  std::vector<wchar_t> menuKeys;  // the access keys of File, Option, Help
  const wchar_t* about;
  const wchar_t* personal;
  const wchar_t* hijriMonth;
  const wchar_t* events;
  const wchar_t* goToToday;
  // Compared with the whole menu text, so the tab and the shortcut belong to it.
  const wchar_t* monthEvents;
  const wchar_t* updateTitle;  // the weekly data check's question
};

const Interface English{L"en",
                        IDM_LANGUAGE_ENGLISH,
                        {L'f', L'o', L'h'},
                        L"About Velmora",
                        L"Personal Occasions",
                        L"Hijri Month Start",
                        L"Events Dialog",
                        L"Go To Today",
                        L"Month's Occasions...\tCtrl+E",
                        L"Update Calendar Data"};
// The captions hold zero width non-joiners (U+200C), which must stay, since FindWindowW needs the
// whole caption.
const Interface Persian{
    L"fa",
    IDM_LANGUAGE_PERSIAN,
    {L'\u067E', L'\u06AF', L'\u0631'},
    L"\u062F\u0631\u0628\u0627\u0631\u0647\u0654 \u0648\u0644\u0645\u0648\u0631\u0627",
    L"\u0645\u0646\u0627\u0633\u0628\u062A\u200C\u0647\u0627\u06CC \u0634\u062E\u0635\u06CC",
    L"\u0622\u063A\u0627\u0632 \u0645\u0627\u0647 \u0642\u0645\u0631\u06CC",
    L"\u0645\u0646\u0627\u0633\u0628\u062A\u200C\u0647\u0627\u06CC \u0645\u0627\u0647",
    L"\u0631\u0641\u062A\u0646 \u0628\u0647 \u0627\u0645\u0631\u0648\u0632",
    L"\u0645\u0646\u0627\u0633\u0628\u062A\u200C\u0647\u0627\u06CC \u0645\u0627\u0647...\tCtrl+E",
    L"\u0628\u0647\u200C\u0631\u0648\u0632\u0631\u0633\u0627\u0646\u06CC \u062F\u0627\u062F\u0647\u200C\u0647\u0627\u06CC \u062A\u0642\u0648\u06CC\u0645"};

// Looks up to 250 times, 20 ms apart (5000 / 20), and returns false rather than failing a check,
// so the caller decides what a timeout means.
template <typename Ready>
bool waitUntil(Ready ready) {
  for (DWORD waited = 0; waited < WaitMilliseconds; waited += 20) {
    if (ready()) return true;
    Sleep(20);
  }
  return false;
}

// #32768 is the window class of pop-up menus; one that exists but is hidden counts as not open.
HWND openMenu() {
  HWND menu = FindWindowW(L"#32768", nullptr);
  return menu != nullptr && IsWindowVisible(menu) ? menu : nullptr;
}

// Kept apart from the stored choices 0, 1 and 2.
constexpr int NoValue = -1;

int storedLanguage() {
  DWORD value = 0;
  DWORD size = sizeof value;
  if (RegGetValueW(HKEY_CURRENT_USER, SettingsKey, LanguageValue, RRF_RT_REG_DWORD, nullptr, &value, &size) !=
      ERROR_SUCCESS) {
    return NoValue;
  }
  return static_cast<int>(value);
}

// Removes this one value and leaves the other settings. Without the key there is nothing to
// forget.
void forgetLanguage() {
  HKEY key;
  if (RegOpenKeyExW(HKEY_CURRENT_USER, SettingsKey, 0, KEY_SET_VALUE, &key) != ERROR_SUCCESS) return;
  RegDeleteValueW(key, LanguageValue);
  RegCloseKey(key);
}

void save(const Capture& c, const std::wstring& folder, const std::wstring& name) {
  // Without a folder no picture is written and nothing is checked.
  if (folder.empty()) return;
  check(c.saveBmp(folder + L"\\" + name + L".bmp"), "screenshot " + utf8(std::wstring_view(name)));
}

RECT unionOf(HWND a, HWND b) {
  RECT ra{}, rb{}, both{};
  GetWindowRect(a, &ra);
  GetWindowRect(b, &rb);
  UnionRect(&both, &ra, &rb);
  return both;
}

void closeMenus(HWND window) {
  // Escape is posted because the menu's own loop reads the queue. There are three tries at most,
  // so a menu that will not close cannot hold up the run for ever.
  for (int i = 0; i < 3 && openMenu() != nullptr; ++i) {
    PostMessageW(window, WM_KEYDOWN, VK_ESCAPE, 0);
    waitUntil([] { return openMenu() == nullptr; });
  }
  // Escape can close the pop-up and leave the menu bar active; WM_CANCELMODE ends that as well.
  SendMessageW(window, WM_CANCELMODE, 0, 0);
}

// Each pop-up of the menu bar opened by its access key, as Alt+key does.
void shootMenuBar(const Velmora& v, const Interface& ui, const std::wstring& folder) {
  const wchar_t* names[] = {L"menu-file", L"menu-option", L"menu-help"};
  for (size_t i = 0; i < ui.menuKeys.size(); ++i) {
    // Posted, not sent: the menu runs a loop of its own, and a sent message would return only
    // after the menu closed.
    PostMessageW(v.window(), WM_SYSCOMMAND, SC_KEYMENU, ui.menuKeys[i]);
    const bool opened = waitUntil([] { return openMenu() != nullptr; });
    check(opened, utf8(std::wstring_view(names[i])) + " opens with its access key (" +
                      utf8(std::wstring_view(ui.suffix)) + ")");
    if (opened) {
      Sleep(300);
      save(captureScreen(unionOf(v.window(), openMenu())), folder, std::wstring(names[i]) + L"-" + ui.suffix);
    }
    closeMenus(v.window());
  }
  if (v.trayIconId() == 0) return;
  PostMessageW(v.window(), TrayCallback, static_cast<WPARAM>(v.trayIconId()), WM_RBUTTONDOWN);
  if (waitUntil([] { return openMenu() != nullptr; })) {
    Sleep(300);
    RECT r{};
    GetWindowRect(openMenu(), &r);
    save(captureScreen(r), folder, std::wstring(L"menu-tray-") + ui.suffix);
  }
  closeMenus(v.window());
}

HWND shownWindow(const wchar_t* caption) {
  HWND found = FindWindowW(nullptr, caption);
  return found != nullptr && IsWindowVisible(found) ? found : nullptr;
}

// A dialog opened by its menu item, its picture, then closed; whether it
// was found under its caption in this language, and then its window.
void shootDialog(const Velmora& v, UINT command, const wchar_t* caption, bool mirrored,
                 const std::wstring& name, const std::wstring& folder) {
  // Posted so that a modal dialog cannot block this thread.
  PostMessageW(v.window(), WM_COMMAND, command, 0);
  const bool opened = waitUntil([caption] { return shownWindow(caption) != nullptr; });
  check(opened, "the dialog " + utf8(std::wstring_view(name)) + " opens under its caption " +
                    utf8(std::wstring_view(caption)));
  HWND dialog = shownWindow(caption);
  if (dialog == nullptr) return;
  const bool rtl = (GetWindowLongW(dialog, GWL_EXSTYLE) & WS_EX_LAYOUTRTL) != 0;
  check(rtl == mirrored, "the dialog " + utf8(std::wstring_view(name)) + (mirrored ? " is" : " is not") +
                             " laid out right to left");
  Sleep(300);
  save(captureWindow(dialog), folder, name);
  PostMessageW(dialog, WM_CLOSE, 0, 0);
  // Either destroying or hiding the dialog counts as closed.
  waitUntil([dialog] { return !IsWindow(dialog) || !IsWindowVisible(dialog); });
}

// The weekly data check's question, a message box, answered No: nothing is
// downloaded.
void shootQuestion(const Velmora& v, const Interface& ui, const std::wstring& folder) {
  PostMessageW(v.window(), WM_COMMAND, IDM_DATA_CHECK_DUE, 0);
  const wchar_t* title = ui.updateTitle;
  const bool asked = waitUntil([title] { return shownWindow(title) != nullptr; });
  check(asked, std::string("the weekly question comes under its title (") +
                   utf8(std::wstring_view(ui.suffix)) + ")");
  HWND box = shownWindow(title);
  if (box == nullptr) return;
  Sleep(300);
  save(captureWindow(box), folder, std::wstring(L"message-question-") + ui.suffix);
  // WM_COMMAND with IDNO has the effect of the No button.
  PostMessageW(box, WM_COMMAND, IDNO, 0);
  waitUntil([box] { return !IsWindow(box); });
}

void shootDialogs(const Velmora& v, const Interface& ui, bool persian, const std::wstring& folder) {
  const std::wstring s = std::wstring(L"-") + ui.suffix;
  shootDialog(v, IDM_ABOUT, ui.about, persian, L"dialog-about" + s, folder);
  shootDialog(v, IDM_PERSONAL_OCCASIONS, ui.personal, persian, L"dialog-personal" + s, folder);
  shootDialog(v, IDM_HIJRI_MONTH_START, ui.hijriMonth, persian, L"dialog-hijri-month" + s, folder);
  // The events dialog draws its own page right to left and is not mirrored.
  shootDialog(v, IDM_MONTH_EVENTS, ui.events, false, L"dialog-events" + s, folder);
  shootQuestion(v, ui, folder);
}

bool samePixels(const Capture& a, const Capture& b) {
  return a.width == b.width && a.height == b.height && a.rows == b.rows;
}

// Where the menu bar's texts are drawn: the leftmost dark pixel of the
// bar's band, as a share of the window's width (0 left edge, 1 right edge).
double barTextStart(const Velmora& v) {
  RECT window{};
  GetWindowRect(v.window(), &window);
  POINT clientTop{0, 0};
  ClientToScreen(v.window(), &clientTop);
  // The menu bar is not part of the client area; it lies just above it, one SM_CYMENU high.
  const RECT band{window.left, clientTop.y - GetSystemMetrics(SM_CYMENU), window.right, clientTop.y};
  const Capture bar = captureScreen(band);
  constexpr int Dark = 100;
  // Goes column by column from the left, so the first dark pixel found is the leftmost: x = 16 in
  // a bar 800 wide gives 0.02.
  for (int x = 0; x < bar.width; ++x) {
    for (int y = 0; y < bar.height; ++y) {
      const COLORREF c = bar.pixel(x, y);
      if (GetRValue(c) < Dark && GetGValue(c) < Dark && GetBValue(c) < Dark) return double(x) / bar.width;
    }
  }
  // No dark pixel was found: -1 fails the test for the left edge as well as the one for the right.
  return -1;
}

void showInterface(const Velmora& v, const Interface& ui, const std::wstring& folder, const Capture& page) {
  v.command(ui.command);
  const bool persian = &ui == &Persian;
  checkEqual(storedLanguage(), persian ? 1 : 2,
             "the choice is stored as Language under HKCU\\Software\\Velmora");
  checkEqual(v.menuText(IDM_GO_TO_TODAY), std::wstring(ui.goToToday), "File > Go To Today in the language");
  checkEqual(v.menuText(IDM_MONTH_EVENTS), std::wstring(ui.monthEvents),
             "the item the program adds, in the language");
  const double start = barTextStart(v);
  check(persian ? start > 0.5 : (start >= 0 && start < 0.25),
        persian ? "the menu bar's items stand at its right edge"
                : "the menu bar's items stand at its left edge",
        "texts from " + std::to_string(start) + " of the width");
  check(v.menuState(ui.command) & MF_CHECKED, "the chosen language is checked");
  // Brings back the day the reference shows and paints it before the capture.
  v.command(IDM_GO_TO_TODAY);
  v.paintNow();
  check(samePixels(captureClientArea(v.window()), page),
        "the page is drawn exactly the same in either language");
  shootMenuBar(v, ui, folder);
  shootDialogs(v, ui, persian, folder);
}
}  // namespace

// Needs an English Windows: the last text check expects English once no language is forced.
void checkLanguages(const Velmora& v, const std::wstring& folder) {
  forgetLanguage();
  // The reference is taken in Jalali Mode on today's page, before a language is chosen;
  // showInterface returns to today but does not set the mode.
  v.command(IDM_JALALI_MODE);
  v.command(IDM_GO_TO_TODAY);
  v.paintNow();
  const Capture page = captureClientArea(v.window());
  check(v.menuState(IDM_LANGUAGE_AS_WINDOWS) & MF_CHECKED, "As Windows is checked when nothing is chosen");
  showInterface(v, English, folder, page);
  showInterface(v, Persian, folder, page);
  v.command(IDM_LANGUAGE_AS_WINDOWS);
  checkEqual(storedLanguage(), 0, "As Windows is stored as 0");
  checkEqual(v.menuText(IDM_GO_TO_TODAY), std::wstring(English.goToToday),
             "as an English Windows, the menus are English again");
  forgetLanguage();
}
