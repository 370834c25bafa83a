#include "window/controls/Panel.h"

#include "window/CaptionFit.h"

#include <QPainter>
#include <qdrawutil.h>

namespace {

constexpr int titleInset = 8;
// Free space kept on each side of the title, where the frame line stops.
constexpr int titleGap = 2;

} // namespace

Panel::Panel(const QString& title, QWidget* parent) : QGroupBox(title, parent) {}

void Panel::setBackground(const QColor& colour)
{
    background_ = colour;
    update();
}

QRectF Panel::titleRoom() const
{
    const QRectF line(titleInset, 0, width() - 2 * titleInset, QFontMetricsF(font()).height());
    return roomBefore(line, findChildren<QWidget*>(Qt::FindDirectChildrenOnly));
}

QFont Panel::titleFont() const
{
    return fittedFont(title(), font(), {titleRoom(), Qt::AlignLeft | Qt::AlignTop});
}

QRectF Panel::titleRect() const
{
    if (title().isEmpty())
        return {};
    return captionBounds(title(), titleFont(), {titleRoom(), Qt::AlignLeft | Qt::AlignTop});
}

void Panel::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    // Painted here rather than filled by Qt: a filled panel would count as opaque, and the
    // controls it covers would no longer repaint when asked to.
    if (background_.isValid())
        painter.fillRect(rect(), background_);
    QRect frame = rect();
    const QRectF title = titleRect();
    if (!title.isEmpty()) {
        frame.setTop(int(title.center().y()));
        painter.setClipRegion(QRegion(rect()) - title.adjusted(-titleGap, 0, titleGap, 0).toAlignedRect());
    }
    qDrawShadeRect(&painter, frame, palette(), true, 1, 0);
    if (title.isEmpty())
        return;
    painter.setClipping(false);
    painter.setFont(titleFont());
    painter.setPen(palette().color(isEnabled() ? QPalette::Active : QPalette::Disabled, QPalette::WindowText));
    painter.drawText(title, Qt::AlignLeft | Qt::AlignTop, this->title());
}
