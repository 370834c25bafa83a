#pragma once

#include "core/operations/Preview.h"

#include <QJsonObject>

#include <iosfwd>

// The plan of a change as --dry-run prints it: a heading per kind of change, then one line per
// file, each added or replaced file with the folder it comes from.
void printPlan(std::ostream& out, const ChangePlan& plan);

// The same as the "plan" field of --dry-run --json.
QJsonObject planJson(const ChangePlan& plan);
