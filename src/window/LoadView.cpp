#include "window/LoadView.h"

#include "core/platform/QtText.h"
#include "window/VelkForm.h"
#include "core/platform/GamePath.h"

#include <QLabel>

#include <array>

LoadView::LoadView(VelkForm& form, QString loadingStatus) : form_(form), loadingStatus_(std::move(loadingStatus)) {}

LoadView::~LoadView()
{
    if (!source_.empty()) {
        form_.SourceFile = qtText(utf8Name(source_));
        form_.DestFile = qtText(utf8Name(destination_));
    }
    if (!patched_)
        return;
    const std::array<std::pair<QLabel*, std::uint64_t>, 4> values{
        {{form_.Label4a, patched_->length}, {form_.Label1a, patched_->first}, {form_.Label2a, patched_->last},
         {form_.Label3a, patched_->position}}};
    for (const auto& [label, value] : values)
        label->setText(QString::number(value));
}

void LoadView::stageStarted(LoadStage stage)
{
    form_.showStatus(stage == LoadStage::CleaningUp ? QStringLiteral("Cleaning up.....") : loadingStatus_);
}

void LoadView::fileStarted(const fs::path& source, const fs::path& destination)
{
    source_ = source;
    destination_ = destination;
}

void LoadView::patchProgress(const PatchProgress& progress)
{
    patched_ = progress;
}
