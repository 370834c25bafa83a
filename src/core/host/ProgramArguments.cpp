/*
 * Turns raw argument bytes into a QString and back without losing any byte. argumentText() keeps
 * each valid UTF-8 sequence as text and turns every other byte into a lone surrogate.
 * argumentBytes() finds those surrogates and turns them back into their bytes.
 */
#include "core/host/ProgramArguments.h"

namespace {

// The length of the UTF-8 sequence that `bytes` starts with; 0 when they start with none.
std::size_t sequenceLength(std::string_view bytes)
{
    const auto at = [&bytes](std::size_t index) { return static_cast<unsigned char>(bytes[index]); };
    const unsigned char lead = at(0);
    // The lead byte gives the length: "é" as C3 A9 has length 2. C0 and C1 could only start
    // overlong two-byte forms, so they give 0.
    const std::size_t length = lead < 0x80                  ? 1
        : lead >= 0xC2 && lead <= 0xDF                      ? 2
        : lead >= 0xE0 && lead <= 0xEF                      ? 3
        : lead >= 0xF0 && lead <= 0xF4                      ? 4
                                                            : 0;
    if (length == 0 || bytes.size() < length)
        return 0;
    for (std::size_t index = 1; index < length; ++index) {
        // Each byte after the lead must be a continuation byte of the form 10xxxxxx.
        if ((at(index) & 0xC0) != 0x80)
            return 0;
    }
    // Overlong forms, surrogates and code points past U+10FFFF are not UTF-8.
    if ((lead == 0xE0 && at(1) < 0xA0) || (lead == 0xED && at(1) > 0x9F) || (lead == 0xF0 && at(1) < 0x90)
        || (lead == 0xF4 && at(1) > 0x8F))
        return 0;
    return length;
}

bool isCarriedByte(const QString& text, qsizetype index)
{
    const char16_t c = text[index].unicode();
    // A byte below 0x80 always forms a sequence of its own, so only bytes 0x80 to 0xFF are
    // carried, as U+DC80 to U+DCFF. A low surrogate after a high one is half of a real pair.
    return c >= 0xDC80 && c <= 0xDCFF && (index == 0 || !text[index - 1].isHighSurrogate());
}

} // namespace

QString argumentText(std::string_view bytes)
{
    QString text;
    std::size_t run = 0;
    std::size_t at = 0;
    while (at < bytes.size()) {
        if (const std::size_t length = sequenceLength(bytes.substr(at))) {
            at += length;
            continue;
        }
        text += QString::fromUtf8(bytes.data() + run, qsizetype(at - run));
        // A lone 0xE9 byte becomes U+DCE9. `run` then marks where the next stretch of valid bytes
        // starts, so each stretch is decoded in one call.
        text += QChar(char16_t(0xDC00 + static_cast<unsigned char>(bytes[at])));
        run = ++at;
    }
    return text + QString::fromUtf8(bytes.data() + run, qsizetype(bytes.size() - run));
}

std::string argumentBytes(const QString& text)
{
    std::string bytes;
    qsizetype run = 0;
    for (qsizetype index = 0; index < text.size(); ++index) {
        if (!isCarriedByte(text, index))
            continue;
        bytes += text.mid(run, index - run).toStdString();
        bytes += char(text[index].unicode() - 0xDC00);
        run = index + 1;
    }
    return bytes + text.mid(run).toStdString();
}
