// Help → "Update Calendar Data..." (download from the address in the
// settings) and "Import Calendar Data..." (a package file): each checks the
// package (size, signature, layout, newer than the data in use) and installs
// it, or says why not with nothing changed.
#pragma once

void updateCalendarData();
// The page, an open events dialog and the tray tooltip show the data in use
// after it changed (an installation, a Hijri correction).
void showNewCalendarData();
void importCalendarData();
// Help → "Check Calendar Data Weekly": the optional weekly look, off by
// default (the value DataUpdateWeekly under HKCU\Software\Velmora).
void toggleWeeklyDataCheck();
void showWeeklyDataCheckSetting();
// At start: when the weekly look is due, asks the user whether to look now
// (posted, so that it comes after the window is shown).
void postWeeklyDataCheckIfDue();
void askForWeeklyDataCheck();
