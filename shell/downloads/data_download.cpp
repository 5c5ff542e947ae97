/*
 * Runs one download on a worker thread while the window's thread shows its progress. Both hold the
 * same job: startDataDownload fills it before the thread starts, and the worker writes the result
 * and then sets finished, which lets takeFinishedDataDownload move the result out. Until then, the
 * changing progress and the stop request cross threads through atomics. Taking or abandoning the
 * download clears w.download and closes the dialog and timer.
 */
#include "shell/downloads/data_download.h"

#include "calendar/numerals_and_names.h"
#include "resources/resource_ids.h"
#include "shell/platform/wide_text.h"
#include "shell/state/window_state.h"

namespace {

constexpr UINT ProgressPeriodMs = 250;
constexpr int64_t BytesPerKilobyte = 1024;

DWORD WINAPI downloadThread(void* parameter) {
  // The worker's own reference: the window may drop the job first.
  std::unique_ptr<std::shared_ptr<DataDownloadJob>> held(
      static_cast<std::shared_ptr<DataDownloadJob>*>(parameter));
  DataDownloadJob& job = **held;
  job.result = downloadFile(job.address, job.cap, job.watch);
  // Set before the message is posted, because takeFinishedDataDownload returns nothing while this
  // is false. The release order makes the finished result visible to the thread that reads true.
  job.finished.store(true, std::memory_order_release);
  PostMessageW(job.window, DataDownloadDoneMessage, 0, 0);
  return 0;
}

// Rounds up, so the first byte already shows: 0 gives 0 KB, 1 and 1024 give 1 KB, 1025 gives 2 KB.
std::u16string kilobytes(int64_t bytes) {
  return itow(static_cast<int32_t>((bytes + BytesPerKilobyte - 1) / BytesPerKilobyte)) + u" KB";
}

std::u16string progressText(const DataDownloadJob& job) {
  const int64_t received = job.watch.received;
  const int64_t expected = job.watch.expected;
  std::u16string text = u"Downloading calendar data from " + job.address.host + u": ";
  text += kilobytes(received);
  if (expected > 0) text += u" of " + kilobytes(expected);
  return text + u" received.";
}

INT_PTR CALLBACK downloadDialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM) {
  switch (message) {
    case WM_INITDIALOG: return TRUE;
    case WM_COMMAND:
      if (LOWORD(wParam) == IDCANCEL) {
        PostMessageW(GetWindow(dialog, GW_OWNER), WM_COMMAND, IDM_CANCEL_DATA_DOWNLOAD, 0);
        return TRUE;
      }
      return FALSE;
    default: return FALSE;
  }
}

void closeProgress(WindowState& w) {
  KillTimer(w.window, DataDownloadTimerId);
  if (w.downloadDialog != nullptr) DestroyWindow(w.downloadDialog);
  w.downloadDialog = nullptr;
}

}  // namespace

bool startDataDownload(WindowState& w, const UpdateAddress& address, size_t cap) {
  auto job = std::make_shared<DataDownloadJob>();
  job->address = address;
  job->cap = cap;
  job->window = w.window;
  job->startTick = GetTickCount();
  // The thread takes a single pointer, so its counted reference travels on the heap. The worker
  // frees it, or this function does when no thread started.
  auto* workerCopy = new std::shared_ptr<DataDownloadJob>(job);
  HANDLE thread = CreateThread(nullptr, 0, downloadThread, workerCopy, 0, nullptr);
  if (thread == nullptr) {
    delete workerCopy;
    return false;
  }
  CloseHandle(thread);
  w.download = std::move(job);
  w.downloadDialog =
      CreateDialogParamW(w.instance, VELMORA_RES_DOWNLOAD_DIALOG, w.window, downloadDialogProc, 0);
  SetDlgItemTextW(w.downloadDialog, IDC_DL_TEXT, wide(progressText(*w.download)).c_str());
  SetTimer(w.window, DataDownloadTimerId, ProgressPeriodMs, nullptr);
  return true;
}

bool dataDownloadRunning(const WindowState& w) { return w.download != nullptr; }

void showDataDownload(const WindowState& w) {
  if (w.downloadDialog != nullptr) SetForegroundWindow(w.downloadDialog);
}

TransferVerdict watchDataDownload(const WindowState& w) {
  if (w.download == nullptr) return TransferVerdict::Continue;
  const DataDownloadJob& job = *w.download;
  if (w.downloadDialog != nullptr) {
    SetDlgItemTextW(w.downloadDialog, IDC_DL_TEXT, wide(progressText(job)).c_str());
  }
  // A start of 0xFFFFFF00 and a tick of 0x100 give 0x200, so 512 ms.
  const int64_t elapsed = static_cast<DWORD>(GetTickCount() - job.startTick);  // wraps correctly
  return transferVerdict(elapsed, job.watch.received, job.watch.expected, DataDownloadLimits);
}

void abandonDataDownload(WindowState& w) {
  // Comes before the reset, which gives up the window's reference; the worker's own keeps the job
  // alive until it returns.
  if (w.download != nullptr) w.download->watch.stop = true;
  w.download.reset();
  closeProgress(w);
}

std::optional<Download> takeFinishedDataDownload(WindowState& w) {
  if (w.download == nullptr || !w.download->finished.load(std::memory_order_acquire)) {
    return std::nullopt;
  }
  Download result = std::move(w.download->result);
  w.download.reset();
  closeProgress(w);
  return result;
}
