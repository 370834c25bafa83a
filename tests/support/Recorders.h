#pragma once

#include "core/host/GameLauncher.h"
#include "core/base/ProblemReporter.h"

#include <QObject>
#include <QStringList>

#include <memory>
#include <optional>
#include <string>
#include <vector>

class QLabel;

// Keeps what the program would have told the player.
class RecordingReporter : public ProblemReporter {
public:
    struct Report {
        std::string summary;
        Problems details;
        std::string text() const;
    };

    void report(const std::string& summary, const Problems& details) override;
    // A question is kept among the reports; `answer` answers it.
    bool ask(const std::string& question, const std::string& action) override;
    bool answer = false;
    const std::vector<Report>& reports() const { return reports_; }
    // Everything told so far, as one text.
    std::string all() const;
    bool empty() const { return reports_.empty(); }
    void clear() { reports_.clear(); }

private:
    std::vector<Report> reports_;
};

// Counts game starts instead of starting anything; can be told to fail.
class RecordingLauncher : public GameLauncher {
public:
    Launch launch(const std::filesystem::path& gameFolder) override;

    int launches = 0;
    std::filesystem::path lastFolder;
    bool fail = false;
    // How every game started ends, read at each look: at once and without a failure unless told
    // otherwise; none keeps it running.
    std::optional<GameExit> exit = GameExit{};
    std::string output;
};

// Records the captions a label really showed, at each paint.
class PaintedCaptions : public QObject {
public:
    explicit PaintedCaptions(QLabel* label);
    const QStringList& captions() const { return captions_; }
    // The captions with repeats in a row dropped: a label is painted again whenever something
    // over or under it is, without a new caption.
    QStringList changes() const;
    void clear() { captions_.clear(); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QLabel* label_;
    QStringList captions_;
};
