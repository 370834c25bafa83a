#include "window/platform/MessageBoxReporter.h"

#include <QMessageBox>
#include <QString>

void MessageBoxReporter::report(const std::string& summary, const Problems& details)
{
    QString text = QString::fromStdString(shownText(summary));
    if (!details.empty())
        text += QStringLiteral("\n\n") + QString::fromStdString(describe(details));
    // Names in the text come from scenario files: shown as written, never as markup.
    QMessageBox box(QMessageBox::Warning, QStringLiteral("Problem"), text, QMessageBox::Ok, parent_);
    box.setTextFormat(Qt::PlainText);
    box.exec();
}
