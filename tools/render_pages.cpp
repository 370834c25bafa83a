// Renders both pages of the window to PNG files, without a display.
#include "DemoGameFolder.h"
#include "DemoPictures.h"
#include "window/FormLook.h"
#include "window/VelkForm.h"
#include "window/controls/ClickLabel.h"

#include <QApplication>
#include <QTemporaryDir>

#include <iostream>

namespace {

// Prints each reported problem and its details to standard error instead of showing them.
class PrintingReporter : public ProblemReporter {
public:
    void report(const std::string& summary, const Problems& details) override
    {
        std::cerr << summary << '\n' << describe(details) << '\n';
    }
};

class NoLauncher : public GameLauncher {
public:
    Launch launch(const std::filesystem::path& gameFolder) override
    {
        // Returns no process, with one problem that says why.
        return {nullptr, {{gameFolder, "Starting the game", "the page renderer starts no game"}}};
    }
};

} // namespace

int main(int argc, char* argv[])
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    // One or two arguments are accepted: the output folder, then optionally an existing game
    // folder.
    if (argc < 2 || argc > 3) {
        std::cerr << "usage: render-pages OUTPUT_FOLDER [GAME_FOLDER]\n"
                     "Writes main-page.png and online-page.png; without GAME_FOLDER a demo folder is used.\n";
        return 2;
    }
    const std::filesystem::path output = argv[1];
    // The temporary folder is removed when main returns, which is after both grabs are done.
    QTemporaryDir demo;
    std::filesystem::path gameFolder;
    if (argc == 3) {
        gameFolder = argv[2];
    } else {
        gameFolder = demo.path().toStdString();
        // loadRecord is set so that the demo folder's Autoscripts hold a Loaded.txt record naming
        // 3Channel.txt.
        writeDemoGameFolder(gameFolder, {.dateSets = true, .loadRecord = true});
        paintDemoPictures(gameFolder);
    }

    RealFileSystem files;
    PrintingReporter reporter;
    NoLauncher launcher;
    VelkForm form(gameFolder, {files, reporter, launcher});
    form.show();
    // Processing pending events lets the shown form lay itself out and paint before it is grabbed.
    QApplication::processEvents();
    std::filesystem::create_directories(output);
    // Grabs the whole form and writes it under the output folder, reporting an unwritable file and
    // returning false.
    const auto save = [&](const char* name) {
        const QString file = QString::fromStdString((output / name).string());
        if (!form.grab().save(file)) {
            std::cerr << "cannot write " << file.toStdString() << '\n';
            return false;
        }
        return true;
    };
    if (!save("main-page.png"))
        return 1;
    // Emitting Label20's clicked signal, then processing events again, means the second grab is
    // taken after the form has handled the click.
    Q_EMIT namedChild<ClickLabel>(form, "Label20")->clicked();
    QApplication::processEvents();
    return save("online-page.png") ? 0 : 1;
}
