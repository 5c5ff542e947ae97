// Replacing the user's own file so that nothing is lost: the new text goes to
// a temporary file first; the file as it is replaced keeps a second name (a
// hard link), so what was really replaced can be compared with what the new
// text was made from. A line another program appended meanwhile is added
// again; any other change made meanwhile is read and the one change applied
// to it again. The version before the save becomes NAME.bak only once the
// save has succeeded, so a failed save leaves both the file and its backup
// as they were. The file system is the seam of files/, so that every
// failing step can be tested.
#pragma once
#include <functional>
#include <string>
#include <string_view>

#include "files/file_system.h"

// What one change makes of the file's current bytes.
struct Rewrite {
  bool ok = false;
  std::u16string refusal;  // why not, when !ok
  std::string bytes;       // the new file
  // The current bytes are in another encoding than the new ones: keep them
  // as NAME.orig.
  bool keepOriginal = false;
  std::u16string originalEncoding = u"Windows-1256";  // its name, for the note
  // Both the current bytes and the new ones are UTF-8, so lines appended
  // in UTF-8 meanwhile can be appended to the new file as they are.
  bool utf8 = false;
};
using RewriteFunction = std::function<Rewrite(std::string_view current)>;

struct ReplaceOutcome {
  bool saved = false;
  std::u16string message;  // why nothing was saved, or what the user should know
};
// Applies rewrite to the file at path (missing: empty) and replaces it.
ReplaceOutcome replaceChecked(FileSystem& files, const std::u16string& path, const RewriteFunction& rewrite);
