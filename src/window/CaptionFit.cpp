/*
 * Measures whether a label's or button's caption fits its content box and makes it fit, either by
 * shrinking the font in half-point steps or by cutting the text to the lines that fit, ending in
 * an ellipsis. captionLayout supplies the box and the drawing flags that every other measure here
 * uses, so a caption is measured the way the widget draws it. roomBefore narrows a box so that it
 * stops short of other controls.
 */
#include "window/CaptionFit.h"

#include <algorithm>

#include <QCheckBox>
#include <QStringList>
#include <QFontMetricsF>
#include <QLabel>
#include <QPushButton>
#include <QRegularExpression>
#include <QRadioButton>
#include <QStyle>
#include <QStyleOptionButton>
#include <QTextLayout>
#include <QWidget>

CaptionLayout captionLayout(const QLabel* label)
{
    const int margin = label->margin();
    // The margin is taken off each of the four sides of the contents rectangle.
    const QRect box = label->contentsRect().adjusted(margin, margin, -margin, -margin);
    // A label draws its plain text with tabs expanded, though its alignment does not say so.
    return {box, int(label->alignment()) | Qt::TextExpandTabs | (label->wordWrap() ? Qt::TextWordWrap : 0)};
}

CaptionLayout captionLayout(const QAbstractButton* button)
{
    QStyleOptionButton option;
    option.initFrom(button);
    option.text = button->text();
    QStyle::SubElement contents = QStyle::SE_PushButtonContents;
    // Push buttons centre their text; check boxes and radio buttons put it left of centre, beside
    // their indicator.
    int flags = Qt::AlignCenter;
    if (qobject_cast<const QCheckBox*>(button)) {
        contents = QStyle::SE_CheckBoxContents;
        flags = Qt::AlignLeft | Qt::AlignVCenter;
    } else if (qobject_cast<const QRadioButton*>(button)) {
        contents = QStyle::SE_RadioButtonContents;
        flags = Qt::AlignLeft | Qt::AlignVCenter;
    }
    // The style gives the text area, which leaves out the indicator of a check box or radio
    // button.
    return {button->style()->subElementRect(contents, &option, button), flags};
}

QRectF captionBounds(const QString& text, const QFont& font, const CaptionLayout& layout)
{
    return QFontMetricsF(font).boundingRect(layout.box, layout.flags, text);
}

bool captionFits(const QString& text, const QFont& font, const CaptionLayout& layout)
{
    // The caption fits only when its whole measured rectangle lies inside the box.
    return layout.box.contains(captionBounds(text, font, layout));
}

QFont fittedFont(const QString& text, const QFont& design, const CaptionLayout& layout)
{
    QFont font = design;
    // From a 10-point design the font tries 9.5, 9.0 and so on, stopping before it would drop
    // below smallestCaptionPoints, even if the text still does not fit.
    while (!captionFits(text, font, layout) && font.pointSizeF() - 0.5 >= smallestCaptionPoints)
        font.setPointSizeF(font.pointSizeF() - 0.5);
    return font;
}

namespace {

// Gap in pixels left between a narrowed room and the control that cuts it.
constexpr qreal freeSpace = 2;

// The first `lines` lines of `text` laid out `width` wide, the last ending in an ellipsis. Tabs
// and line breaks in a name become spaces: the cut text must end on the lines it was given.
QString cutToLines(QString text, const QFont& font, qreal width, int lines)
{
    static const QRegularExpression breaks(QStringLiteral("[\\t\\r\\n\\v\\f\\x{85}\\x{2028}\\x{2029}]+"));
    // Each run of break characters becomes a single space.
    text.replace(breaks, QStringLiteral(" "));
    QTextLayout textLayout(text, font);
    QTextOption option;
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    textLayout.setTextOption(option);
    QStringList shown;
    textLayout.beginLayout();
    for (QTextLine line = textLayout.createLine(); line.isValid(); line = textLayout.createLine()) {
        line.setLineWidth(width);
        // The last allowed line takes all the remaining text and elides it to the width.
        if (int(shown.size()) == lines - 1) {
            // A path keeps its end, the folder it names.
            const bool path = text.contains(u'/') || text.contains(u'\\');
            shown << QFontMetricsF(font).elidedText(text.mid(line.textStart()), path ? Qt::ElideMiddle : Qt::ElideRight,
                                                    width);
            break;
        }
        // Earlier lines are trimmed so that spaces at a wrap point do not count.
        shown << text.mid(line.textStart(), line.textLength()).trimmed();
    }
    textLayout.endLayout();
    return shown.join(u'\n');
}

} // namespace

QString elidedCaption(const QString& text, const QFont& font, const CaptionLayout& layout)
{
    const QFontMetricsF metrics(font);
    // With a wrapped box 50 high, a line height of 16 and a line spacing of 17, (50 - 16) / 17 is
    // 2, so 3 lines are tried; unwrapped text always gets one line.
    int lines = (layout.flags & Qt::TextWordWrap)
        ? std::max(1, int((layout.box.height() - metrics.height()) / metrics.lineSpacing()) + 1)
        : 1;
    QString shown = cutToLines(text, font, layout.box.width(), lines);
    // Lines are taken away one at a time until the text fits; a single line is kept even if it
    // still does not fit.
    while (lines > 1 && !captionFits(shown, font, layout))
        shown = cutToLines(text, font, layout.box.width(), --lines);
    return shown;
}

QRectF roomBefore(QRectF room, const QList<QWidget*>& controls)
{
    for (const QWidget* control : controls) {
        const QRectF place = control->geometry();
        // A control that overlaps the room vertically and starts inside its width moves the room's
        // right edge to freeSpace left of that control.
        if (place.top() < room.bottom() && place.bottom() > room.top() && place.left() > room.left()
            && place.left() < room.right())
            room.setRight(place.left() - freeSpace);
    }
    return room;
}

void fitCaption(QAbstractButton* button)
{
    // Only the font changes; the text stays whole.
    button->setFont(fittedFont(button->text(), button->font(), captionLayout(button)));
}
