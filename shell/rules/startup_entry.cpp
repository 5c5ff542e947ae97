/*
 * Prepares the command line for the startup entry, removing the switch before measuring, so the
 * switch never makes a line too long.
 */
#include "shell/rules/startup_entry.h"

#include "shell/rules/test_hooks_switch.h"

std::optional<std::u16string> startupCommand(std::u16string_view fullCommandLine) {
  const std::u16string withoutSwitch = withoutTestHooksSwitch(fullCommandLine);
  std::u16string_view commandLine = withoutSwitch;
  if (!commandLine.empty() && commandLine.back() == u' ') commandLine.remove_suffix(1);
  // Equality fails too, because the terminating zero needs a unit: 259 fit, 260 do not.
  if (commandLine.size() >= StartupValueUnits) return std::nullopt;
  return std::u16string(commandLine);
}
