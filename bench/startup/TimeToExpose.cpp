// Starts a program in a folder and prints the milliseconds from its start to the first expose
// event of a window it shows, as the X server sends it. The program is then ended.
// Usage: time_to_expose FOLDER PROGRAM [ARGUMENTS...]
#include "FirstWindow.h"

#include <signal.h>
#include <sys/wait.h>

#include <chrono>
#include <cstdio>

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

    const Clock::time_point exposed = firstExposedWindow(x, root, program).when;
    kill(program, SIGTERM);
    waitpid(program, nullptr, 0);
    xcb_disconnect(x);
    std::printf("%.1f\n", std::chrono::duration<double, std::milli>(exposed - started).count());
    return 0;
}
