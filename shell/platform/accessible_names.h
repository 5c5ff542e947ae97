// Names for screen readers on controls that have no label of their own (the
// year edit, the spin control, the month lists): the control's standard
// accessible object, as the system makes it, with the given name.
#pragma once
#include <windows.h>

#include <string>

// name must outlive the control (a constant text).
void nameForScreenReaders(HWND control, const wchar_t* name);
// A name that changes (the rows a list shows): asked of describe at each
// request; the control tells of a change with EVENT_OBJECT_NAMECHANGE.
using DescribeControl = std::wstring (*)(HWND control);
void describeForScreenReaders(HWND control, DescribeControl describe);
