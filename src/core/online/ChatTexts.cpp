/*
 * Recognises the two texts players exchange: a script name only when it matches a list entry
 * exactly, and an AI combination text by its length and content alone.
 */
#include "core/online/ChatTexts.h"

#include "core/base/GamePath.h"

#include <algorithm>

namespace {

std::size_t characterCount(std::string_view utf8)
{
    return std::size_t(std::ranges::count_if(utf8, [](char byte) {
        // Counts every byte that is not a UTF-8 continuation byte, that is, one per character; "é"
        // takes two bytes and counts once.
        return (static_cast<unsigned char>(byte) & 0xC0) != 0x80;
    }));
}

bool endsInTxt(std::string_view text)
{
    return text.size() >= 3 && equalIgnoringAsciiCase(text.substr(text.size() - 3), "TXT");
}

} // namespace

bool isListedScript(std::string_view text, const std::vector<std::string>& scripts)
{
    return !text.empty() && std::ranges::find(scripts, text) != scripts.end();
}

bool looksLikeAiCombination(std::string_view text)
{
    return characterCount(text) == 8 && !endsInTxt(text) && !hasControlCharacters(text);
}
