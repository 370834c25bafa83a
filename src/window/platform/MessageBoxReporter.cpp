/*
 * Tells the player about problems, and asks yes-or-no questions, in modal Qt message boxes over
 * parent_ (a top-level box when it is null). The text is set as plain text, so names from scenario
 * files are never read as markup.
 */
#include "window/platform/MessageBoxReporter.h"

#include <QMessageBox>
#include <QPushButton>
#include <QString>

void MessageBoxReporter::report(const std::string& summary, const Problems& details)
{
    QString text = QString::fromStdString(shownText(summary));
    // The details, when there are any, follow the summary after an empty line.
    if (!details.empty())
        text += QStringLiteral("\n\n") + QString::fromStdString(describe(details));
    // Names in the text come from scenario files: shown as written, never as markup.
    QMessageBox box(QMessageBox::Warning, QStringLiteral("Problem"), text, QMessageBox::Ok, parent_);
    box.setTextFormat(Qt::PlainText);
    box.exec();
}

bool MessageBoxReporter::ask(const std::string& question, const std::string& action)
{
    QMessageBox box(QMessageBox::Question, QStringLiteral("Question"), QString::fromStdString(shownText(question)),
                    QMessageBox::NoButton, parent_);
    box.setTextFormat(Qt::PlainText);
    // The action's own label is the default button. Cancel, or any other way of closing the box,
    // leaves clickedButton() different from yes, so ask() returns false.
    QPushButton* yes = box.addButton(QString::fromStdString(action), QMessageBox::AcceptRole);
    box.addButton(QMessageBox::Cancel);
    box.setDefaultButton(yes);
    box.exec();
    return box.clickedButton() == yes;
}
