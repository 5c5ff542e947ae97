// velmora-bare-replay.exe: the floor of the navigation benchmark. A bare
// window of Velmora's size and background that shows the month pages of
// Jalali Mode from this month on, one more at each next-month command
// (WM_COMMAND 6), by replaying their recorded drawing operations with GDI:
// into a memory bitmap, copied to the window once, with fonts and bitmaps
// kept for the window's life. The pages are recorded before the window
// opens, so a paint is nothing but the drawing. WM_APP paints at once.
#include <windows.h>

#include <memory>
#include <string>
#include <vector>

#include "calendar/hijri_calendar.h"
#include "reader/profile_file.h"
#include "reader/program_directory.h"
#include "occasions/calendar_data_loader.h"
#include "events/full_month_page.h"
#include "page/page_geometry.h"
#include "page/recording_surface.h"

namespace {

constexpr int RecordedPages = 1200;
constexpr wchar_t ClassName[] = L"VelmoraBareReplay";

std::vector<std::vector<RecordedOp>> pages;
// Counts next-month commands and is not reduced; paint takes it modulo the number of pages, so
// after 1200 commands the first page shows again.
size_t shown = 0;
// Indexed by the PageFont value, which is how replay finds the handle for a recorded operation.
HFONT fonts[PageFontCount]{};
HBITMAP weekdays[WeekdayBitmapCount]{};

CalendarDate todayOf() {
  SYSTEMTIME t;
  GetLocalTime(&t);
  return {t.wYear, t.wMonth, t.wDay};
}

// Jalali Mode from this month on; the next month's view is day 1 of the
// month after, as next-month navigation lands on it.
void recordPages() {
  ProfileFileReader files(programDirectory());
  const CalendarData data = loadCalendarData(files);
  PageRecorder recorder;
  const PageContext page{{393, 509}, &recorder, todayOf(), data};
  CalendarDate view = todayOf();
  for (int i = 0; i < RecordedPages; ++i) {
    // One recorder serves all pages, so it is emptied before each page and its operations are
    // copied out afterwards.
    recorder.clear();
    drawMonthPage(page, ModeJalali, view);
    pages.push_back(recorder.ops);
    // The day is reset before the month moves, so a start on 31 January goes to 1 February and
    // never to a day that month lacks. From December the view goes to 1 January of the next year.
    view.day = 1;
    if (++view.month > 12) {
      view.month = 1;
      ++view.year;
    }
  }
}

void createFontsAndBitmaps(HINSTANCE instance) {
  for (int i = 0; i < PageFontCount; ++i) {
    const FontRequest& r = pageFontRequest(static_cast<PageFont>(i));
    // wchar_t is 16 bits wide on Windows, so the face name can be reinterpreted; the copy gives
    // CreateFontW a terminated string.
    const std::wstring face(reinterpret_cast<const wchar_t*>(r.face.data()), r.face.size());
    fonts[i] = CreateFontW(r.height, r.width, FontEscapement, FontOrientation, r.weight, FALSE, FALSE, FALSE,
                           FontCharSet, FontOutPrecision, FontClipPrecision, FontQuality, FontPitchAndFamily,
                           face.c_str());
  }
  for (int i = 0; i < WeekdayBitmapCount; ++i)
    weekdays[i] = LoadBitmapW(instance, MAKEINTRESOURCEW(FirstWeekdayBitmap + i));
}

// Draws one operation with the state earlier ones left in the device context, so operations must
// be replayed in recorded order.
void replay(HDC dc, const RecordedOp& op) {
  switch (op.kind) {
    case RecordedOp::Text: {
      // Text without a font of its own keeps the one selected before it.
      if (op.font) SelectObject(dc, fonts[static_cast<int>(*op.font)]);
      SetTextColor(dc, op.colour);
      SetBkMode(dc, TRANSPARENT);
      SetTextAlign(dc, (op.align == TextAlign::Right ? TA_RIGHT : TA_LEFT) | TA_TOP);
      TextOutW(dc, op.a, op.b, reinterpret_cast<const wchar_t*>(op.text.c_str()),
               static_cast<int>(op.text.size()));
      break;
    }
    case RecordedOp::RoundRect: {
      HBRUSH brush = op.filled ? CreateSolidBrush(op.colour) : nullptr;
      SelectObject(dc, op.filled ? static_cast<HGDIOBJ>(brush) : GetStockObject(NULL_BRUSH));
      SelectObject(dc, GetStockObject(op.filled ? NULL_PEN : BLACK_PEN));
      RoundRect(dc, op.a, op.b, op.c, op.d, 10, 10);
      // A brush must not be deleted while selected, so a stock brush takes its place first. The
      // pen stays selected for later operations.
      SelectObject(dc, GetStockObject(WHITE_BRUSH));
      if (brush != nullptr) DeleteObject(brush);
      break;
    }
    case RecordedOp::Bitmap: {
      // The operation carries a resource number; subtracting the first one gives the array index.
      // Numbers outside the range and bitmaps that failed to load draw nothing.
      const int i = op.a - FirstWeekdayBitmap;
      if (i < 0 || i >= WeekdayBitmapCount || weekdays[i] == nullptr) break;
      HDC source = CreateCompatibleDC(dc);
      HGDIOBJ old = SelectObject(source, weekdays[i]);
      // SRCAND combines the bits with what is already there: white source pixels leave the page
      // background visible, black ones stay black.
      BitBlt(dc, op.b, op.c, op.d, op.e, source, 0, 0, SRCAND);
      SelectObject(source, old);
      DeleteDC(source);
      break;
    }
    case RecordedOp::Line:
      MoveToEx(dc, op.a, op.b, nullptr);
      LineTo(dc, op.c, op.d);
      break;
    default: break;
  }
}

void paint(HWND window) {
  PAINTSTRUCT ps;
  HDC dc = BeginPaint(window, &ps);
  RECT client{};
  GetClientRect(window, &client);
  HDC memory = CreateCompatibleDC(dc);
  HBITMAP canvas = CreateCompatibleBitmap(dc, client.right, client.bottom);
  HGDIOBJ oldCanvas = SelectObject(memory, canvas);
  FillRect(memory, &client, reinterpret_cast<HBRUSH>(GetClassLongPtrW(window, GCLP_HBRBACKGROUND)));
  // Saved after the canvas is selected, so restoring this state resets fonts, pens and colours but
  // keeps the canvas.
  const int fresh = SaveDC(memory);
  for (const RecordedOp& op : pages[shown % pages.size()]) {
    if (op.kind == RecordedOp::Surface) {
      // RestoreDC removes the saved state it returns to. Saving again at once puts it back at the
      // same level, so fresh stays valid for the next Surface operation and for the restore after
      // the loop.
      RestoreDC(memory, fresh);
      SaveDC(memory);
    }
    replay(memory, op);
  }
  RestoreDC(memory, fresh);
  BitBlt(dc, 0, 0, client.right, client.bottom, memory, 0, 0, SRCCOPY);
  // The canvas has to leave the device context before it can be deleted.
  SelectObject(memory, oldCanvas);
  DeleteObject(canvas);
  DeleteDC(memory);
  EndPaint(window, &ps);
}

LRESULT CALLBACK windowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_PAINT: paint(window); return 0;
    // Claims the erasing as done, because paint fills the whole client area itself; this avoids
    // flicker.
    case WM_ERASEBKGND: return 1;
    case WM_COMMAND:
      if (LOWORD(wParam) == 6) {
        ++shown;
        // Only marks the window for painting, so several commands handled before the next WM_PAINT
        // share one paint, unless WM_APP forces one between them.
        InvalidateRect(window, nullptr, TRUE);
      }
      return 0;
    case WM_APP: UpdateWindow(window); return 0;
    case WM_CLOSE: DestroyWindow(window); return 0;
    case WM_DESTROY: PostQuitMessage(0); return 0;
  }
  return DefWindowProcW(window, message, wParam, lParam);
}

}  // namespace

