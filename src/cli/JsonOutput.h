#pragma once

#include "core/platform/Outcome.h"

#include <QJsonObject>
#include <QString>

#include <iosfwd>

// What --json prints: one document per run, whose shape tools may rely on. Every document holds
// "version" (1), "operation" (the option's name), "ok" (it ran to its end and nothing but notes
// was told) and "reports" (what the plain output tells on the error stream), besides the fields
// of the operation itself. A later version adds fields; it never changes or removes one.
void printJson(std::ostream& out, const QString& operation, const Outcome& outcome, const QJsonObject& fields);

// A name from the disk as JSON text: as it is when it is UTF-8, else with its odd bytes replaced.
QString jsonText(const std::string& name);
