#pragma once

#include "core/base/Outcome.h"
#include "core/files/FileSystem.h"
#include "core/operations/ScenarioLoads.h"

#include <QString>

#include <filesystem>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

// What a page of the window asks of the window that holds it: the folder it works on, the one
// channel that tells the player, and the showing of the folder after a change.
class PageHost {
public:
    virtual FileSystem& files() const = 0;
    // The game folder and the scenario store, where every change works.
    virtual LoadPlaces places() const = 0;
    // The path below the game folder that Windows-style relative text names (see locate()).
    virtual std::filesystem::path inGame(std::string_view relative) const = 0;

    // Runs a handler; a problem it did not deal with is told to the player.
    virtual void guarded(const std::function<void()>& handler) = 0;
    // Runs a handler that changes the game folder: refused, with the player told, once the folder
    // is no longer the folder this window opened.
    virtual void changing(const std::function<void()>& change) = 0;
    virtual void tell(const std::string& summary, const Problems& details = {}) = 0;
    // Tells what an operation reports; the undo area it set aside is removed while the window idles.
    virtual void tellOutcome(const Outcome& outcome) = 0;
    // Shows the folder after a change, then tells what the change reports.
    virtual void showFolderAfter(const Outcome& outcome) = 0;
    // Shows the folder after a clean-up, which empties the texts received from other players, and
    // tells what it reports.
    virtual void ShowCleanUp(const Outcome& outcome) = 0;
    // Shows the folder after a load, tells what the load reports, and ends the status line on
    // "Ready".
    virtual void ShowLoad(const LoadOutcome& outcome) = 0;
    // Sets the status line and shows it at once.
    virtual void showStatus(const QString& text) = 0;

    // The scripts the script list shows: a name received from another player loads only if listed.
    virtual std::vector<std::string> listedScripts() const = 0;
    // A career load holds back loads of a received script until it ends.
    virtual void allowReceivedLoads(bool allowed) = 0;

    // What a control's signal runs: the page's handler inside guarded(), or inside changing() for a
    // handler that changes the folder.
    template <typename Page>
    std::function<void()> guardedCall(Page* page, void (Page::*handler)())
    {
        return [this, page, handler] { guarded([page, handler] { (page->*handler)(); }); };
    }
    template <typename Page>
    std::function<void()> changingCall(Page* page, void (Page::*handler)())
    {
        return [this, page, handler] { changing([page, handler] { (page->*handler)(); }); };
    }

protected:
    ~PageHost() = default;
};
