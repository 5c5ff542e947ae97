// The child controls of the main window: created once, given their fonts
// and faces for the window's resolution, and laid out at every resize.
#pragma once
#include <windows.h>

#include "shell/state/window_state.h"

// Ids of the child controls; WM_COMMAND tells the buttons apart by them.
enum class ControlId : int {
  MonthList = 1,  // the Jalali month list
  YearEdit = 2,
  PrevMonthButton = 5,
  NextMonthButton = 6,
  EventsButton = 7,
  YearSpin = 10,  // the Miladi month list has id 10 as well
  MiladiMonthList = 10,
  HijriMonthList = 100,
  PageName = 0xFFFF,  // the static that names the page for screen readers
};

constexpr UINT commandId(ControlId id) { return static_cast<UINT>(id); }

void createControls(WindowState& w);
// The fonts of the lists, the year edit and the events button, and the
// buttons' pictures, for w.dpi.
void setControlFonts(const WindowState& w);
void setButtonFaces(const WindowState& w);
// WM_SIZE: the page and the controls laid out for the new client area.
void layOutControls(WindowState& w, LPARAM clientSize);
