/* screen-settle: times a program from its start until the X screen stops
 * changing. Benchmark aid of tools/wine/bench-start.sh, not a test.
 *
 *   screen-settle QUIET_MS LIMIT_MS COMMAND [ARGS...]
 *
 * Waits until the screen has been still for QUIET_MS, starts COMMAND, then
 * hashes the root window's pixels as fast as the server answers. Once the
 * screen has changed and then stayed the same for QUIET_MS, it prints the
 * milliseconds from the start to the last change seen, ends COMMAND (by its
 * process id) and exits 0; with no settled change within LIMIT_MS it exits 1.
 */
#define _POSIX_C_SOURCE 200809L
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <signal.h>
#include <stdint.h>
#include <stdio.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

static double nowMs(void) {
  struct timespec t;
  clock_gettime(CLOCK_MONOTONIC, &t);
  return t.tv_sec * 1e3 + t.tv_nsec / 1e6;
}

/* FNV-1a over the image's bytes. */
static uint64_t screenHash(Display* display, Window root, unsigned width, unsigned height) {
  XImage* image = XGetImage(display, root, 0, 0, width, height, AllPlanes, ZPixmap);
  if (image == NULL) return 0;
  uint64_t hash = 1469598103934665603ULL;
  const size_t size = (size_t)image->bytes_per_line * image->height;
  const unsigned char* bytes = (const unsigned char*)image->data;
  for (size_t i = 0; i < size; ++i) hash = (hash ^ bytes[i]) * 1099511628211ULL;
  XDestroyImage(image);
  return hash;
}

int main(int argc, char** argv) {
  if (argc < 4) {
    fprintf(stderr, "usage: screen-settle QUIET_MS LIMIT_MS COMMAND [ARGS...]\n");
    return 2;
  }
  const double quiet = atof(argv[1]);
  const double limit = atof(argv[2]);
  Display* display = XOpenDisplay(NULL);
  if (display == NULL) {
    fprintf(stderr, "screen-settle: no X display\n");
    return 2;
  }
  const Window root = DefaultRootWindow(display);
  XWindowAttributes attributes;
  XGetWindowAttributes(display, root, &attributes);
  const unsigned width = (unsigned)attributes.width, height = (unsigned)attributes.height;

  /* A still screen before the start, so that what follows is the program's. */
  uint64_t seen = screenHash(display, root, width, height);
  double stillSince = nowMs();
  while (nowMs() - stillSince < quiet) {
    const uint64_t hash = screenHash(display, root, width, height);
    if (hash != seen) {
      seen = hash;
      stillSince = nowMs();
    }
  }

  const double start = nowMs();
  const pid_t child = fork();
  if (child < 0) return 2;
  if (child == 0) {
    execvp(argv[3], argv + 3);
    _exit(127);
  }
  double lastChange = -1;
  int status = 1;
  for (;;) {
    const uint64_t hash = screenHash(display, root, width, height);
    const double now = nowMs();
    if (hash != seen) {
      seen = hash;
      lastChange = now;
    } else if (lastChange >= 0 && now - lastChange >= quiet) {
      printf("%.1f\n", lastChange - start);
      status = 0;
      break;
    }
    if (now - start > limit) {
      fprintf(stderr, "screen-settle: no still screen within %.0f ms\n", limit);
      break;
    }
  }
  kill(child, SIGKILL);
  waitpid(child, NULL, 0);
  XCloseDisplay(display);
  return status;
}
