#pragma once

#include "loading/LoadingRoad.h"
#include "loading/ProgressPace.h"

#include <QString>

class VelkForm;

// Shows a load as it runs: the status texts of its stages, and the form's copy variables and
// hidden patch labels. The labels are repainted at a pace the eye can follow; their final
// values are always set.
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
    void flush();
    void show(bool repaint);

    VelkForm& form_;
    QString loadingStatus_;
    ProgressPace pace_;
    PatchProgress latest_;
    bool pending_ = false;
};
