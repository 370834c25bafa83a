#pragma once

#include "core/operations/ScenarioLoads.h"

#include <QString>

class VelkForm;

// Shows a load as it runs: the status texts of its stages, painted at once.
class LoadView : public RoadObserver {
public:
    LoadView(VelkForm& form, QString loadingStatus);

    void stageStarted(LoadStage stage) override;

private:
    VelkForm& form_;
    QString loadingStatus_;
};
