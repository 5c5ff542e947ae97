/*
 * Opens the help page and the update page through the Windows shell, and runs the About box as a
 * modal dialog.
 */
#include "shell/help_and_about.h"

#include <shellapi.h>

#include <string>

#include "calendar/program_directory.h"
#include "resources/resource_ids.h"
#include "shell/about_icon.h"
#include "shell/app_state.h"
#include "shell/settings.h"

void openWithShell(const wchar_t* target, int showCommand) {
  const auto result = reinterpret_cast<INT_PTR>(
      ShellExecuteW(app().window, nullptr, target, nullptr, nullptr, showCommand));
  // ShellExecuteW returns a number dressed as a handle: above 32 means success, 32 and below are
  // errors, for which the user gets a message naming the target.
  if (result > 32) return;
  const std::wstring text = std::wstring(L"برنامه‌ای برای باز کردن این مورد پیدا نشد:\n") + target;
  MessageBoxW(app().window, text.c_str(), L"Velmora", MB_OK | MB_ICONWARNING | MB_RTLREADING);
}

void openHelpPage() {
  // The file name is appended as it is, so the directory must end in a separator.
  const std::wstring path = wide(programDirectory()) + L"content.htm";
  openWithShell(path.c_str(), SW_SHOWNORMAL);
}

void openUpdatePage() { openWithShell(updatePageUrl, SW_SHOW); }

void showAboutBox() {
  DialogBoxParamW(app().instance, VELMORA_RES_ABOUT_BOX, app().window, aboutDialogProc, 0);
}

// Only "Ok" (or Enter through it) ends the box; Escape is left unhandled.
INT_PTR CALLBACK aboutDialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM) {
  if (message == WM_INITDIALOG) {
    showAboutIconAtDpi(dialog);
    return TRUE;
  }
  if (message == WM_COMMAND && LOWORD(wParam) == IDOK) {
    EndDialog(dialog, 0);
    return TRUE;
  }
  return FALSE;
}
