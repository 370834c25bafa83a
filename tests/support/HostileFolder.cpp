/*
 * Places a demo game folder with a load record beside an outside folder whose every file holds the
 * marker, then plants links, FIFOs, deep folders and moved-out folders in the game folder. The
 * destructor empties both trees through descriptor-relative calls. outsideState and
 * filesWithOutsideContent let a test check that nothing outside changed and that no outside
 * content was copied in. endsWithin runs a step under a Watchdog thread that, once the limit
 * passes, keeps opening FIFOs so a blocked step ends.
 */
#include "support/HostileFolder.h"

#include <condition_variable>
#include <csignal>
#include <mutex>
#include <thread>

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace fs = std::filesystem;

HostileFolder::HostileFolder() : game(DemoOptions{.loadRecord = true})
{
    outside.write("secret.txt", outsideMarker);
    outside.write("victim.txt", outsideMarker);
    outside.write("Folder/inside-outside.txt", outsideMarker);
}

namespace {

// Removes what lies in an open folder, each entry by its name in the folder above it, so that no
// path grows longer than the system takes.
void removeContents(int folder)
{
    // fdopendir takes over the descriptor it is given and closedir closes it, so a duplicate is
    // used; the caller still needs `folder` for openat and unlinkat, and closes it itself.
    const int listed = ::dup(folder);
    DIR* listing = listed < 0 ? nullptr : ::fdopendir(listed);
    if (!listing)
        return;
    while (const dirent* entry = ::readdir(listing)) {
        const std::string name = entry->d_name;
        if (name == "." || name == "..")
            continue;
        // With O_NOFOLLOW, opening a link to a folder fails, so the link itself is unlinked in the
        // else branch and its target is left alone. A real folder is emptied first because
        // AT_REMOVEDIR removes only empty folders.
        const int below = ::openat(folder, name.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW);
        if (below >= 0) {
            removeContents(below);
            ::close(below);
            ::unlinkat(folder, name.c_str(), AT_REMOVEDIR);
        } else {
            ::unlinkat(folder, name.c_str(), 0);
        }
    }
    ::closedir(listing);
}

} // namespace

HostileFolder::~HostileFolder()
{
    // The body only empties the two folders; the QTemporaryDir members then remove the emptied
    // roots in their own destructors, which run after this body.
    for (const GameFolder* folder : {&game, &outside}) {
        const int open = ::open(folder->path().c_str(), O_RDONLY | O_DIRECTORY);
        if (open >= 0) {
            removeContents(open);
            ::close(open);
        }
    }
}

void HostileFolder::deepFolders(const std::string& relative, int depth) const
{
    fs::create_directories(game / relative);
    // Each level is opened with openat from the one above, so no call takes a path longer than one
    // name. For example, depth 20 reaches about 5120 characters, past Linux's usual 4096-byte path
    // limit.
    const std::string name(255, 'd');
    int folder = ::open((game / relative).c_str(), O_RDONLY | O_DIRECTORY);
    // The result of mkdirat is not checked, so a level that already exists is simply reused; a
    // failed openat sets folder to -1, which ends the loop and throws below.
    for (int level = 0; level < depth && folder >= 0; ++level) {
        ::mkdirat(folder, name.c_str(), 0755);
        const int below = ::openat(folder, name.c_str(), O_RDONLY | O_DIRECTORY);
        ::close(folder);
        folder = below;
    }
    if (folder < 0)
        throw std::runtime_error("no folders " + std::to_string(depth) + " deep below " + relative);
    ::close(folder);
}

void HostileFolder::link(const std::string& relative, const fs::path& target) const
{
    fs::create_directories((game / relative).parent_path());
    fs::create_symlink(target, game / relative);
}

void HostileFolder::fifo(const std::string& relative) const
{
    fs::create_directories((game / relative).parent_path());
    if (::mkfifo((game / relative).c_str(), 0644) != 0)
        throw std::runtime_error("no FIFO " + relative);
}

void HostileFolder::moveOutside(const std::string& relative, const std::string& outsideName) const
{
    // Afterwards the old path is a link to the outside copy, so anything that follows links from
    // the game folder reaches marked files.
    fs::rename(game / relative, outside / outsideName);
    fs::create_symlink(outside / outsideName, game / relative);
}

