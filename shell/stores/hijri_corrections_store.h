// The user's Hijri month corrections on disk, hijri-months.ini in
// %APPDATA%\Velmora, written safely with the previous version kept as
// hijri-months.ini.bak; the data value's owner layers them over the data in
// use (calendar_data_owner.h).
#pragma once
#include <string>
#include <vector>

#include "calendar/hijri_corrections.h"

// The file's path (empty when the user's folder is unknown).
std::u16string hijriCorrectionsPath();
// The corrections in the file (none when it is missing or unreadable).
std::vector<HijriMonthCorrection> storedHijriCorrections();
// When corrections were taken away (the file's [removed] section).
std::vector<HijriCorrectionRemoval> storedHijriRemovals();
// Writes the set, with the removal of every correction it no longer holds
// remembered; empty on success, else the message for the user (nothing
// changed then).
std::u16string writeHijriCorrections(const std::vector<HijriMonthCorrection>& corrections);
