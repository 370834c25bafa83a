/*
 * Asks the player for a game folder. A modal dialog starts findGames on a thread of its own, with
 * a ten-second deadline, and a QTimer on the window's thread checks the future every 50 ms. When
 * the result is ready, the dialog lists it. Open is enabled only while a row is current. Browse
 * opens Qt's folder chooser and accepts the dialog as soon as a folder is picked. choose() returns
 * the browsed folder if there is one, otherwise the current row's game, and nothing when the
 * dialog is cancelled.
 */
#include "window/platform/FolderDialog.h"

#include "core/base/GamePath.h"
#include "core/host/GameSearch.h"

#include <QDialog>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

#include <chrono>
#include <future>

namespace {

// Long enough for a home of several large prefixes; what was found by then is offered.
constexpr std::chrono::seconds longestSearch{10};
// How often the timer checks whether the search has finished; the check never blocks the window.
constexpr std::chrono::milliseconds searchLook{50};

QString shownFolder(const std::filesystem::path& folder)
{
    return QString::fromStdString(utf8Name(folder));
}

// The game folders found where Wine games live, offered as a list while the search goes on off
// the window's thread; any other folder through the platform's chooser, hidden folders shown, as
// the prefixes are (~/.wine).
class GameFolderDialog : public QDialog {
public:
    // The list, notice and buttons are children of the dialog, so Qt deletes them with it. The
    // search starts here, so it runs while the dialog is shown.
    GameFolderDialog(const std::filesystem::path& offered, const QString& question)
        : found_(new QListWidget(this)), notice_(new QLabel(QStringLiteral("Looking for games\u2026"), this)),
          offered_(offered)
    {
        setWindowTitle(question);
        found_->setObjectName(QStringLiteral("foundGames"));
        auto* layout = new QVBoxLayout(this);
        layout->addWidget(new QLabel(QStringLiteral("Game folders found:"), this));
        layout->addWidget(found_);
        layout->addWidget(notice_);
        auto* buttons = new QDialogButtonBox(QDialogButtonBox::Open | QDialogButtonBox::Cancel, this);
        open_ = buttons->button(QDialogButtonBox::Open);
        open_->setEnabled(false);
        QPushButton* browse = buttons->addButton(QStringLiteral("Browse\u2026"), QDialogButtonBox::ActionRole);
        layout->addWidget(buttons);
        resize(560, 320);

        // currentRowChanged reports -1 when no row is current, which disables Open again.
        connect(found_, &QListWidget::currentRowChanged, this, [this](int row) { open_->setEnabled(row >= 0); });
        connect(found_, &QListWidget::itemDoubleClicked, this, &QDialog::accept);
        connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
        connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
        connect(browse, &QPushButton::clicked, this, &GameFolderDialog::browse);

        // The task captures nothing and builds its own RealFileSystem, so it shares no objects
        // with the window's thread. It returns whatever was found by the deadline, together with
        // whether the search finished.
        search_ = std::async(std::launch::async, [] {
            RealFileSystem files;
            return findGames(files, playersGameSearchPlaces({}), QDeadlineTimer(longestSearch));
        });
        auto* look = new QTimer(this);
        // wait_for with a zero timeout only asks whether the result is ready. The timer is stopped
        // before get(), because a future's result can be taken only once and a later tick must not
        // ask for it again.
        connect(look, &QTimer::timeout, this, [this, look] {
            if (search_.wait_for(std::chrono::seconds(0)) != std::future_status::ready)
                return;
            look->stop();
            showFound(search_.get());
        });
        look->start(searchLook);
    }

    // A browsed folder takes precedence over the list. Otherwise the current row must fall inside
    // games_; -1, meaning no row, gives no folder.
    std::optional<std::filesystem::path> chosen() const
    {
        if (browsed_)
            return browsed_;
        const int row = found_->currentRow();
        if (row < 0 || row >= int(games_.size()))
            return std::nullopt;
        return games_[std::size_t(row)].folder;
    }

private:
    // The list rows are added in the order of games_, so a row number indexes games_ directly in
    // chosen().
    void showFound(FoundGames found)
    {
        games_ = std::move(found.games);
        for (const FoundGame& game : games_) {
            found_->addItem(shownFolder(game.folder) + (game.scenarioStore ? QStringLiteral("  (scenario store)")
                                                                          : QStringLiteral("  (no scenario store yet)")));
        }
        // With no games found, the notice points to Browse. With games found, it stays empty only
        // when the search finished before its deadline.
        if (games_.empty())
            notice_->setText(QStringLiteral("No game was found where Wine games live: browse for the folder that "
                                            "holds eaw.exe."));
        else
            notice_->setText(found.finished ? QString()
                                            : QStringLiteral("The search took too long; browse for a game not listed."));
        // Making the first row current enables Open through the currentRowChanged connection.
        if (!games_.empty())
            found_->setCurrentRow(0);
    }

    void browse()
    {
        // The chooser opens at the offered folder, shown through its UTF-8 name.
        QFileDialog chooser(this, windowTitle(), shownFolder(offered_));
        chooser.setFileMode(QFileDialog::Directory);
        chooser.setOption(QFileDialog::ShowDirsOnly);
        // Qt's own dialog is used, so that the QDir filter below, which also lists hidden folders,
        // decides what is shown.
        chooser.setOption(QFileDialog::DontUseNativeDialog);
        chooser.setFilter(QDir::AllDirs | QDir::Hidden | QDir::NoDotAndDotDot);
        if (chooser.exec() != QDialog::Accepted || chooser.selectedFiles().isEmpty())
            return;
        // QString::toStdString gives UTF-8, which pathFromUtf8 turns back into a path.
        browsed_ = pathFromUtf8(chooser.selectedFiles().front().toStdString());
        accept();
    }

    QListWidget* found_;
    QLabel* notice_;
    QPushButton* open_ = nullptr;
    std::filesystem::path offered_;
    // A future made by std::async waits in its destructor for the task to end. A dialog closed
    // early therefore waits, at most until the search's deadline.
    std::future<FoundGames> search_;
    std::vector<FoundGame> games_;
    std::optional<std::filesystem::path> browsed_;
};

} // namespace

// exec() runs the dialog modally. chosen() is read only after an accepted dialog, so a cancel
// gives nothing even if a row was current.
std::optional<std::filesystem::path> FolderDialog::choose(const std::filesystem::path& offered,
                                                          const std::string& question)
{
    GameFolderDialog dialog(offered, QString::fromStdString(question));
    dialog.setObjectName(QStringLiteral("GameFolderDialog"));
    if (dialog.exec() != QDialog::Accepted)
        return std::nullopt;
    return dialog.chosen();
}
