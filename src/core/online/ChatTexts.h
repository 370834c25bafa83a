#pragma once

#include <string>
#include <string_view>
#include <vector>

// The two texts that players pass to each other through the clipboard and the game's chat.

// Whether a received script text names one of the listed scripts: character for character,
// case and blanks included, so a name copied with a trailing blank or line end is refused.
bool isListedScript(std::string_view text, const std::vector<std::string>& scripts);

// Whether a received text (UTF-8) has the form of an AI combination text: exactly eight
// characters, not ending in "TXT" in any case, so a short script name is never taken for one, and
// without control characters, which the box could not show.
bool looksLikeAiCombination(std::string_view text);
