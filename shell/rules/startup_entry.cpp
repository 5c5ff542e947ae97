#include "shell/rules/startup_entry.h"

std::optional<std::u16string> startupCommand(std::u16string_view commandLine) {
  if (!commandLine.empty() && commandLine.back() == u' ') commandLine.remove_suffix(1);
  if (commandLine.size() >= StartupValueUnits) return std::nullopt;
  return std::u16string(commandLine);
}
