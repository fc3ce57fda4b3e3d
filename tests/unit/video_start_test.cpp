// Where SDL's Wayland driver is left out of the probe: exactly where libwayland-client itself,
// asked to connect, would complain on standard error instead of looking for a compositor.
#include <dlfcn.h>
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdarg>
#include <cstdlib>

#include "app/VideoStart.h"

namespace {

struct Environment {
  const char* name;
  const char* waylandSocket;
  const char* waylandDisplay;
  const char* runtimeDir;
  bool reachable;
};

// libwayland-client's rules: a handed-over socket is taken as it is (a bad one fails quietly);
// otherwise the display name, "wayland-0" by default, is a path when absolute, else a name in
// an absolute runtime directory.
const Environment kEnvironments[] = {
    {"NothingSet", nullptr, nullptr, nullptr, false},
    {"EmptyRuntimeDir", nullptr, nullptr, "", false},
    {"RelativeRuntimeDir", nullptr, nullptr, "run/user/0", false},
    {"DisplayNameWithoutRuntimeDir", nullptr, "wayland-1", nullptr, false},
    {"AbsoluteRuntimeDir", nullptr, nullptr, "/nonexistent/quillmere-runtime", true},
    {"AbsoluteDisplayPath", nullptr, "/nonexistent/quillmere-wayland", nullptr, true},
    {"HandedOverSocket", "999", nullptr, nullptr, true},
};

void setOrClear(const char* name, const char* value) {
  if (value)
    setenv(name, value, 1);
  else
    unsetenv(name);
}

bool gLogged = false;

void noteLog(const char*, va_list) {
  gLogged = true;
}

// In a child process of its own, which takes the environment and the log handler with it:
// bit 0 is the answer of waylandCompositorNameable, bit 1 whether libwayland-client logged
// anything when asked to connect.
int probeInChild(const Environment& environment, void* wayland) {
  const pid_t child = fork();
  if (child == 0) {
    setOrClear("WAYLAND_SOCKET", environment.waylandSocket);
    setOrClear("WAYLAND_DISPLAY", environment.waylandDisplay);
    setOrClear("XDG_RUNTIME_DIR", environment.runtimeDir);
    const bool nameable = fw::app::waylandCompositorNameable();
    using LogHandler = void (*)(const char*, va_list);
    auto setLogHandler =
        reinterpret_cast<void (*)(LogHandler)>(dlsym(wayland, "wl_log_set_handler_client"));
    auto connect = reinterpret_cast<void* (*)(const char*)>(dlsym(wayland, "wl_display_connect"));
    auto disconnect = reinterpret_cast<void (*)(void*)>(dlsym(wayland, "wl_display_disconnect"));
    setLogHandler(noteLog);
    if (void* display = connect(nullptr)) disconnect(display);
    _exit((nameable ? 1 : 0) | (gLogged ? 2 : 0));
  }
  int status = 0;
  waitpid(child, &status, 0);
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

TEST(VideoStart, WaylandIsLeftOutExactlyWhereLibwaylandWouldComplain) {
  void* wayland = dlopen("libwayland-client.so.0", RTLD_NOW | RTLD_LOCAL);
  if (!wayland) GTEST_SKIP() << "no libwayland-client to compare with";
  for (const Environment& environment : kEnvironments) {
    SCOPED_TRACE(environment.name);
    const int result = probeInChild(environment, wayland);
    ASSERT_GE(result, 0);
    EXPECT_EQ((result & 1) != 0, environment.reachable);
    EXPECT_EQ((result & 2) != 0, !environment.reachable);
  }
  dlclose(wayland);
}

}  // namespace
