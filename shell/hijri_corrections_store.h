// The user's Hijri month corrections on disk, hijri-months.ini in
// %APPDATA%\Velmora, written safely with the previous version kept as
// hijri-months.ini.bak, and put in force over the data in use.
#pragma once
#include <string>
#include <vector>

#include "calendar/data_file_reader.h"
#include "calendar/hijri_corrections.h"

// The corrections in the file (none when it is missing or unreadable).
std::vector<HijriMonthCorrection> storedHijriCorrections();
// Puts the stored corrections in force over base, the reader of the data in
// use (nullptr for the shipped files); the result says whether they hold
// with it (an update may disagree).
CorrectedHijriTable applyStoredHijriCorrections(DataFileReader* base);
// The result of the last application.
const CorrectedHijriTable& hijriCorrectionsInForce();
// Checks the set against the data of base, writes it and puts it in force;
// empty on success, else the message for the user (nothing changed then).
std::u16string saveHijriCorrections(const std::vector<HijriMonthCorrection>& corrections,
                                    DataFileReader* base);
