/*
 * Builds the window's controls in its design units and look: positions from twips, the interface
 * font, the program icon, colours set one role at a time, and labels and check boxes made with
 * their object names.
 */
#include "window/FormLook.h"

#include "window/controls/ClickLabel.h"

#include <QAbstractItemView>
#include <QCheckBox>

QRect twips(int left, int top, int width, int height)
{
    // Rounds to the nearest pixel: 1440 twips gives (1440 + 7) / 15 = 96, while 7 twips gives 0
    // and 8 gives 1.
    const auto pixels = [](int value) { return (value + 7) / 15; };
    return {pixels(left), pixels(top), pixels(width), pixels(height)};
}

QFont interfaceFont(double points, bool bold)
{
    QFont font;
    font.setFamilies({QStringLiteral("Liberation Sans"), QStringLiteral("MS Sans Serif")});
    font.setStyleHint(QFont::SansSerif);
    font.setPointSizeF(points);
    font.setBold(bold);
    return font;
}

QIcon programIcon()
{
    QIcon icon;
    for (int size : {16, 24, 32, 48, 64, 128, 256})
        icon.addFile(QStringLiteral(":/icons/velk-manager-%1.png").arg(size), QSize(size, size));
    return icon;
}

namespace {

void setColour(QWidget* widget, QPalette::ColorRole role, const char* colour)
{
    // Only the one role changes; the widget's other colours stay as they were.
    QPalette colours = widget->palette();
    colours.setColor(role, QColor::fromString(colour));
    widget->setPalette(colours);
}

} // namespace

void setBackground(QAbstractItemView* list, const char* back)
{
    setColour(list, QPalette::Base, back);
}

ClickLabel* makeLabel(QWidget* parent, const char* name, const QString& caption, QRect at, const LabelLook& look)
{
    auto* label = new ClickLabel(caption, parent);
    label->setObjectName(QLatin1String(name));
    label->setGeometry(at);
    label->setWordWrap(true);
    // Names from scenario files are shown as written: as markup, a name could load any file as
    // a picture, a FIFO among them.
    label->setTextFormat(Qt::PlainText);
    // Text starts right inside the border, as the design's captions were measured.
    label->setIndent(0);
    label->setBox(look.back ? QColor::fromString(look.back) : QColor(), look.border);
    if (look.text)
        setColour(label, QPalette::WindowText, look.text);
    label->setAlignment(look.centred ? Qt::AlignCenter : Qt::AlignLeft | Qt::AlignTop);
    // Set last because it also sets the label's font and clears the size it was fitted to, so the
    // next paint fits the caption afresh.
    label->setDesignFont(interfaceFont(look.points, look.bold));
    return label;
}

QCheckBox* makeCheckBox(QWidget* parent, const char* name, const char* caption, QRect at, bool set)
{
    auto* box = named(new QCheckBox(QString::fromLatin1(caption), parent), name);
    box->setGeometry(at);
    box->setChecked(set);
    return box;
}

void showCaption(ClickLabel* label, const QString& text)
{
    label->setText(text);
    // repaint paints at once, so the caption, fitted during that paint, shows even while the
    // caller keeps the event loop busy.
    label->repaint();
}
