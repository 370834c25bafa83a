#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>

// The AI combination text that players pass to each other: the two-digit plane indexes of the
// Allied fighter, Axis fighter, Allied bomber and Axis bomber, joined ("03120029").

// The four pairs as they stand ("05" stays "05"); nothing unless the text is exactly eight
// decimal digits.
std::optional<std::array<std::string, 4>> parseAiCombination(std::string_view text);
