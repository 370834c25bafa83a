#pragma once

#include "core/operations/ScenarioLoads.h"

#include <QString>

class PageHost;

// Shows a load as it runs: the status texts of its stages, painted at once.
class LoadView : public RoadObserver {
public:
    LoadView(PageHost& host, QString loadingStatus);
    void stageStarted(LoadStage stage) override;

private:
    PageHost& host_;
    QString loadingStatus_;
};
