#include "core/aircraft/AiCombination.h"

#include <algorithm>

// Splits an eight-digit AI combination text into its four two-digit pairs in order, keeping
// leading zeros: "03120029" gives "03", "12", "00", "29".
std::optional<std::array<std::string, 4>> parseAiCombination(std::string_view text)
{
    const auto isDigit = [](char c) { return c >= '0' && c <= '9'; };
    if (text.size() != 8 || !std::ranges::all_of(text, isDigit))
        return std::nullopt;
    std::array<std::string, 4> pairs;
    for (std::size_t pair = 0; pair < pairs.size(); ++pair)
        pairs[pair] = std::string(text.substr(2 * pair, 2));
    return pairs;
}
