/*
 * Starts the program under test and waits, over an XCB connection, for the first top-level window
 * created after the watch begins to be drawn. start forks the program into its folder.
 * selectEvents sets a window's event mask, then waits for a server reply so that the selection
 * already holds. firstExposedWindow reads create notices from the root, selects exposure on each
 * new top-level window and returns on its first expose, or at once if the window is already
 * viewable. Any error ends the tool through fail.
 */
#include "FirstWindow.h"

#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <set>

void fail(const std::string& why)
{
    std::fprintf(stderr, "%s: %s\n", program_invocation_short_name, why.c_str());
    std::exit(1);
}

pid_t start(const char* folder, char** command)
{
    const pid_t child = fork();
    if (child == 0) {
        // The child's standard output joins standard error, so the tool's own output is only its
        // result. It exits 126 if that step or the change of folder fails, and 127 if the command
        // cannot be run, as a shell does.
        if (dup2(STDERR_FILENO, STDOUT_FILENO) < 0 || chdir(folder) != 0)
            _exit(126);
        execvp(command[0], command);
        _exit(127);
    }
    if (child < 0)
        fail("cannot start " + std::string(command[0]));
    return child;
}

void selectEvents(xcb_connection_t* x, xcb_window_t window, std::uint32_t mask)
{
    xcb_change_window_attributes(x, window, XCB_CW_EVENT_MASK, &mask);
    // A round trip: the selection is in force once the server answers.
    free(xcb_get_input_focus_reply(x, xcb_get_input_focus(x), nullptr));
}

ExposedWindow firstExposedWindow(xcb_connection_t* x, xcb_window_t root, pid_t program)
{
    const Clock::time_point started = Clock::now();
    // Only windows created since the watch began are kept here, so exposes of windows that were
    // already there are ignored.
    std::set<xcb_window_t> created;
    pollfd connection{xcb_get_file_descriptor(x), POLLIN, 0};
    for (;;) {
        Owned<xcb_generic_event_t> event(xcb_poll_for_event(x), &free);
        if (!event) {
            if (xcb_connection_has_error(x))
                fail("the X connection broke");
            // WNOHANG keeps a running program from blocking the loop; a program that has ended is
            // reaped here.
            if (waitpid(program, nullptr, WNOHANG) == program)
                fail("the program ended before it showed a window");
            if (Clock::now() - started > std::chrono::minutes(1))
                fail("no window was shown within a minute");
            // Waits at most 100 ms for data, so the checks above run at least ten times a second.
            poll(&connection, 1, 100);
            continue;
        }
        // The time is taken as the event is read, before the round trips below can add to it.
        const Clock::time_point now = Clock::now();
        // The top bit marks an event sent by a client; masking it treats such events like the
        // server's own.
        const int type = event->response_type & 0x7f;
        if (type == XCB_CREATE_NOTIFY) {
            const auto* notice = reinterpret_cast<xcb_create_notify_event_t*>(event.get());
            // Child windows are skipped; only top-level windows count.
            if (notice->parent != root)
                continue;
            created.insert(notice->window);
            selectEvents(x, notice->window, XCB_EVENT_MASK_EXPOSURE);
            // Mapped before the selection took hold: its expose went out with the map, by now.
            Owned<xcb_get_window_attributes_reply_t> attributes(
                xcb_get_window_attributes_reply(x, xcb_get_window_attributes(x, notice->window), nullptr), &free);
            if (attributes && attributes->map_state == XCB_MAP_STATE_VIEWABLE)
                return {notice->window, Clock::now()};
        } else if (type == XCB_EXPOSE) {
            const xcb_window_t window = reinterpret_cast<xcb_expose_event_t*>(event.get())->window;
            if (created.contains(window))
                return {window, now};
        }
    }
}