int WINAPI wWinMain(HINSTANCE instance, HINSTANCE, PWSTR, int show) {
  // Must come before the first paint, which divides by the number of pages.
  recordPages();
  createFontsAndBitmaps(instance);
  WNDCLASSW wc{};
  wc.style = CS_HREDRAW | CS_VREDRAW;
  wc.lpfnWndProc = windowProc;
  wc.hInstance = instance;
  wc.hCursor = LoadCursorW(nullptr, IDC_ARROW);
  wc.hbrBackground = CreateSolidBrush(PageBackgroundColour);
  wc.lpszClassName = ClassName;
  RegisterClassW(&wc);
  HWND window = CreateWindowExW(0, ClassName, L"Velmora bare replay", 0x10CA0000, 300, 90, 400, 569, nullptr,
                                nullptr, instance, nullptr);
  ShowWindow(window, show);
  UpdateWindow(window);
  MSG msg{};
  // GetMessageW gives 0 for WM_QUIT and -1 for an error; both end the loop.
  while (GetMessageW(&msg, nullptr, 0, 0) > 0) {
    TranslateMessage(&msg);
    DispatchMessageW(&msg);
  }
  for (HFONT font : fonts) DeleteObject(font);
  for (HBITMAP bitmap : weekdays) DeleteObject(bitmap);
  return 0;
}
