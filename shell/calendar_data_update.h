// Help → "Update Calendar Data..." (download from the address in the
// settings) and "Import Calendar Data..." (a package file): each checks the
// package (size, signature, layout, newer than the data in use) and installs
// it, or says why not with nothing changed.
#pragma once

void updateCalendarData();
void importCalendarData();
