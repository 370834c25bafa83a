/*
 * Turns texts read from disk, and the outcome of a run, into the JSON that --json prints. A name
 * that is not valid UTF-8 is written twice. The first copy goes through QString::fromUtf8, which
 * replaces its odd bytes. The second is a percent-escaped copy under key + "Bytes", built by
 * lostBytes(), which keeps every valid UTF-8 sequence whole and escapes every other byte and every
 * "%". utf8SequenceAt decides what counts as a valid sequence. printJson puts the fixed fields
 * version, operation, ok and reports on top of the operation's own fields and writes the indented
 * document.
 */
#include "cli/JsonOutput.h"

#include "core/base/GamePath.h"

#include <QJsonArray>
#include <QJsonDocument>

#include <ostream>
#include <string_view>
#include <tuple>

namespace {

// The file goes through insertText, so a non-UTF-8 path also gains a "fileBytes" field; operation
// and reason go through jsonText only.
QJsonObject problemJson(const Problem& problem)
{
    QJsonObject json{{QStringLiteral("operation"), jsonText(problem.operation)},
                     {QStringLiteral("reason"), jsonText(problem.reason)}};
    insertText(json, QStringLiteral("file"), utf8Name(problem.file));
    return json;
}

// The length of the UTF-8 sequence that starts at `at`; 0 when none does.
std::size_t utf8SequenceAt(std::string_view text, std::size_t at)
{
    const auto byte = [&](std::size_t index) { return static_cast<unsigned char>(text[index]); };
    const unsigned char lead = byte(at);
    if (lead < 0x80)
        return 1;
    // The second byte's range rules out overlong forms, surrogates and code points past U+10FFFF.
    const auto [length, low, high] = lead >= 0xC2 && lead <= 0xDF ? std::tuple(2, 0x80, 0xBF)
        : lead == 0xE0                                           ? std::tuple(3, 0xA0, 0xBF)
        : lead == 0xED                                           ? std::tuple(3, 0x80, 0x9F)
        : lead >= 0xE1 && lead <= 0xEF                           ? std::tuple(3, 0x80, 0xBF)
        : lead == 0xF0                                           ? std::tuple(4, 0x90, 0xBF)
        : lead >= 0xF1 && lead <= 0xF3                           ? std::tuple(4, 0x80, 0xBF)
        : lead == 0xF4                                           ? std::tuple(4, 0x80, 0x8F)
                                                                 : std::tuple(0, 0, 0);
    // Rejects three cases: a lead byte that starts no sequence (0x80 to 0xC1, 0xF5 to 0xFF), a
    // sequence cut off by the end of the text, and a second byte outside its range. For example,
    // the bytes E2 82 at the end of the text give length 3 with only two bytes left, so the result
    // is 0.
    if (length == 0 || at + std::size_t(length) > text.size() || byte(at + 1) < low || byte(at + 1) > high)
        return 0;
    // The third and fourth bytes only need to be continuation bytes, of the form 10xxxxxx.
    for (std::size_t index = at + 2; index < at + std::size_t(length); ++index) {
        if ((byte(index) & 0xC0) != 0x80)
            return 0;
    }
    return std::size_t(length);
}

QJsonArray reportsJson(const Reports& reports)
{
    QJsonArray all;
    // Only the reports that toldOnce() gives back are written, each as its summary with its
    // problems as details.
    for (const Report& report : toldOnce(reports)) {
        QJsonArray details;
        for (const Problem& problem : report.details)
            details.append(problemJson(problem));
        all.append(QJsonObject{{QStringLiteral("summary"), jsonText(report.summary)},
                               {QStringLiteral("details"), details}});
    }
    return all;
}

} // namespace

QString jsonText(const std::string& name)
{
    return QString::fromUtf8(name.data(), qsizetype(name.size()));
}

std::optional<QString> lostBytes(const std::string& text)
{
    // Valid UTF-8 loses nothing under jsonText(), so it gets no escaped copy and no Bytes key.
    if (isValidUtf8(text))
        return std::nullopt;
    static constexpr char hex[] = "0123456789ABCDEF";
    std::string escaped;
    for (std::size_t at = 0; at < text.size();) {
        // A "%" is escaped as if it were an invalid byte, so decoding gives back exactly the
        // original bytes. For example, "a%" followed by byte FF becomes "a%25%FF".
        const std::size_t length = text[at] == '%' ? 0 : utf8SequenceAt(text, at);
        if (length == 0) {
            const auto byte = static_cast<unsigned char>(text[at++]);
            // Each escaped byte becomes "%" and two uppercase hex digits, high nibble first: byte
            // 0xE9 gives "%E9".
            escaped += {'%', hex[byte >> 4], hex[byte & 0xF]};
            continue;
        }
        // A valid sequence is copied as it stands, so readable characters stay readable in the
        // escaped copy.
        escaped.append(text, at, length);
        at += length;
    }
    // The escaped text holds only ASCII and valid UTF-8 sequences, so jsonText() keeps it whole.
    return jsonText(escaped);
}

void insertText(QJsonObject& object, const QString& key, const std::string& text)
{
    object.insert(key, jsonText(text));
    // The Bytes key appears only beside a text that is not UTF-8, so readers must treat it as
    // optional.
    if (const std::optional<QString> bytes = lostBytes(text))
        object.insert(key + QStringLiteral("Bytes"), *bytes);
}

void insertText(QJsonObject& object, const QString& key, const std::optional<std::string>& text)
{
    if (text)
        insertText(object, key, *text);
    else
        object.insert(key, QJsonValue::Null);
}

void insertTexts(QJsonObject& object, const QString& key, const std::vector<std::string>& texts)
{
    QJsonArray shown;
    QJsonArray bytes;
    bool lost = false;
    for (const std::string& text : texts) {
        shown.append(jsonText(text));
        const std::optional<QString> lostHere = lostBytes(text);
        // The Bytes array stays parallel to the shown array, one entry per text with null for
        // UTF-8 texts, so index i of both arrays refers to the same text.
        bytes.append(lostHere ? QJsonValue(*lostHere) : QJsonValue(QJsonValue::Null));
        lost = lost || lostHere;
    }
    object.insert(key, shown);
    // The Bytes array is written only when at least one text lost bytes.
    if (lost)
        object.insert(key + QStringLiteral("Bytes"), bytes);
}

void printJson(std::ostream& out, const QString& operation, const Outcome& outcome, const QJsonObject& fields)
{
    // The fixed keys are inserted after the fields are copied, so an operation field with one of
    // their names is replaced by them.
    QJsonObject document = fields;
    document.insert(QStringLiteral("version"), 1);
    document.insert(QStringLiteral("operation"), operation);
    document.insert(QStringLiteral("ok"), outcome.succeeded());
    document.insert(QStringLiteral("reports"), reportsJson(outcome.reports));
    out << QJsonDocument(document).toJson(QJsonDocument::Indented).toStdString();
}
