// The events dialog's scroll position: how many of the month's rows are
// scrolled above the first line, moved by the scroll bar, the wheel and the
// keys, and kept so that the last row stays at the bottom or above.
#pragma once
#include <cstdint>

enum class ScrollStep { LineUp, LineDown, PageUp, PageDown, Top, Bottom };

// Rows below the first line that the dialog shows whole (at least one).
int32_t visibleEventRows(int32_t clientHeight, int32_t lineHeight);
// wanted within 0 and the last position that still fills the dialog.
int32_t clampFirstRow(int32_t wanted, int32_t rows, int32_t visibleRows);
int32_t steppedFirstRow(int32_t firstRow, ScrollStep step, int32_t rows, int32_t visibleRows);
// A wheel turn of delta (120 a notch, positive away from the user) at
// linesPerNotch rows a notch; a "page" setting (negative) scrolls pages.
int32_t wheeledFirstRow(int32_t firstRow, int32_t delta, int32_t linesPerNotch, int32_t rows,
                        int32_t visibleRows);
