/*
 * Repaints the demo folder's two pictures with Qt: a vertical sky gradient, a green ground band
 * over the bottom quarter and centred white text. Each picture is saved as PNG over the bitmap
 * that writeDemoGameFolder left, whatever the file's name says.
 */
#include "DemoPictures.h"

#include <QColor>
#include <QImage>
#include <QPainter>
#include <QString>

#include <stdexcept>

namespace fs = std::filesystem;

namespace {

void paintPicture(const fs::path& file, int width, int height, const QString& text)
{
    QImage image(width, height, QImage::Format_RGB32);
    QPainter painter(&image);
    // The gradient runs from dark blue at the top to pale blue at the bottom.
    QLinearGradient sky(0, 0, 0, height);
    sky.setColorAt(0, QColor(0x2a, 0x5c, 0x9a));
    sky.setColorAt(1, QColor(0xc8, 0xdc, 0xf0));
    painter.fillRect(image.rect(), sky);
    painter.setBrush(QColor(0x4a, 0x6b, 0x3a));
    // The rectangle uses the painter's current pen, so its edges are stroked as well as filled.
    painter.drawRect(0, height * 3 / 4, width, height / 4);
    painter.setPen(Qt::white);
    QFont font = painter.font();
    // The text is one eighth of the height, which is 37 px for vkpic and 4 px for my.ico.
    font.setPixelSize(height / 8);
    painter.setFont(font);
    painter.drawText(image.rect(), Qt::AlignCenter, text);
    // Ending the painter first lets the image be saved with all the painting applied.
    painter.end();
    if (!image.save(QString::fromStdString(file.string()), "PNG"))
        throw std::runtime_error("cannot write " + file.string());
}

} // namespace

void paintDemoPictures(const fs::path& folder)
{
    paintPicture(folder / "vkpic", 400, 300, QStringLiteral("Demo game folder"));
    paintPicture(folder / "Scenario" / "my.ico", 32, 32, QStringLiteral("V"));
}
