/*
 * Shows a running load on the form. A stage change sets the status text, and a file start sets
 * SourceFile and DestFile. Patch progress is stored, and drawn only when pace_ is due. flush()
 * draws values still held back, at the next file start and at destruction.
 */
#include "loading/LoadView.h"

#include "frame/QtText.h"
#include "frame/VelkForm.h"
#include "platform/GamePath.h"

#include <QLabel>

#include <array>

LoadView::LoadView(VelkForm& form, QString loadingStatus) : form_(form), loadingStatus_(std::move(loadingStatus)) {}

LoadView::~LoadView()
{
    flush();
}

void LoadView::stageStarted(LoadStage stage)
{
    // The CleaningUp stage gets a fixed text; every other stage shows the loading status given at
    // construction.
    form_.showStatus(stage == LoadStage::CleaningUp ? QStringLiteral("Cleaning up.....") : loadingStatus_);
}

void LoadView::fileStarted(const fs::path& source, const fs::path& destination)
{
    // Flushing first makes sure the previous file's last progress is shown before the names
    // change.
    flush();
    form_.SourceFile = qtText(utf8Name(source));
    form_.DestFile = qtText(utf8Name(destination));
}

void LoadView::patchProgress(const PatchProgress& progress)
{
    latest_ = progress;
    pending_ = true;
    // Progress that arrives between paces stays in latest_ with pending_ set, so the newest values
    // are never lost.
    if (pace_.due())
        show(true);
}

void LoadView::flush()
{
    if (pending_)
        show(false);
}

void LoadView::show(bool repaint)
{
    // Label4a shows the length, Label1a the first value, Label2a the last, and Label3a the
    // position.
    const std::array<std::pair<QLabel*, std::uint64_t>, 4> values{
        {{form_.Label4a, latest_.length}, {form_.Label1a, latest_.first}, {form_.Label2a, latest_.last},
         {form_.Label3a, latest_.position}}};
    for (const auto& [label, value] : values) {
        label->setText(QString::number(value));
        // repaint() draws the label at once instead of waiting for the event loop; flush() skips
        // it and only sets the text.
        if (repaint)
            label->repaint();
    }
    pending_ = false;
}
