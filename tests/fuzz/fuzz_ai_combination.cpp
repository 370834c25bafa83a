// An AI combination text is taken only when it is eight decimal digits, and its four pairs are
// exactly its characters in order.
#include "FuzzCheck.h"
#include "core/aircraft/AiCombination.h"
#include "core/online/ChatTexts.h"

#include <algorithm>
#include <cctype>

extern "C" int LLVMFuzzerTestOneInput(const unsigned char* data, std::size_t size)
{
    const std::string_view text = asText(data, size);
    const bool digits = text.size() == 8
        && std::ranges::all_of(text, [](char c) { return c >= '0' && c <= '9'; });
    const auto pairs = parseAiCombination(text);
    require(pairs.has_value() == digits, "accepted exactly when eight decimal digits");
    if (pairs) {
        require((*pairs)[0] + (*pairs)[1] + (*pairs)[2] + (*pairs)[3] == text, "the pairs in order");
        require(looksLikeAiCombination(text), "eight digits pass the receiving box");
    }
    if (looksLikeAiCombination(text)) {
        std::string tail(text.substr(text.size() >= 3 ? text.size() - 3 : 0));
        std::ranges::transform(tail, tail.begin(), [](unsigned char c) { return char(std::toupper(c)); });
        require(tail != "TXT", "a script name is never taken for a combination");
    }
    return 0;
}
