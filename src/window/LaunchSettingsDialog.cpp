/*
 * A form of three boxes filled from the kept launch settings, with one environment variable to a
 * line. change() gives back their present text, trimmed, as the settings to keep.
 */
#include "window/LaunchSettingsDialog.h"

#include "core/base/GamePath.h"

#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLineEdit>
#include <QPlainTextEdit>

LaunchSettingsDialog::LaunchSettingsDialog(const LaunchSettings& kept, QWidget* parent)
    : QDialog(parent), wine_(new QLineEdit(QString::fromStdString(utf8Name(kept.wine)), this)),
      dllOverrides_(new QLineEdit(QString::fromStdString(kept.dllOverrides), this)),
      environment_(new QPlainTextEdit(this))
{
    setWindowTitle(QStringLiteral("Launch settings"));
    wine_->setObjectName(QStringLiteral("wine"));
    wine_->setPlaceholderText(QStringLiteral("wine found on PATH"));
    dllOverrides_->setObjectName(QStringLiteral("dllOverrides"));
    dllOverrides_->setPlaceholderText(QStringLiteral("ddraw=n,b"));
    environment_->setObjectName(QStringLiteral("environment"));
    environment_->setPlaceholderText(QStringLiteral("NAME=VALUE, one a line"));
    // Tab moves to the next box instead of typing a tab into the list.
    environment_->setTabChangesFocus(true);
    for (const EnvironmentVariable& variable : kept.environment)
        environment_->appendPlainText(QString::fromStdString(variable.name + '=' + variable.value));

    auto* layout = new QFormLayout(this);
    layout->addRow(QStringLiteral("&Wine program:"), wine_);
    layout->addRow(QStringLiteral("&DLL overrides:"), dllOverrides_);
    layout->addRow(QStringLiteral("&Environment:"), environment_);
    // Save has an accept role, so it closes the dialog through accept; Cancel rejects it.
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Save | QDialogButtonBox::Cancel, this);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    layout->addRow(buttons);
}

LaunchSettingsChange LaunchSettingsDialog::change() const
{
    std::vector<std::string> environment;
    // Each line is kept trimmed and in the order written, blank ones included; no NAME=VALUE check
    // is made here.
    for (const QString& line : environment_->toPlainText().split(u'\n'))
        environment.push_back(line.trimmed().toStdString());
    // Trimming gives an empty string for a box that holds only spaces, the same as for one left
    // empty.
    return {wine_->text().trimmed().toStdString(), environment, dllOverrides_->text().trimmed().toStdString()};
}
