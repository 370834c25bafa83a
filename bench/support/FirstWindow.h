// What the X-watching benchmark tools share: starting the program under test and seeing its
// first window drawn, through the X server, as a player's screen shows it.
#pragma once

#include <xcb/xcb.h>

#include <sys/types.h>

#include <chrono>
#include <memory>
#include <string>

using Clock = std::chrono::steady_clock;

template <typename Reply>
using Owned = std::unique_ptr<Reply, decltype(&free)>;

// Ends the tool with its name and `why` on standard error.
[[noreturn]] void fail(const std::string& why);

// Starts `command` (a null-ended argument list, searched in PATH) in `folder`; its standard
// output goes to standard error, so that the tool's own is only its result.
pid_t start(const char* folder, char** command);

// Asks the server for the events of `mask` on `window`; in force once this returns.
void selectEvents(xcb_connection_t* x, xcb_window_t window, std::uint32_t mask);

struct ExposedWindow {
    xcb_window_t window = 0;
    Clock::time_point when;
};

// The first window of the program's drawn on the screen, and when the server said so. The root
// window's substructure events must be selected before the program starts.
ExposedWindow firstExposedWindow(xcb_connection_t* x, xcb_window_t root, pid_t program);
