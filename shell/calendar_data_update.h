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
