// The personal occasions file on disk: %APPDATA%\Velmora\events.ini.
// Saving re-reads the file just before writing and applies the one change,
// so a hand edit made meanwhile is kept; the new text goes to a temporary
// file in the same folder, is flushed, and replaces the old file in one
// step, the old one kept as events.ini.bak. A failure leaves the old file
// whole and says why.
#pragma once
#include <windows.h>

#include <string>

#include "events/personal_file.h"

// The file's full path; empty when the user's application-data folder is unknown.
std::wstring personalFilePathOnDisk();
// Makes the data-file reader read the user's file (or nothing when it is absent).
void usePersonalFile();

// Reads the whole file; a missing file is an empty one. False with a
// message when it cannot be read.
bool readPersonalFile(std::string& bytes, std::u16string& message);
// Applies the edit to the file as it is now; empty on success, else the
// message for the user.
std::u16string savePersonalEdit(const PersonalEdit& edit);
// Writes bytes to path safely as above (with events.ini.bak when
// keepBackup); empty on success, else the message for the user.
std::u16string writeFileSafely(const std::wstring& path, const std::string& bytes, bool keepBackup);
