// Any bytes as the personal occasions file, and one edit of any kind (an
// Add of any entry, or a Change or Remove of one of the file's rows, as the
// dialog makes them). Whatever the edit, every row it does not edit and
// every comment line survive it, a refused edit writes nothing, and what an
// edit saved reads back (an Add as shown, a Change as a row of the file).
#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "occasions/personal_file.h"
#include "reader/text_decoding.h"
#include "tests/fuzz/fuzz_input.h"

namespace {

void require(bool holds) {
  if (!holds) std::abort();
}

PersonalEntry entryOf(FuzzInput& input) {
  PersonalEntry e;
  e.calendar = static_cast<OccasionCalendar>(input.byte() % 3);
  e.month = input.byte() % 14;  // 0 and 13 are refused
  e.day = input.byte() % 33;
  e.flag = input.byte() % 3;
  const std::string_view text = input.part();
  e.text = fromUtf8(text.substr(0, std::min<size_t>(text.size(), 200)));
  return e;
}

// The text of every line of the rows, but those of the row left out: rows
// may join or part after an edit (a Safar day's two lines, a line that
// shows once the one before it is gone), their lines stay.
std::vector<std::u16string> rowLines(const std::vector<PersonalRow>& rows, const PersonalRow* left) {
  std::vector<std::u16string> out;
  for (const PersonalRow& r : rows) {
    if (left != nullptr && r == *left) continue;
    for (const PersonalLine& l : r.lines) out.push_back(l.text);
  }
  return out;
}

// Whether every item of part is in whole (as many times as in part).
template <typename T>
bool within(std::vector<T> part, std::vector<T> whole) {
  for (const T& item : part) {
    const auto found = std::find(whole.begin(), whole.end(), item);
    if (found == whole.end()) return false;
    whole.erase(found);
  }
  return true;
}

std::vector<std::u16string> commentLines(std::string_view file) {
  std::vector<std::u16string> comments;
  const std::u16string text = decodeProfileText(file);
  size_t start = 0;
  while (start < text.size()) {
    size_t end = text.find_first_of(u"\r\n", start);
    if (end == std::u16string::npos) end = text.size();
    const std::u16string line = text.substr(start, end - start);
    if (!line.empty() && line.front() == u';') comments.push_back(line);
    start = end + 1;
  }
  return comments;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  FuzzInput input(data, size);
  const std::string_view file = input.part();
  const std::vector<PersonalRow> rows = readPersonalRows(file);
  PersonalEdit edit;
  edit.kind = static_cast<PersonalEditKind>(input.byte() % 3);
  const PersonalRow* row = nullptr;
  if (edit.kind != PersonalEditKind::Add) {
    if (rows.empty()) return 0;
    row = &rows[input.byte() % rows.size()];
    edit.before = row->entry;
    edit.lines = row->lines;
  }
  if (edit.kind != PersonalEditKind::Remove) edit.after = entryOf(input);

  const PersonalEditResult r = applyPersonalEdit(file, edit);
  if (!r.ok) {
    require(r.fileBytes.empty() && !r.message.empty());
    return 0;
  }
  const std::vector<PersonalRow> after = readPersonalRows(r.fileBytes);
  require(within(rowLines(rows, row), rowLines(after, nullptr)));
  require(within(commentLines(file), commentLines(r.fileBytes)));
  // An Add shows; a Change is where its row was, shown or not as that row was.
  const PersonalEntry saved = tidyPersonalEntry(edit.after);
  if (edit.kind == PersonalEditKind::Add) {
    const std::vector<PersonalEntry> shown = readPersonalEntries(r.fileBytes);
    require(std::find(shown.begin(), shown.end(), saved) != shown.end());
  } else if (edit.kind == PersonalEditKind::Change) {
    require(std::any_of(after.begin(), after.end(), [&](const PersonalRow& a) { return a.entry == saved; }));
  }
  return 0;
}
