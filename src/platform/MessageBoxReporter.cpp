/*
 * Shows one warning box titled "Problem", with the summary first and, after a blank line, the
 * described details.
 */
#include "platform/MessageBoxReporter.h"

#include <QMessageBox>
#include <QString>

void MessageBoxReporter::report(const std::string& summary, const Problems& details)
{
    QString text = QString::fromStdString(shownText(summary));
    // With no details the box holds the summary alone.
    if (!details.empty())
        text += QStringLiteral("\n\n") + QString::fromStdString(describe(details));
    QMessageBox::warning(parent_, QStringLiteral("Problem"), text);
}
