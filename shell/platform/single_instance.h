// One Velmora per user logon. The first start takes a named mutex of the
// user's session and SID before its window exists, and publishes that
// window (with its process) in a small named mapping once it has one. A
// later start finds the mutex taken and brings the published window
// forward, waiting while the first is still starting; a window of another
// program with the same class and caption is never taken for it.
#pragma once
#include <windows.h>

class SingleInstance {
 public:
  SingleInstance();
  ~SingleInstance();
  SingleInstance(const SingleInstance&) = delete;
  SingleInstance& operator=(const SingleInstance&) = delete;

  // False when another Velmora of this user and session runs.
  bool first() const { return mutex_ != nullptr && first_; }
  // The first start's window, for later starts to find.
  void publish(HWND window);
  // In a later start: shows the first start's window, or, when the first
  // start ended before it had one, makes this start the first. The result
  // of ShowWindow (0 when the window was hidden), or -1 when this start is
  // the first after all.
  int bringFirstForward(int showCommand);

 private:
  HANDLE mutex_ = nullptr;
  HANDLE mapping_ = nullptr;
  bool first_ = false;
  bool takeOver();
};
