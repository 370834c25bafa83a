#include "DemoGameFolder.h"
#include "DemoPictures.h"
#include "core/operations/LoadingRoad.h"

#include <QGuiApplication>

#include <iostream>

namespace fs = std::filesystem;

namespace {

// Loads a script with the program's own road, as a player's click would, so that the folder
// arrives with a scenario in use.
void loadScenario(const fs::path& game, const std::string& script)
{
    RealFileSystem files;
    RoadObserver quiet;
    const LoadOutcome outcome = loadDirectScript(files, {game, game / "Scenario"}, script, false, quiet);
    if (!outcome.reports.empty())
        throw std::runtime_error("the demo scenario did not load whole: " + outcome.reports.front().summary + "\n"
                                 + describe(outcome.reports.front().details));
}

} // namespace

int main(int argc, char* argv[])
{
    // The demo pictures are drawn with text, which needs the font system of a GUI application;
    // no window is shown, so no display is needed.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication application(argc, argv);
    // "--help" or any option is not a folder to write.
    if (argc != 2 || argv[1][0] == '-') {
        std::cerr << "usage: make-demo-folder FOLDER\n"
                     "Writes an invented game folder with scenarios, saves and music sets, one scenario loaded.\n";
        return 2;
    }
    try {
        writeDemoGameFolder(argv[1]);
        paintDemoPictures(argv[1]);
        loadScenario(argv[1], "3Channel.txt");
    } catch (const std::exception& error) {
        std::cerr << "make-demo-folder: " << error.what() << '\n';
        return 1;
    }
    return 0;
}
