#include "DemoGameFolder.h"
#include "loading/LoadRecord.h"
#include "loading/ScriptLoader.h"

#include <QGuiApplication>

#include <iostream>

namespace {

class QuietLoad : public LoadObserver {
public:
    void fileStarted(const fs::path&, const fs::path&) override {}
    void patchProgress(const PatchProgress&) override {}
};

// Loads a script with the program's own loader and records it, as a player's click would, so
// that the folder arrives with a scenario in use.
void loadScenario(const fs::path& game, const std::string& script)
{
    RealFileSystem files;
    FileList lister;
    QuietLoad observer;
    const LoadResult result = loadScript(files, {game, game / "Scenario"}, script, lister, observer);
    if (!result.skipped.empty())
        throw std::runtime_error("the demo scenario loaded only in part:\n" + describe(result.skipped));
    writeLoadRecord(files, loadRecordPath(game / "Scenario"), {script, ""});
}

} // namespace

int main(int argc, char* argv[])
{
    // The demo pictures are drawn with text, which needs the font system of a GUI application;
    // no window is shown, so no display is needed.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication application(argc, argv);
    if (argc != 2) {
        std::cerr << "usage: make-demo-folder FOLDER\n"
                     "Writes an invented game folder with scenarios, saves and music sets, one scenario loaded.\n";
        return 2;
    }
    try {
        writeDemoGameFolder(argv[1]);
        loadScenario(argv[1], "3Channel.txt");
    } catch (const FileError& error) {
        std::cerr << "make-demo-folder: " << describe({error.problem()}) << '\n';
        return 1;
    } catch (const std::exception& error) {
        std::cerr << "make-demo-folder: " << error.what() << '\n';
        return 1;
    }
    return 0;
}
