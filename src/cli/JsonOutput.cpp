#include "cli/JsonOutput.h"

#include "core/platform/GamePath.h"

#include <QJsonArray>
#include <QJsonDocument>

#include <ostream>

namespace {

QJsonObject problemJson(const Problem& problem)
{
    return {{QStringLiteral("file"), jsonText(utf8Name(problem.file))},
            {QStringLiteral("operation"), jsonText(problem.operation)},
            {QStringLiteral("reason"), jsonText(problem.reason)}};
}

QJsonArray reportsJson(const Reports& reports)
{
    QJsonArray all;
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

void printJson(std::ostream& out, const QString& operation, const Outcome& outcome, const QJsonObject& fields)
{
    QJsonObject document = fields;
    document.insert(QStringLiteral("version"), 1);
    document.insert(QStringLiteral("operation"), operation);
    document.insert(QStringLiteral("ok"), outcome.succeeded());
    document.insert(QStringLiteral("reports"), reportsJson(outcome.reports));
    out << QJsonDocument(document).toJson(QJsonDocument::Indented).toStdString();
}
