/*
 * Checks that pictureFormat names BMP, ICO, PNG and JPEG data by their first bytes and returns an
 * empty name for other data. decodePicture still reads other formats such as PPM at full size, and
 * bytes that only begin like a BMP make decodePicture throw FormatError.
 */
#include "window/controls/Picture.h"

#include "core/base/Problem.h"

#include <QBuffer>

#include <gtest/gtest.h>

TEST(Picture, KindsAGameFolderHoldsAreKnownByTheirFirstBytesAndAnyOtherIsStillRead)
{
    QImage original(5, 3, QImage::Format_RGB32);
    original.fill(Qt::red);
    struct Case {
        const char* writtenAs;
        QByteArray known;
    };
    for (const Case& c : {Case{"BMP", "bmp"}, Case{"ICO", "ico"}, Case{"PNG", "png"}, Case{"JPEG", "jpeg"},
                          Case{"PPM", ""}}) {
        SCOPED_TRACE(c.writtenAs);
        QByteArray bytes;
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        ASSERT_TRUE(original.save(&buffer, c.writtenAs));
        EXPECT_EQ(pictureFormat(bytes), c.known);
        EXPECT_EQ(decodePicture(bytes).size(), original.size());
    }
    EXPECT_THROW(decodePicture("BM, but no picture"), FormatError);
}
