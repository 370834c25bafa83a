#pragma once

#include "core/loading/LoadingRoad.h"

#include <QString>

#include <optional>

class VelkForm;

// Shows a load as it runs: the status texts of its stages, painted at once. The form's copy
// variables and its hidden patch labels, which no player sees change, take the values of the
// last file and the last patch record once, when the view ends; nothing of the window is
// touched for each file or record.
class LoadView : public RoadObserver {
public:
    LoadView(VelkForm& form, QString loadingStatus);
    ~LoadView() override;
    LoadView(const LoadView&) = delete;
    LoadView& operator=(const LoadView&) = delete;

    void stageStarted(LoadStage stage) override;
    void fileStarted(const fs::path& source, const fs::path& destination) override;
    void patchProgress(const PatchProgress& progress) override;

private:
    VelkForm& form_;
    QString loadingStatus_;
    fs::path source_;
    fs::path destination_;
    std::optional<PatchProgress> patched_;
};
