// Starts a program in a folder and prints the milliseconds from its start to the first expose
// event of a window it shows, as the X server sends it. The program is then ended.
// Usage: time_to_expose FOLDER PROGRAM [ARGUMENTS...]
#include <xcb/xcb.h>

#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <optional>
#include <set>

namespace {

using Clock = std::chrono::steady_clock;

[[noreturn]] void fail(const char* why)
{
    std::fprintf(stderr, "time_to_expose: %s\n", why);
    std::exit(1);
}

void selectEvents(xcb_connection_t* x, xcb_window_t window, std::uint32_t mask)
{
    xcb_change_window_attributes(x, window, XCB_CW_EVENT_MASK, &mask);
    // A round trip: the selection is in force once the server answers.
    free(xcb_get_input_focus_reply(x, xcb_get_input_focus(x), nullptr));
}

bool viewable(xcb_connection_t* x, xcb_window_t window)
{
    std::unique_ptr<xcb_get_window_attributes_reply_t, decltype(&free)> attributes(
        xcb_get_window_attributes_reply(x, xcb_get_window_attributes(x, window), nullptr), &free);
    return attributes && attributes->map_state == XCB_MAP_STATE_VIEWABLE;
}

pid_t start(char* folder, char** command)
{
    const pid_t child = fork();
    if (child == 0) {
        if (chdir(folder) != 0)
            _exit(126);
        execv(command[0], command);
        _exit(127);
    }
    if (child < 0)
        fail("cannot start the program");
    return child;
}

} // namespace

int main(int argc, char* argv[])
{
    if (argc < 3)
        fail("usage: time_to_expose FOLDER PROGRAM [ARGUMENTS...]");
    xcb_connection_t* x = xcb_connect(nullptr, nullptr);
    if (xcb_connection_has_error(x))
        fail("no X display");
    const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(x)).data->root;
    // Every window created on the screen, and every one mapped, is announced to us.
    selectEvents(x, root, XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY);

    const Clock::time_point started = Clock::now();
    const pid_t program = start(argv[1], argv + 2);

    std::set<xcb_window_t> watched;
    std::optional<Clock::time_point> exposed;
    pollfd connection{xcb_get_file_descriptor(x), POLLIN, 0};
    while (!exposed) {
        std::unique_ptr<xcb_generic_event_t, decltype(&free)> event(xcb_poll_for_event(x), &free);
        if (!event) {
            if (xcb_connection_has_error(x))
                fail("the X connection broke");
            if (waitpid(program, nullptr, WNOHANG) == program)
                fail("the program ended before it showed a window");
            if (Clock::now() - started > std::chrono::minutes(1))
                fail("no window was shown within a minute");
            poll(&connection, 1, 100);
            continue;
        }
        const Clock::time_point now = Clock::now();
        switch (event->response_type & 0x7f) {
        case XCB_CREATE_NOTIFY: {
            const auto* created = reinterpret_cast<xcb_create_notify_event_t*>(event.get());
            if (created->parent != root)
                break;
            selectEvents(x, created->window, XCB_EVENT_MASK_EXPOSURE);
            watched.insert(created->window);
            // Mapped before our selection took hold: its expose went out with the map, by now.
            if (viewable(x, created->window))
                exposed = Clock::now();
            break;
        }
        case XCB_EXPOSE:
            if (watched.count(reinterpret_cast<xcb_expose_event_t*>(event.get())->window))
                exposed = now;
            break;
        default:
            break;
        }
    }
    kill(program, SIGTERM);
    waitpid(program, nullptr, 0);
    xcb_disconnect(x);
    std::printf("%.1f\n", std::chrono::duration<double, std::milli>(*exposed - started).count());
    return 0;
}
