#pragma once

#include "core/base/Outcome.h"

#include <QJsonObject>
#include <QString>

#include <iosfwd>
#include <optional>
#include <string>
#include <vector>

// What --json prints: one document per run, whose shape tools may rely on. Every document holds
// "version" (1), "operation" (the option's name), "ok" (it ran to its end and nothing but notes
// was told) and "reports" (what the plain output tells on the error stream), besides the fields
// of the operation itself. A later version adds fields; it never changes or removes one. A text
// from the disk that is not UTF-8 has its bytes beside it (insertText()).
void printJson(std::ostream& out, const QString& operation, const Outcome& outcome, const QJsonObject& fields);

// A name from the disk as JSON text: as it is when it is UTF-8, else with its odd bytes replaced.
QString jsonText(const std::string& name);
// What jsonText() loses of a text from the disk that is not UTF-8: the text's own bytes,
// percent-escaped (each byte that is no part of UTF-8, and each "%", as %XX), which any
// percent-decoder turns back into the bytes. None for UTF-8, which jsonText() keeps whole.
std::optional<QString> lostBytes(const std::string& text);
// Puts a text from the disk (a name, a line of a file) under `key` as jsonText() writes it, and
// its lostBytes(), when it has any, under `key` + "Bytes".
void insertText(QJsonObject& object, const QString& key, const std::string& text);
// The same for a text that may be missing (null).
void insertText(QJsonObject& object, const QString& key, const std::optional<std::string>& text);
// The same for a list of texts: `key` + "Bytes" holds an entry for each, null where it is UTF-8.
void insertTexts(QJsonObject& object, const QString& key, const std::vector<std::string>& texts);
