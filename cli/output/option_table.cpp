/*
 * Reads a tool's arguments against its option table by exact spelling, up to the first one that
 * fits nowhere or lacks its value. What was read before that point stays in the result, so a tool
 * can handle those options first. Option meanings and required options are left to the tool.
 */
#include "cli/output/option_table.h"

namespace {

size_t rowOf(std::string_view argument, std::span<const OptionSpec> table) {
  for (size_t i = 0; i < table.size(); ++i) {
    // Without the empty-alias test, an empty argument would match the first row that has no alias.
    if (argument == table[i].name || (!table[i].alias.empty() && argument == table[i].alias)) return i;
  }
  return Operand;
}

bool isOperand(std::string_view argument) { return argument.empty() || argument[0] != '-'; }

}  // namespace

ParsedCommandLine parseCommandLine(const std::vector<std::string>& args, std::span<const OptionSpec> table,
                                   bool takesOperands) {
  ParsedCommandLine parsed;
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string& argument = args[i];
    const size_t row = rowOf(argument, table);
    if (row == Operand) {
      if (!takesOperands || !isOperand(argument)) {
        parsed.stop = ParsedCommandLine::Stop::Unknown;
        parsed.stoppedAt = argument;
        return parsed;
      }
      parsed.given.push_back({Operand, argument, argument});
      continue;
    }
    if (!table[row].takesValue) {
      parsed.given.push_back({row, argument, {}});
      continue;
    }
    if (i + 1 >= args.size()) {
      parsed.given.push_back({row, argument, {}, true});
      parsed.stop = ParsedCommandLine::Stop::MissingValue;
      parsed.stoppedAt = argument;
      return parsed;
    }
    // In "--date -5-01-01" the second argument is taken here, so it is not looked up as an option.
    parsed.given.push_back({row, argument, args[++i]});
  }
  return parsed;
}
