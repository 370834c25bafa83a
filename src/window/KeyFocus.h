#pragma once

#include <QRectF>

class QKeyEvent;
class QPainter;
class QWidget;

// The keyboard for the program's own controls, which Qt does not drive: the keys that stand for a
// click, and the frame that shows which of them has the keyboard.

// Enter, Return or Space, with no modifier and not repeated by holding the key down.
bool isActivationKey(const QKeyEvent& event);

// Draws a dotted frame along `frame` in the widget's text colour, which shows on its background
// whatever that is, while the widget has the focus and the keyboard has moved it in its window.
void drawFocusFrame(QPainter& painter, const QWidget& widget, const QRectF& frame);
