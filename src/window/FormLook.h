#pragma once

#include <QFont>
#include <QIcon>
#include <QRect>
#include <QString>
#include <QWidget>

#include <stdexcept>
#include <string>

class ClickLabel;
class QAbstractItemView;
class QCheckBox;
class QWidget;

// A position in twips, the unit of the window's design: 15 twips make one pixel at 96 dpi.
QRect twips(int left, int top, int width, int height);

// The window's text font at a design size: Liberation Sans, the narrow sans-serif of Debian
// closest to the 8-point interface font the window was laid out for, or that font itself
// where Liberation Sans is missing (on Windows).
QFont interfaceFont(double points = 8, bool bold = false);

// The program's own icon, in every size it comes in.
QIcon programIcon();

struct LabelLook {
    const char* back = nullptr; // transparent when not given
    const char* text = nullptr;
    bool border = false;
    bool centred = false;
    double points = 8;
    bool bold = false;
};

// A label named `name`, laid out in the design font of `look`.
ClickLabel* makeLabel(QWidget* parent, const char* name, const QString& caption, QRect at, const LabelLook& look = {});
// Sets the colour a list is filled with, behind its items.
void setBackground(QAbstractItemView* list, const char* back);

// A control with the name the window has always given it, as its object name.
template <typename Control>
Control* named(Control* control, const char* name)
{
    control->setObjectName(QLatin1String(name));
    return control;
}

// The window's control named `name`, which the pages always make.
template <typename Control = QWidget>
Control* namedChild(const QWidget& window, const char* name)
{
    if (auto* found = window.findChild<Control*>(QLatin1String(name)))
        return found;
    throw std::logic_error(std::string("the window has no control named ") + name);
}

QCheckBox* makeCheckBox(QWidget* parent, const char* name, const char* caption, QRect at, bool set);

// Sets a label's caption and shows it at once.
void showCaption(ClickLabel* label, const QString& text);
