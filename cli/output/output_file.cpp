/*
 * Writes a tool's result to a named path and detects when that path is one of the tool's inputs.
 * The path is examined first, and the kind found decides between replacing the file, writing into
 * it and refusing. The two functions do not call each other, so a caller with inputs must ask
 * outputOverInput before it writes.
 */
#include "cli/output/output_file.h"

#include "files/file_system.h"

bool writeOutputFile(const std::string& path, std::string_view text, std::string& error) {
  const OutputPath target = examineOutputPath(path);
  std::string reason;
  bool written = false;
  switch (target.kind) {
    case OutputPathKind::Missing: written = replaceWholeFile(target, text, reason); break;
    case OutputPathKind::Regular:
      // Tested before the hard links, so a read-only file is refused however many names it has.
      if (!target.writable) {
        reason = "the file is read-only (it is left as it is)";
      } else if (target.linked) {
        // A rename would leave the other names on the old text.
        written = rewriteInPlace(target.resolved, text, reason);
      } else {
        written = replaceWholeFile(target, text, reason);
      }
      break;
    case OutputPathKind::Stream: written = writeInPlace(path, text, reason); break;
    case OutputPathKind::Descriptor: written = writeToDescriptor(target.descriptor, text, reason); break;
    case OutputPathKind::Directory: reason = "it is a directory"; break;
    case OutputPathKind::OtherSpecial:
      reason = "it is neither a regular file nor a FIFO or character device";
      break;
    case OutputPathKind::Unknown: reason = target.reason; break;
  }
  // A refusing case leaves written false, so it ends here just as a failed write does.
  if (!written) error = "cannot write " + path + ": " + reason;
  return written;
}

std::string outputOverInput(const std::string& output, const std::vector<std::string>& inputs) {
  for (const std::string& input : inputs) {
    if (!input.empty() && isSameFile(output, input)) {
      return "--output " + output + " is the input file " + input + "; nothing was written";
    }
  }
  return {};
}
