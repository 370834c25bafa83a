/*
 * Works out a picture's kind from its first bytes and decodes it with Qt's image reader.
 * pictureFormat compares the bytes with a short table of signatures and returns the first match's
 * format name. decodePicture tries that one format first, with auto-detection off. If there is no
 * match or that read fails, it falls back to a reader that judges the format by content, and
 * throws FormatError when that also yields no image.
 */
#include "window/controls/Picture.h"

#include "core/base/Problem.h"

#include <QBuffer>
#include <QImageReader>

#include <utility>

QByteArray pictureFormat(const QByteArray& bytes)
{
    // The first entry whose bytes begin the data wins. The entry holding zero bytes gives its
    // length as 4, because a plain string literal would end at its first zero byte.
    static const std::pair<QByteArrayView, const char*> signatures[] = {
        {"BM", "bmp"},
        {QByteArrayView("\0\0\1\0", 4), "ico"},
        {"\x89PNG\r\n\x1a\n", "png"},
        {"\xFF\xD8\xFF", "jpeg"},
        {"GIF8", "gif"},
    };
    for (const auto& [start, format] : signatures) {
        if (bytes.startsWith(start))
            return format;
    }
    return {};
}

QImage decodePicture(const QByteArray& bytes)
{
    if (const QByteArray format = pictureFormat(bytes); !format.isEmpty()) {
        QBuffer buffer;
        buffer.setData(bytes);
        QImageReader reader(&buffer, format);
        // With auto-detection off, only the reader for the named format is asked.
        reader.setAutoDetectImageFormat(false);
        if (QImage image = reader.read(); !image.isNull())
            return image;
    }
    // A picture of another kind, or one whose first bytes mislead.
    QBuffer buffer;
    buffer.setData(bytes);
    QImageReader reader(&buffer);
    reader.setDecideFormatFromContent(true);
    QImage image = reader.read();
    if (image.isNull())
        throw FormatError(reader.errorString().toStdString());
    return image;
}
