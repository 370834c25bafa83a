#pragma once

#include "core/operations/StoreCheck.h"

#include <QJsonObject>

#include <iosfwd>

// The findings of a check of the scenario store as text: for each kind found, its title and
// count, its first problems one per line ("file: reason") and how many more there are; one line
// when nothing was found.
void printStoreFindings(std::ostream& out, const StoreFindings& findings);

// The same as the "problems" field of --check --json: {KEY: {"count": N, "first": [{"file": F,
// "reason": R}]}}, with every kind's key, found or not.
QJsonObject storeFindingsJson(const StoreFindings& findings);
