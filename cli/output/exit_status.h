// The exit statuses of every command-line tool, and the words each --help
// ends with.
#pragma once

constexpr int ExitDone = 0;
// What the tool reads or writes: a file or folder that cannot be read or
// used, a bad input line or record, a year the data does not cover, or
// output not written.
constexpr int ExitFailed = 1;
// The command line: an unknown, incomplete, repeated or missing option, or a
// value that names no date, number or choice the option takes.
constexpr int ExitUsage = 2;

#define VELMORA_EXIT_STATUS_HELP                                                        \
  "Exit status: 0 done; 1 a file or folder that cannot be read or used, a bad input\n"  \
  "line or record, a year the data does not cover, or output not written; 2 a bad\n"    \
  "command line (an unknown, incomplete, repeated or missing option, or a value that\n" \
  "names no date, number or choice the option takes).\n"

// One rule for the days beyond the Hijri table, in the --help of each tool
// that reads it.
#define VELMORA_HIJRI_TABLE_HELP                                                        \
  "Hijri dates come only from the Hijri table of calendar.ini: outside its days no\n"   \
  "tool gives one. velmora-convert leaves the Hijri date out (\"-\" for each Hijri\n"   \
  "field of a --batch line) and refuses a Hijri date given there with status 1,\n"      \
  "velmora-ics refuses a year not wholly inside the table, and velmora-page draws no\n" \
  "Hijri day there.\n"
