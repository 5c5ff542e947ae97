// The navigation controls that drawing the primary grid updates.
#pragma once
#include "page/drawing_surface.h"

class WindowPageControls final : public PageControls {
 public:
  void setYearText(std::u16string_view text) override;
  void selectMonth(CalendarMode list, int32_t index) override;
};
