#pragma once

#include <QFont>
#include <QIcon>
#include <QRect>
#include <QString>

class ClickLabel;
class QAbstractItemView;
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
