/*
 * Builds the window's look from its design: positions given in twips become pixels, fonts come
 * from one sans-serif family list, the program icon is assembled from several sizes, and colours
 * are set through style sheets. makeLabel combines these into a ClickLabel whose design font is
 * kept, so the label can shrink it later to fit a caption.
 */
#include "frame/FormLook.h"

#include "frame/ClickLabel.h"

QRect twips(int left, int top, int width, int height)
{
    // Adding 7 before dividing by 15 rounds to the nearest pixel: 1440 twips give 1447 / 15 = 96,
    // 8 give 1, and 7 give 0.
    const auto pixels = [](int value) { return (value + 7) / 15; };
    return {pixels(left), pixels(top), pixels(width), pixels(height)};
}

QFont interfaceFont(double points, bool bold)
{
    QFont font;
    // The first family installed is used, and the style hint covers systems with neither.
    font.setFamilies({QStringLiteral("Liberation Sans"), QStringLiteral("MS Sans Serif")});
    font.setStyleHint(QFont::SansSerif);
    font.setPointSizeF(points);
    font.setBold(bold);
    return font;
}

QIcon programIcon()
{
    QIcon icon;
    // Each size is added as its own file, so the platform picks the one nearest what it draws.
    for (int size : {16, 24, 32, 48, 64, 128, 256})
        icon.addFile(QStringLiteral(":/icons/velk-manager-%1.png").arg(size), QSize(size, size));
    return icon;
}

namespace {

// The style sheet rules of a background and a text colour, each left out when not given.
QString colourRules(const char* back, const char* text)
{
    QString rules;
    if (back)
        rules += QStringLiteral("background-color: %1;").arg(QLatin1String(back));
    if (text)
        rules += QStringLiteral("color: %1;").arg(QLatin1String(text));
    return rules;
}

} // namespace

void setColours(QWidget* widget, const char* back, const char* text)
{
    widget->setStyleSheet(colourRules(back, text));
}

ClickLabel* makeLabel(QWidget* parent, const char* name, const QString& caption, QRect at, const LabelLook& look)
{
    auto* label = new ClickLabel(caption, parent);
    label->setObjectName(QLatin1String(name));
    label->setGeometry(at);
    label->setWordWrap(true);
    // Text starts right inside the border, as the design's captions were measured.
    label->setIndent(0);
    QString rules = colourRules(look.back, look.text);
    if (look.border)
        rules += QStringLiteral("border: 1px solid black; padding-left: 1px;");
    // The rules are scoped to QLabel so that they apply to the label itself.
    label->setStyleSheet(QStringLiteral("QLabel {%1}").arg(rules));
    label->setAlignment(look.centred ? Qt::AlignCenter : Qt::AlignLeft | Qt::AlignTop);
    label->setDesignFont(interfaceFont(look.points, look.bold));
    return label;
}
