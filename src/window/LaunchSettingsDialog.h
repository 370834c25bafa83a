#pragma once

#include "core/operations/LaunchSettingsChange.h"

#include <QDialog>

class QLineEdit;
class QPlainTextEdit;

// How Fly! starts the game of this folder under Wine: the Wine program, the DLL overrides and
// further environment variables, one "NAME=VALUE" a line. Empty boxes keep the defaults.
class LaunchSettingsDialog : public QDialog {
    Q_OBJECT
public:
    LaunchSettingsDialog(const LaunchSettings& kept, QWidget* parent);
    // Every part as the boxes show it, to be kept in place of what was.
    LaunchSettingsChange change() const;

private:
    QLineEdit* wine_;
    QLineEdit* dllOverrides_;
    QPlainTextEdit* environment_;
};
