#pragma once

#include <QString>
#include <QStringList>

#include <string>
#include <string_view>

// The program's arguments as text that keeps every byte: on Linux an argument need not be UTF-8
// (a folder named in an old code page), and each byte that is not is carried as a lone surrogate
// (U+DC80 to U+DCFF), which argumentBytes() turns back into that byte.
QStringList programArguments(int argc, char* argv[]);

QString argumentText(std::string_view bytes);
std::string argumentBytes(const QString& text);
