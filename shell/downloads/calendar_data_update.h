// Help → "Update Calendar Data..." (download from the address in the
// settings) and "Import Calendar Data..." (a package file): each checks the
// package (size, signature, layout, newer than the data in use) and installs
// it, or says why not with nothing changed.
#pragma once
#include "shell/state/window_state.h"

// The download runs beside the window (shell/data_download.h); these follow
// it: its timer, its Cancel, its end.
void updateCalendarData(WindowState& w);
void watchCalendarDataDownload(WindowState& w);
void cancelCalendarDataDownload(WindowState& w);
void finishCalendarDataDownload(WindowState& w);
// The page, an open events dialog and the tray tooltip show the data in use
// after it changed (an installation, a Hijri correction, a personal occasion).
void showNewCalendarData(WindowState& w);
void importCalendarData(WindowState& w);
// Help → "Check Calendar Data Weekly": the optional weekly look, off by
// default (the value DataUpdateWeekly under HKCU\Software\Velmora).
void toggleWeeklyDataCheck(const WindowState& w);
// Help → "Use the Shipped Calendar Data": the files shipped with the program
// instead of an installed package, and back again, so that a user is never
// stuck with data that went wrong. Checked while chosen; greyed without a
// package to choose between.
void toggleShippedCalendarData(WindowState& w);
void showShippedDataSetting(const WindowState& w);
// Greys Update, Import and Check for Updates with the reason when this copy
// trusts no data key or names no address or site (at creation and whenever
// a menu opens, since the address setting may change meanwhile).
void showDataUpdateItems(const WindowState& w);
void showWeeklyDataCheckSetting(const WindowState& w);
// At start: when the weekly look is due, asks the user whether to look now
// (posted, so that it comes after the window is shown).
void postWeeklyDataCheckIfDue(const WindowState& w);
void askForWeeklyDataCheck(WindowState& w);
