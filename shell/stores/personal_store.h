// The personal occasions file on disk: %APPDATA%\Velmora\events.ini.
// Saving reads the file, applies the one change and replaces the file in one
// step through a checked replace (shell/rules/checked_replace.h): a change
// another program made meanwhile is kept, the previous version becomes
// events.ini.bak only once the save has succeeded, and a failure leaves the
// file and its backup whole and says why.
#pragma once
#include <windows.h>

#include <string>

#include "occasions/personal_file.h"
#include "shell/rules/checked_replace.h"

// The file's full path; empty when the user's application-data folder is unknown.
std::wstring personalFilePathOnDisk();

// Reads the whole file; a missing file is an empty one. False with a
// message when it cannot be read.
bool readPersonalFile(std::string& bytes, std::u16string& message);
// Applies the edit to the file as it is now. The message says why nothing
// was saved, or, after a save, what the user should know (may be empty).
ReplaceOutcome savePersonalEdit(const PersonalEdit& edit);
// Removes what a save killed midway left beside the file (events.ini.new,
// events.ini.old, events.ini.orig.new), as every save does first: a second
// name of the file goes, a version that was replaced becomes the backup.
// Nothing happens while another save runs.
void removePersonalLeftovers();
// Writes bytes to path safely as above (with events.ini.bak when
// keepBackup); empty on success, else the message for the user.
std::u16string writeFileSafely(const std::wstring& path, const std::string& bytes, bool keepBackup);
