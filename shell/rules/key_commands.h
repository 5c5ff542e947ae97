// The keys of the main window beside Tab and Enter: which command a key
// press stands for. Page Up and Page Down belong to a dropped-down month
// list, which moves through its items with them; everywhere else, a closed
// month list included, they step the page. Ctrl+Home moves the caret in the
// year edit, so "today" is Alt+Home, which no control uses. Ctrl+E opens the
// events dialog of the shown month, Ctrl+D the coming days.
#pragma once
#include <cstdint>

enum class KeyCommand {
  None,
  PreviousMonth,
  NextMonth,
  PreviousYear,
  NextYear,
  Today,
  Help,
  MonthEvents,
  ComingDays
};

inline constexpr uint32_t KeyPageUp = 0x21;    // VK_PRIOR
inline constexpr uint32_t KeyPageDown = 0x22;  // VK_NEXT
inline constexpr uint32_t KeyHome = 0x24;      // VK_HOME
inline constexpr uint32_t KeyF1 = 0x70;        // VK_F1
inline constexpr uint32_t KeyE = 0x45;         // 'E'
inline constexpr uint32_t KeyD = 0x44;         // 'D'

struct KeyPress {
  uint32_t virtualKey;
  bool ctrl;
  bool alt;
  bool shift;
  bool monthListOpen;  // the focus is in a month list that is dropped down
};

KeyCommand keyCommand(KeyPress key);
