// The keys of the main window beside Tab and Enter: which command a key
// press stands for. Page Up and Page Down belong to a focused month list,
// which moves its own selection with them (closed or dropped down), so they
// step the page only when another control has the focus. Ctrl+Home moves the
// caret in the year edit, so "today" is Alt+Home, which no control uses.
#pragma once
#include <cstdint>

enum class KeyCommand { None, PreviousMonth, NextMonth, PreviousYear, NextYear, Today, Help };

inline constexpr uint32_t KeyPageUp = 0x21;    // VK_PRIOR
inline constexpr uint32_t KeyPageDown = 0x22;  // VK_NEXT
inline constexpr uint32_t KeyHome = 0x24;      // VK_HOME
inline constexpr uint32_t KeyF1 = 0x70;        // VK_F1

struct KeyPress {
  uint32_t virtualKey;
  bool ctrl;
  bool alt;
  bool shift;
  bool monthListFocused;
};

KeyCommand keyCommand(KeyPress key);
