#pragma once

#include "window/controls/ClickLabel.h"
#include "window/controls/FileListBox.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QString>
#include <QWidget>

#include <source_location>
#include <stdexcept>
#include <string>

// The line of a test that asks for a control.
using Where = std::source_location;

// The controls of a window, found as a user of the window finds them: by object name and type,
// not through its members, which its pages keep to themselves. A control that is missing, or of
// another type, ends the test with its name and the line that asked for it.

template <typename Control>
Control* control(const QWidget& window, const QString& name, Where at = Where::current())
{
    if (auto* found = window.findChild<Control*>(name))
        return found;
    throw std::runtime_error(std::string(at.file_name()) + ':' + std::to_string(at.line()) + ": the window has no "
                             + Control::staticMetaObject.className() + " named \"" + name.toStdString() + '"');
}

inline ClickLabel* label(const QWidget& window, const QString& name, Where at = Where::current())
{
    return control<ClickLabel>(window, name, at);
}

inline QListWidget* list(const QWidget& window, const QString& name, Where at = Where::current())
{
    return control<QListWidget>(window, name, at);
}

// The script list "File1(4)" and the save list "CarFile".
inline FileListBox* fileList(const QWidget& window, const QString& name, Where at = Where::current())
{
    return control<FileListBox>(window, name, at);
}

inline QCheckBox* checkBox(const QWidget& window, const QString& name, Where at = Where::current())
{
    return control<QCheckBox>(window, name, at);
}

inline QPushButton* button(const QWidget& window, const QString& name, Where at = Where::current())
{
    return control<QPushButton>(window, name, at);
}

inline QRadioButton* radioButton(const QWidget& window, const QString& name, Where at = Where::current())
{
    return control<QRadioButton>(window, name, at);
}

inline QGroupBox* panel(const QWidget& window, const QString& name, Where at = Where::current())
{
    return control<QGroupBox>(window, name, at);
}

// The name of entry `index` of a row of like controls, as "planename(2)".
inline QString indexed(const char* name, int index)
{
    return QStringLiteral("%1(%2)").arg(QLatin1String(name)).arg(index);
}
