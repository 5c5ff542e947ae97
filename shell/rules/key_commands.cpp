#include "shell/rules/key_commands.h"

KeyCommand keyCommand(KeyPress key) {
  // Shift is ruled out before the other tests, so Ctrl+Shift+E gives None, not MonthEvents.
  if (key.shift) return KeyCommand::None;
  const bool page = key.virtualKey == KeyPageUp || key.virtualKey == KeyPageDown;
  // With Alt held or the month list open, a page key matches none of the tests further down either
  // and ends as None.
  if (page && !key.alt && !key.monthListOpen) {
    const bool up = key.virtualKey == KeyPageUp;
    if (key.ctrl) return up ? KeyCommand::PreviousYear : KeyCommand::NextYear;
    return up ? KeyCommand::PreviousMonth : KeyCommand::NextMonth;
  }
  if (key.virtualKey == KeyHome && key.alt && !key.ctrl) return KeyCommand::Today;
  if (key.virtualKey == KeyF1 && !key.alt && !key.ctrl) return KeyCommand::Help;
  if (key.virtualKey == KeyE && key.ctrl && !key.alt) return KeyCommand::MonthEvents;
  if (key.virtualKey == KeyD && key.ctrl && !key.alt) return KeyCommand::ComingDays;
  return KeyCommand::None;
}
