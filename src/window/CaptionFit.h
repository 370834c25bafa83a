#pragma once

#include <QFont>
#include <QList>
#include <QRectF>
#include <QString>

class QAbstractButton;
class QLabel;
class QWidget;

// Where and how a control lays out its caption: the box and the flags of QPainter::drawText.
struct CaptionLayout {
    QRectF box;
    int flags = 0;
};

// As a label lays out its text (it must have no indent), in its own coordinates.
CaptionLayout captionLayout(const QLabel* label);
// As a check box, option button or push button lays out its caption, in its own coordinates.
CaptionLayout captionLayout(const QAbstractButton* button);

QRectF captionBounds(const QString& text, const QFont& font, const CaptionLayout& layout);
bool captionFits(const QString& text, const QFont& font, const CaptionLayout& layout);

// The smallest size a caption is shrunk to so that it fits its control.
inline constexpr double smallestCaptionPoints = 7;

// `design` when `text` fits the layout in it; otherwise the largest size below it, in half-point
// steps down to the smallest, at which it fits; the smallest when none does.
QFont fittedFont(const QString& text, const QFont& design, const CaptionLayout& layout);

// `text` cut to the lines that fit the layout's box in `font`, broken anywhere when a word is
// longer than a line, the last line ending in an ellipsis (a path's in the middle, so that its
// last folder shows); the lines are joined by line feeds.
QString elidedCaption(const QString& text, const QFont& font, const CaptionLayout& layout);

// `room`, in the coordinates of the controls' parent, cut short before the first of `controls`
// that reaches into it from the right, with a little space left free.
QRectF roomBefore(QRectF room, const QList<QWidget*>& controls);

// Gives a button's caption the fitted size of its present font.
void fitCaption(QAbstractButton* button);
