#pragma once

#include "core/operations/ArchiveInstall.h"

#include <QJsonObject>

#include <iosfwd>

// The plan of an install as --install --dry-run prints it: per archive, its layout, the scripts
// that appear, the folders and files added, the conflicts and what is not installed.
void printInstallPlan(std::ostream& out, const InstallPlan& plan);

// The same as the "install" field of --install --dry-run --json.
QJsonObject installPlanJson(const InstallPlan& plan);