std::map<std::string, std::string> HostileFolder::outsideState() const
{
    std::map<std::string, std::string> state;
    for (const auto& entry : fs::recursive_directory_iterator(outside.path())) {
        if (!entry.is_symlink() && entry.is_regular_file()) {
            const std::string relative = fs::relative(entry.path(), outside.path()).generic_string();
            // The mode is read from the file itself, so a permission change made outside shows up
            // when states from before and after are compared.
            const auto permissions = unsigned(entry.symlink_status().permissions());
            state[relative] = outside.read(relative) + " mode " + std::to_string(permissions);
        }
    }
    return state;
}

std::vector<std::string> HostileFolder::filesWithOutsideContent() const
{
    std::vector<std::string> found;
    for (const auto& entry : fs::recursive_directory_iterator(game.path())) {
        // lexically_relative works on the text alone and does not resolve links, as fs::relative
        // would through weakly_canonical.
        const std::string relative = entry.path().lexically_relative(game.path()).generic_string();
        if (!entry.is_symlink() && entry.is_regular_file() && game.read(relative).find(outsideMarker) != std::string::npos)
            found.push_back(relative);
    }
    return found;
}

namespace {

void openEveryFifo(const fs::path& folder)
{
    std::error_code error;
    // The error-code overloads end the walk on an unreadable or vanished entry instead of throwing
    // on the watchdog thread, where an escaping exception would terminate the program.
    for (auto it = fs::recursive_directory_iterator(folder, error); !error && it != fs::recursive_directory_iterator();
         it.increment(error)) {
        if (!it->is_fifo(error))
            continue;
        // The reading side frees a writer, the writing side a reader; closing at once gives the
        // reader an end of file.
        for (const int mode : {O_RDONLY, O_WRONLY}) {
            // O_NONBLOCK keeps the watchdog itself from blocking when the other side has no peer;
            // a write-only open with no reader fails at once and is ignored.
            const int fd = ::open(it->path().c_str(), mode | O_NONBLOCK);
            if (fd >= 0)
                ::close(fd);
        }
    }
}

// Watches a step from its own thread; see endsWithin().
class Watchdog {
public:
    // thread_ is declared last, so the mutex, the condition and both flags exist before the thread
    // starts running watch.
    Watchdog(std::chrono::seconds limit, fs::path folder)
        : thread_([this, limit, folder = std::move(folder)] { watch(limit, folder); })
    {
    }
    // done_ is set under the lock before the notify, so watch cannot miss it between checking its
    // predicate and going to sleep.
    ~Watchdog()
    {
        {
            std::lock_guard lock(mutex_);
            done_ = true;
        }
        ended_.notify_one();
        thread_.join();
    }

    bool fired()
    {
        std::lock_guard lock(mutex_);
        return fired_;
    }

private:
    void watch(std::chrono::seconds limit, const fs::path& folder)
    {
        std::unique_lock lock(mutex_);
        // This returns true when done_ turned true within the limit: the step ended in time and
        // nothing fires.
        if (ended_.wait_for(lock, limit, [this] { return done_; }))
            return;
        fired_ = true;
        // After firing, the watchdog reopens the FIFOs every 50 ms until the destructor sets
        // done_, since a step may block on several FIFOs in turn. The lock is released around each
        // walk so the destructor is not held up.
        while (!ended_.wait_for(lock, std::chrono::milliseconds(50), [this] { return done_; })) {
            lock.unlock();
            openEveryFifo(folder);
            lock.lock();
        }
    }

    std::mutex mutex_;
    std::condition_variable ended_;
    bool done_ = false;
    bool fired_ = false;
    std::thread thread_;
};

} // namespace

bool endsWithin(std::chrono::seconds limit, const fs::path& folder, const std::function<void()>& step)
{
    // A writer freed by a reader that is gone at once would be ended by SIGPIPE.
    std::signal(SIGPIPE, SIG_IGN);
    Watchdog watchdog(limit, folder);
    step();
    // Example: a step that needs 3 s under a 1 s limit has been freed by the watchdog, fired is
    // true, and false is returned; the watchdog's destructor then joins the thread.
    return !watchdog.fired();
}
