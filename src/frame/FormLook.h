#pragma once

#include <QRect>
#include <QString>

class ClickLabel;
class QWidget;

// A position in twips, the unit of the window's design: 15 twips make one pixel at 96 dpi.
QRect twips(int left, int top, int width, int height);

struct LabelLook {
    const char* back = nullptr; // transparent when not given
    const char* text = nullptr;
    bool border = false;
    bool centred = false;
    double points = 0; // the default font when not given
    bool bold = false;
};

ClickLabel* makeLabel(QWidget* parent, const QString& caption, QRect at, const LabelLook& look = {});
// Sets a widget's background colour (and optionally its text colour) through its style sheet.
void setColours(QWidget* widget, const char* back, const char* text = nullptr);
