#pragma once

#include <QByteArray>
#include <QImage>
#include <QString>

// The image format that a picture's first bytes name, for the kinds a game folder holds; empty
// for any other kind.
QByteArray pictureFormat(const QByteArray& bytes);

// Reads a picture by its content, whatever its name says; throws FormatError when it is none. A picture of a kind that pictureFormat() names is read without asking every image
// plug-in on the system whether it reads it: a desktop may have dozens, each loaded to be asked.
QImage decodePicture(const QByteArray& bytes);
