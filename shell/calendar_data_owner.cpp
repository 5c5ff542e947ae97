#include "shell/calendar_data_owner.h"

#include <memory>
#include <utility>

#include "reader/profile_file.h"
#include "reader/program_directory.h"
#include "occasions/calendar_data_loader.h"
#include "shell/platform_profile_reader.h"

namespace {
struct Owner {
  std::unique_ptr<DataFileReader> reader;
  std::shared_ptr<const CalendarData> data;
};

Owner& owner() {
  static Owner o;
  if (!o.reader) {
    o.reader = platformProfileReaderIfBuilt();
    if (!o.reader) o.reader = std::make_unique<ProfileFileReader>(programDirectory());
  }
  return o;
}

void rebuild(Owner& o) { o.data = std::make_shared<const CalendarData>(loadCalendarData(*o.reader)); }
}  // namespace

std::shared_ptr<const CalendarData> heldCalendarData() {
  Owner& o = owner();
  if (!o.data) rebuild(o);
  return o.data;
}

const CalendarData& calendarData() { return *heldCalendarData(); }

void refreshCalendarData() {
  Owner& o = owner();
  if (o.reader->refresh() || !o.data) rebuild(o);
}

void usePersonalFilePath(std::u16string path) {
  Owner& o = owner();
  o.reader->setPersonalPath(std::move(path));
  rebuild(o);
}
