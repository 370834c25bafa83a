// Opens the program's window on a game folder, clicks a script in it through the X server as
// a player's mouse does (xdotool), and prints the milliseconds from the click until the load
// is over: its record names the script and the status line looks as it did before the click
// ("Ready"). The program is then ended.
// Usage: time_load_click GAME_FOLDER SCRIPT "ROW_X ROW_Y STATUS_X STATUS_Y STATUS_WIDTH STATUS_HEIGHT" PROGRAM [ARGUMENTS...]
// (the places as window_places prints them)
#include "FirstWindow.h"

#include <poll.h>
#include <signal.h>
#include <sys/inotify.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

namespace {

namespace fs = std::filesystem;

struct Area {
    int x = 0, y = 0, width = 0, height = 0;
};

// Where the script's row is clicked and where the status line is, in the window.
struct Places {
    int rowX = 0, rowY = 0;
    Area status;
};

Places parsePlaces(const char* text)
{
    Places places;
    std::istringstream in(text);
    if (!(in >> places.rowX >> places.rowY >> places.status.x >> places.status.y >> places.status.width
          >> places.status.height))
        fail("the places must be six numbers");
    return places;
}

void runToEnd(std::vector<std::string> command)
{
    std::vector<char*> arguments;
    for (std::string& argument : command)
        arguments.push_back(argument.data());
    arguments.push_back(nullptr);
    const pid_t child = start(".", arguments.data());
    int status = 0;
    if (waitpid(child, &status, 0) != child || !WIFEXITED(status) || WEXITSTATUS(status) != 0)
        fail(command.front() + " failed");
}

std::string grab(xcb_connection_t* x, xcb_window_t window, const Area& area)
{
    Owned<xcb_get_image_reply_t> image(
        xcb_get_image_reply(x,
                            xcb_get_image(x, XCB_IMAGE_FORMAT_Z_PIXMAP, window, std::int16_t(area.x),
                                          std::int16_t(area.y), std::uint16_t(area.width),
                                          std::uint16_t(area.height), ~0u),
                            nullptr),
        &free);
    if (!image)
        fail("cannot read the window from the screen");
    return std::string(reinterpret_cast<const char*>(xcb_get_image_data(image.get())),
                       std::size_t(xcb_get_image_data_length(image.get())));
}

// Waits until the whole window has looked the same for half a second: drawn, and at rest.
void waitUntilDrawn(xcb_connection_t* x, xcb_window_t window)
{
    Owned<xcb_get_geometry_reply_t> geometry(xcb_get_geometry_reply(x, xcb_get_geometry(x, window), nullptr), &free);
    if (!geometry)
        fail("cannot measure the window");
    const Area whole{0, 0, geometry->width, geometry->height};
    std::string last = grab(x, window, whole);
    for (int same = 0; same < 5;) {
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
        std::string now = grab(x, window, whole);
        same = now == last ? same + 1 : 0;
        last = std::move(now);
    }
}

bool recordNames(const fs::path& record, const std::string& script)
{
    std::ifstream in(record, std::ios::binary);
    std::string first;
    std::getline(in, first);
    return first == script + "\r";
}

// Waits, without using the processor, for the record file to be written naming the script.
void waitForRecord(int watch, const fs::path& record, const std::string& script, pid_t program)
{
    const Clock::time_point started = Clock::now();
    alignas(inotify_event) char buffer[4096];
    while (!recordNames(record, script)) {
        pollfd changes{watch, POLLIN, 0};
        if (poll(&changes, 1, 1000) > 0 && read(watch, buffer, sizeof buffer) < 0)
            fail("cannot watch the record");
        if (waitpid(program, nullptr, WNOHANG) == program)
            fail("the program ended during the load");
        if (Clock::now() - started > std::chrono::minutes(5))
            fail("the load did not end within five minutes");
    }
}

// Ends the program, forcibly when it (or a tracer it runs under) does not end by itself.
void end(pid_t program)
{
    kill(program, SIGTERM);
    for (int waited = 0; waited < 50; ++waited) {
        if (waitpid(program, nullptr, WNOHANG) == program)
            return;
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
    kill(program, SIGKILL);
    waitpid(program, nullptr, 0);
}

} // namespace

int main(int argc, char* argv[])
{
    if (argc < 5)
        fail("usage: time_load_click GAME_FOLDER SCRIPT PLACES PROGRAM [ARGUMENTS...]");
    const fs::path game = fs::absolute(argv[1]);
    const std::string script = argv[2];
    const Places places = parsePlaces(argv[3]);
    const fs::path scripts = game / "Scenario" / "Autoscripts";
    const fs::path record = scripts / "Loaded.txt";

    xcb_connection_t* x = xcb_connect(nullptr, nullptr);
    if (xcb_connection_has_error(x))
        fail("no X display");
    const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(x)).data->root;
    selectEvents(x, root, XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY);

    const pid_t program = start(game.c_str(), argv + 4);
    const xcb_window_t window = firstExposedWindow(x, root, program).window;
    waitUntilDrawn(x, window);
    const std::string ready = grab(x, window, places.status);
    if (recordNames(record, script))
        fail("the record names " + script + " before the load");

    Owned<xcb_translate_coordinates_reply_t> onScreen(
        xcb_translate_coordinates_reply(
            x, xcb_translate_coordinates(x, window, root, std::int16_t(places.rowX), std::int16_t(places.rowY)),
            nullptr),
        &free);
    if (!onScreen)
        fail("cannot find the window on the screen");
    runToEnd({"xdotool", "mousemove", "--sync", std::to_string(onScreen->dst_x), std::to_string(onScreen->dst_y)});

    const int watch = inotify_init1(IN_CLOEXEC | IN_NONBLOCK);
    if (watch < 0 || inotify_add_watch(watch, scripts.c_str(), IN_CLOSE_WRITE | IN_MOVED_TO) < 0)
        fail("cannot watch " + scripts.string());

    const Clock::time_point clicked = Clock::now();
    runToEnd({"xdotool", "click", "1"});
    waitForRecord(watch, record, script, program);
    const Clock::time_point recorded = Clock::now();
    while (grab(x, window, places.status) != ready) {
        if (Clock::now() - recorded > std::chrono::minutes(1))
            fail("the status line did not look as before the click within a minute of the record");
        std::this_thread::sleep_for(std::chrono::microseconds(500));
    }
    const Clock::time_point over = Clock::now();

    end(program);
    xcb_disconnect(x);
    std::printf("%.1f\n", std::chrono::duration<double, std::milli>(over - clicked).count());
    return 0;
}
