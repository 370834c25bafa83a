#pragma once

#include <QString>

#include <string_view>

// A text of the core (UTF-8) as the window shows it.
inline QString qtText(std::string_view text)
{
    return QString::fromUtf8(text.data(), qsizetype(text.size()));
}
