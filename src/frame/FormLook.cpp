#include "frame/FormLook.h"

#include "frame/ClickLabel.h"

#include <QFont>

QRect twips(int left, int top, int width, int height)
{
    const auto pixels = [](int value) { return (value + 7) / 15; };
    return {pixels(left), pixels(top), pixels(width), pixels(height)};
}

void setColours(QWidget* widget, const char* back, const char* text)
{
    QString sheet;
    if (back)
        sheet += QStringLiteral("background-color: %1;").arg(QLatin1String(back));
    if (text)
        sheet += QStringLiteral("color: %1;").arg(QLatin1String(text));
    widget->setStyleSheet(sheet);
}

ClickLabel* makeLabel(QWidget* parent, const QString& caption, QRect at, const LabelLook& look)
{
    auto* label = new ClickLabel(caption, parent);
    label->setGeometry(at);
    label->setWordWrap(true);
    QString sheet = QStringLiteral("QLabel {");
    if (look.back)
        sheet += QStringLiteral("background-color: %1;").arg(QLatin1String(look.back));
    if (look.text)
        sheet += QStringLiteral("color: %1;").arg(QLatin1String(look.text));
    if (look.border)
        sheet += QStringLiteral("border: 1px solid black;");
    sheet += u'}';
    label->setStyleSheet(sheet);
    label->setAlignment(look.centred ? Qt::AlignCenter : Qt::AlignLeft | Qt::AlignTop);
    if (look.points > 0) {
        QFont font(QStringLiteral("MS Sans Serif"));
        font.setPointSizeF(look.points);
        font.setBold(look.bold);
        label->setFont(font);
    }
    return label;
}
