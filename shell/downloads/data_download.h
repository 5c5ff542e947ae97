// The download of "Update Calendar Data..." beside the window: a worker
// thread runs it while a small dialog shows what has arrived, with Cancel;
// the window keeps painting and answering throughout. The window's timer
// holds it to the transfer limits (shell/rules/transfer_limits.h), and the
// worker's message hands its result back to the window's thread.
#pragma once
#include <windows.h>

#include <memory>
#include <optional>

#include "shell/downloads/http_download.h"
#include "shell/rules/transfer_limits.h"
#include "updates/update_address.h"

struct WindowState;

// Posted by the worker to the main window when its download has ended.
inline constexpr UINT DataDownloadDoneMessage = WM_USER + 2;
// The main window's timer that updates the progress and applies the limits.
inline constexpr UINT_PTR DataDownloadTimerId = 3;

// The state shared by the window's thread and the worker.
struct DataDownloadJob {
  UpdateAddress address;
  size_t cap = 0;
  HWND window = nullptr;
  DWORD startTick = 0;
  TransferWatch watch;
  Download result;  // written by the worker before finished
  std::atomic<bool> finished{false};
};

// False when the worker could not be started (nothing is shown then).
bool startDataDownload(WindowState& w, const UpdateAddress& address, size_t cap);
bool dataDownloadRunning(const WindowState& w);
// Brings the progress dialog forward (a second "Update Calendar Data...").
void showDataDownload(const WindowState& w);
// At the timer: the progress shown, and the limits' verdict.
TransferVerdict watchDataDownload(const WindowState& w);
// Ends the download at once: the dialog goes, the worker is asked to stop
// and whatever it brings is dropped.
void abandonDataDownload(WindowState& w);
// At the worker's message: its result, ending the download; nothing when
// the message is of a download already abandoned.
std::optional<Download> takeFinishedDataDownload(WindowState& w);
