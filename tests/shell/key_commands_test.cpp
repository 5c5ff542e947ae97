/*
 * Checks how a key press, its modifiers and the state of the month list are turned into one
 * command. Modifiers must match exactly: Page Up alone goes back a month, with Ctrl a year, and
 * with Alt does nothing. An open month list blocks the paging commands but not Today, Help or the
 * month's events.
 */
#include <gtest/gtest.h>

#include "shell/rules/key_commands.h"

namespace {

TEST(KeyCommands, EachKeyStandsForItsCommandUnlessAControlUsesIt) {
  struct Case {
    KeyPress key;
    KeyCommand command;
  };
  // After the key come ctrl, alt, a third modifier flag and monthListOpen. Both rows that set the
  // third flag expect None, even Ctrl+E, which is a command without it. A new command needs rows
  // for its extra modifiers and for the open list, since the list rule differs between commands.
  const Case cases[] = {
      {{KeyPageUp, false, false, false, false}, KeyCommand::PreviousMonth},
      {{KeyPageDown, false, false, false, false}, KeyCommand::NextMonth},
      {{KeyPageUp, true, false, false, false}, KeyCommand::PreviousYear},
      {{KeyPageDown, true, false, false, false}, KeyCommand::NextYear},
      {{KeyHome, false, true, false, false}, KeyCommand::Today},
      {{KeyHome, false, true, false, true}, KeyCommand::Today},
      {{KeyF1, false, false, false, false}, KeyCommand::Help},
      {{KeyF1, false, false, false, true}, KeyCommand::Help},
      // A dropped-down month list keeps its own Page Up / Page Down.
      {{KeyPageUp, false, false, false, true}, KeyCommand::None},
      {{KeyPageDown, true, false, false, true}, KeyCommand::None},
      {{KeyE, true, false, false, false}, KeyCommand::MonthEvents},
      {{KeyE, true, false, false, true}, KeyCommand::MonthEvents},
      {{KeyE, false, false, false, false}, KeyCommand::None},  // typing, not a command
      {{KeyE, true, true, false, false}, KeyCommand::None},    // AltGr on many layouts
      {{KeyE, true, false, true, false}, KeyCommand::None},
      {{KeyD, true, false, false, false}, KeyCommand::ComingDays},
      {{KeyD, false, false, false, false}, KeyCommand::None},  // typing
      {{KeyD, true, true, false, false}, KeyCommand::None},
      // Ctrl+Home is the year edit's caret key; Home alone too.
      {{KeyHome, true, false, false, false}, KeyCommand::None},
      {{KeyHome, false, false, false, false}, KeyCommand::None},
      {{KeyPageUp, false, false, true, false}, KeyCommand::None},
      {{KeyPageUp, false, true, false, false}, KeyCommand::None},
      {{0x41, true, false, false, false}, KeyCommand::None},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(keyCommand(c.key), c.command) << c.key.virtualKey << " ctrl " << c.key.ctrl << " alt "
                                            << c.key.alt << " list " << c.key.monthListOpen;
  }
}

}  // namespace
