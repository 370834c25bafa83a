// Prints where, in the window opened on a game folder, a player clicks to load a script and
// where the status line is, in pixels from the window's top-left corner:
// "ROW_X ROW_Y STATUS_X STATUS_Y STATUS_WIDTH STATUS_HEIGHT". Lays the window out as the
// program does, without showing it.
// Usage: window_places GAME_FOLDER SCRIPT
#include "window/controls/ClickLabel.h"
#include "window/controls/FileListBox.h"
#include "window/FormLook.h"
#include "window/VelkForm.h"
#include "core/host/GameLauncher.h"
#include "core/base/GamePath.h"

#include <QApplication>

#include <iostream>

namespace {

class PrintingReporter : public ProblemReporter {
public:
    void report(const std::string& summary, const Problems& details) override
    {
        std::cerr << "window_places: " << summary << '\n' << describe(details) << '\n';
    }
};

} // namespace

int main(int argc, char* argv[])
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    if (argc != 3) {
        std::cerr << "usage: window_places GAME_FOLDER SCRIPT\n";
        return 2;
    }
    RealFileSystem files;
    PrintingReporter reporter;
    SystemGameLauncher launcher;
    VelkForm form(pathFromUtf8(argv[1]), {files, reporter, launcher});
    form.show();
    FileListBox* scripts = namedChild<FileListBox>(form, "File1(4)");
    const ClickLabel* statusLine = namedChild<ClickLabel>(form, "Label1");
    const QList<QListWidgetItem*> rows = scripts->findItems(QString::fromUtf8(argv[2]), Qt::MatchExactly);
    if (rows.isEmpty()) {
        std::cerr << "window_places: " << argv[2] << " is not in the script list\n";
        return 1;
    }
    scripts->scrollToItem(rows.front());
    const QPoint row = scripts->viewport()->mapTo(&form, scripts->visualItemRect(rows.front()).center());
    const QRect status(statusLine->mapTo(&form, QPoint(0, 0)), statusLine->size());
    std::cout << row.x() << ' ' << row.y() << ' ' << status.x() << ' ' << status.y() << ' ' << status.width() << ' '
              << status.height() << '\n';
    return 0;
}
