// The command-line tools' options, each tool's in one table: a name, an
// optional second spelling and whether it takes the next argument as its
// value. One parser reads any table; each tool gives the options found their
// meaning and its own messages.
#pragma once
#include <cstddef>
#include <span>
#include <string>
#include <string_view>
#include <vector>

struct OptionSpec {
  std::string_view name;        // "--output"
  std::string_view alias = {};  // "-h", or empty
  bool takesValue = false;
  std::string_view needs = {};  // what its value is, for the tools that say so: "a FILE"
};

// One argument as read: an option of the table (its index) with its value,
// or an operand (an argument that does not start with '-', where the tool
// takes operands).
inline constexpr size_t Operand = static_cast<size_t>(-1);
struct GivenOption {
  size_t option = Operand;
  std::string spelled;        // as written on the command line
  std::string value;          // the option's value, or the operand
  bool missingValue = false;  // the last argument, an option without its value
};

struct ParsedCommandLine {
  // Every argument up to the first problem, in the order given; an option
  // whose value is missing is the last.
  std::vector<GivenOption> given;
  enum class Stop { AtEnd, Unknown, MissingValue } stop = Stop::AtEnd;
  std::string stoppedAt;  // the argument of the problem
  bool ok() const { return stop == Stop::AtEnd; }
};

// Reads args (without the program's name) by the table. An option's value
// is the next argument whatever it looks like; an argument that is in no row
// is an unknown option, unless operands are taken and it is empty or does
// not start with '-'.
ParsedCommandLine parseCommandLine(const std::vector<std::string>& args, std::span<const OptionSpec> table,
                                   bool takesOperands = false);
