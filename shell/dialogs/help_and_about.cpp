#include "shell/dialogs/help_and_about.h"

#include <shellapi.h>

#include <string>

#include "reader/program_directory.h"
#include "resources/resource_ids.h"
#include "shell/dialogs/about_icon.h"
#include "shell/platform/localized_resources.h"
#include "shell/rules/ui_texts.h"
#include "shell/state/window_state.h"
#include "shell/stores/settings.h"

void openWithShell(const WindowState& w, const wchar_t* target, int showCommand) {
  const auto result =
      reinterpret_cast<INT_PTR>(ShellExecuteW(w.window, nullptr, target, nullptr, nullptr, showCommand));
  if (result > 32) return;
  const std::u16string shown = latinRun(w.language, u16(target));
  messageBoxIn(w.window, w.language, say(w.language, ui::NoProgramToOpen, {shown}), ui::ProgramTitle,
               MB_OK | MB_ICONWARNING);
}

void openHelpPage(const WindowState& w) {
  // One page per language, beside the program.
  const wchar_t* page = w.language == UiLanguage::Persian ? L"content.htm" : L"content-en.htm";
  const std::wstring path = wide(programDirectory()) + page;
  openWithShell(w, path.c_str(), SW_SHOWNORMAL);
}

// A build without a site opens nothing (its menu item is greyed and says so).
void openUpdatePage(const WindowState& w) {
  if (siteNamed) openWithShell(w, updatePageUrl, SW_SHOW);
}

void showAboutBox(const WindowState& w) {
  dialogBoxIn(w.instance, VELMORA_RES_ABOUT_BOX, w.language, w.window, aboutDialogProc, 0);
}

// "Ok", Enter through it, or Escape (IDCANCEL) ends the box.
INT_PTR CALLBACK aboutDialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM) {
  if (message == WM_INITDIALOG) {
    showAboutIconAtDpi(dialog);
    return TRUE;
  }
  if (message == WM_COMMAND && (LOWORD(wParam) == IDOK || LOWORD(wParam) == IDCANCEL)) {
    EndDialog(dialog, 0);
    return TRUE;
  }
  return FALSE;
}
