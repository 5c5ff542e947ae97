#include "shell/help_and_about.h"

#include <shellapi.h>

#include <string>

#include "calendar/program_directory.h"
#include "resources/resource_ids.h"
#include "shell/app_state.h"
#include "shell/settings.h"

void openHelpPage() {
  const std::wstring path = wide(programDirectory()) + L"content.htm";
  ShellExecuteW(app().window, nullptr, path.c_str(), nullptr, nullptr, SW_SHOWNORMAL);
}

void openUpdatePage() {
  ShellExecuteW(app().window, nullptr, updatePageUrl, nullptr, nullptr, SW_SHOW);
}

void showAboutBox() {
  DialogBoxParamW(app().instance, VELMORA_RES_ABOUT_BOX, app().window, aboutDialogProc, 0);
}

// Only "Ok" (or Enter through it) ends the box; Escape is left unhandled.
INT_PTR CALLBACK aboutDialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM) {
  if (message == WM_COMMAND && LOWORD(wParam) == IDOK) {
    EndDialog(dialog, 0);
    return TRUE;
  }
  return FALSE;
}
