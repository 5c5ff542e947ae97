// The data values the benchmarks run with: the files beside the executable
// (the build copies them there), or none at all; each built once.
#pragma once
#include "reader/profile_file.h"
#include "reader/program_directory.h"
#include "occasions/calendar_data_loader.h"

inline const CalendarData& dataBesideTheProgram() {
  static ProfileFileReader files(programDirectory());
  static const CalendarData data = loadCalendarData(files);
  return data;
}

inline const CalendarData& noDataFiles() {
  static const CalendarData data;
  return data;
}
