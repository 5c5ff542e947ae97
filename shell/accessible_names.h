// Names for screen readers on controls that have no label of their own (the
// year edit, the spin control, the month lists): the control's standard
// accessible object, as the system makes it, with the given name.
#pragma once
#include <windows.h>

// name must outlive the control (a constant text).
void nameForScreenReaders(HWND control, const wchar_t* name);
