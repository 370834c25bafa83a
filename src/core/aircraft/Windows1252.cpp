/*
 * Converts text in the Western European Windows code page to UTF-8 one byte at a time. Bytes 0x80
 * to 0x9F are looked up in a 32-entry table, every other byte is taken as its own code point, and
 * appendUtf8 encodes the result.
 */
#include "core/aircraft/Windows1252.h"

#include <array>
#include <cstdint>

namespace {

// 0x80 to 0x9F are the only bytes whose characters differ from their code points.
constexpr std::array<char16_t, 32> highControlRange{
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,
    0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

void appendUtf8(std::string& text, char16_t codePoint)
{
    // One byte below 0x80, two below 0x800, three otherwise. A char16_t never exceeds 0xFFFF, so
    // four bytes are never needed. For example, 0xE9 becomes 0xC3 0xA9.
    if (codePoint < 0x80) {
        text += char(codePoint);
    } else if (codePoint < 0x800) {
        text += char(0xC0 | (codePoint >> 6));
        text += char(0x80 | (codePoint & 0x3F));
    } else {
        text += char(0xE0 | (codePoint >> 12));
        text += char(0x80 | ((codePoint >> 6) & 0x3F));
        text += char(0x80 | (codePoint & 0x3F));
    }
}

} // namespace

std::string utf8FromWindows1252(std::string_view bytes)
{
    std::string text;
    // Only a lower bound: bytes at or above 0x80 grow to two or three.
    text.reserve(bytes.size());
    for (const char byte : bytes) {
        const auto value = std::uint8_t(byte);
        const bool remapped = value >= 0x80 && value <= 0x9F;
        // value - 0x80 indexes 0 to 31, the table's full range.
        appendUtf8(text, remapped ? highControlRange[value - 0x80] : char16_t(value));
    }
    return text;
}
