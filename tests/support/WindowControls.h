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

#include <stdexcept>

// The controls of a window, found as a user of the window finds them: by object name and type,
// not through its members, which its pages keep to themselves. A control that is missing, or of
// another type, ends the test with its name.
template <typename Control>
Control* control(const QWidget& window, const QString& name)
{
    if (auto* found = window.findChild<Control*>(name))
        return found;
    throw std::runtime_error("the window has no " + std::string(Control::staticMetaObject.className()) + " named \""
                             + name.toStdString() + '"');
}

inline ClickLabel* label(const QWidget& window, const QString& name)
{
    return control<ClickLabel>(window, name);
}

inline QListWidget* list(const QWidget& window, const QString& name)
{
    return control<QListWidget>(window, name);
}

// The script list "File1(4)" and the save list "CarFile".
inline FileListBox* fileList(const QWidget& window, const QString& name)
{
    return control<FileListBox>(window, name);
}

inline QCheckBox* checkBox(const QWidget& window, const QString& name)
{
    return control<QCheckBox>(window, name);
}

inline QPushButton* button(const QWidget& window, const QString& name)
{
    return control<QPushButton>(window, name);
}

inline QRadioButton* radioButton(const QWidget& window, const QString& name)
{
    return control<QRadioButton>(window, name);
}

inline QGroupBox* panel(const QWidget& window, const QString& name)
{
    return control<QGroupBox>(window, name);
}

// The name of entry `index` of a row of like controls, as "planename(2)".
inline QString indexed(const char* name, int index)
{
    return QStringLiteral("%1(%2)").arg(QLatin1String(name)).arg(index);
}
