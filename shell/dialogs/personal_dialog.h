// The dialog "Personal Occasions": lists the user's own occasions and adds,
// changes and removes them. Reached from the File menu and from a right
// click on the events dialog.
#pragma once
#include <windows.h>

// Modal over owner.
void openPersonalDialog(HWND owner);
