/*
 * Provides test doubles for the program's reporter and launcher, plus an event filter that records
 * a label's caption at each paint. The reporter stores reports and questions in order and answers
 * every question with `answer`. The launcher either returns an injected problem or a game whose
 * state reads the launcher's exit and output fields live, so a test may change them after the
 * launch.
 */
#include "support/Recorders.h"

#include <QEvent>
#include <QLabel>

std::string RecordingReporter::Report::text() const
{
    return summary + "\n" + describe(details);
}

void RecordingReporter::report(const std::string& summary, const Problems& details)
{
    reports_.push_back({summary, details});
}

bool RecordingReporter::ask(const std::string& question, const std::string&)
{
    reports_.push_back({question, {}});
    return answer;
}

std::string RecordingReporter::all() const
{
    std::string text;
    for (const Report& report : reports_)
        text += report.text() + "\n";
    return text;
}

namespace {

// A game that is only the launcher's say-so.
class RecordedGame : public GameProcess {
public:
    explicit RecordedGame(const RecordingLauncher& launcher) : launcher_(launcher) {}
    // exit is read at each poll, so a test can set it to nullopt to keep the game running and set
    // it later; the launcher must outlive the game, which holds only a reference to it.
    std::optional<GameExit> poll() override { return launcher_.exit; }
    std::filesystem::path outputFile() const override { return "Wine.log"; }
    std::string outputTail(std::size_t) override { return launcher_.output; }

private:
    const RecordingLauncher& launcher_;
};

} // namespace

Launch RecordingLauncher::launch(const std::filesystem::path& gameFolder)
{
    if (fail)
        return {nullptr, {{gameFolder / "eaw.exe", "Starting the game", "injected failure"}}};
    ++launches;
    lastFolder = gameFolder;
    return {std::make_unique<RecordedGame>(*this), {}};
}

PaintedCaptions::PaintedCaptions(QLabel* label) : label_(label)
{
    label_->installEventFilter(this);
}

bool PaintedCaptions::eventFilter(QObject* watched, QEvent* event)
{
    // The text is read at paint time, so a caption set and replaced between two paints never shows
    // up; the base call returns false, so the paint still happens.
    if (watched == label_ && event->type() == QEvent::Paint)
        captions_.push_back(label_->text());
    return QObject::eventFilter(watched, event);
}

QStringList PaintedCaptions::changes() const
{
    QStringList texts;
    for (const QString& caption : captions_) {
        // Example: painted captions A, A, B, A give A, B, A.
        if (texts.isEmpty() || texts.back() != caption)
            texts << caption;
    }
    return texts;
}
