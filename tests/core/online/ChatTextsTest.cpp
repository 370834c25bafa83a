/*
 * Table-driven checks of two chat-text tests: looksLikeAiCombination takes only texts of exactly
 * eight characters, counted as characters rather than bytes and whatever those characters are, and
 * isListedScript takes only a text equal byte for byte to one name of the given list.
 */
#include "core/online/ChatTexts.h"

#include <gtest/gtest.h>

namespace {

TEST(ChatTexts, AiCombinationIsEightCharactersNotEndingInTxt)
{
    const struct {
        std::string text;
        bool taken;
    } cases[] = {
        {"03120029", true},
        {"0312002", false},
        {"031200291", false},
        {"43Wa.txt", false},
        {"43Wa.TxT", false},
        {"4txt1234", true},
        {"0312 029", true},
        // Characters are counted, not bytes: eight letters with umlauts are eight characters.
        {"\xC3\xA4\xC3\xB6\xC3\xBC" "12345", true},
        {"\xC3\xA4" "1234567", true},
        {"\xC3\xA4" "123456", false},
        {"", false},
    };
    // The text is streamed after a failed expectation so the failing case is named; the empty text
    // is refused like any other wrong length.
    for (const auto& [text, taken] : cases)
        EXPECT_EQ(looksLikeAiCombination(text), taken) << text;
}

TEST(ChatTexts, ScriptTextMustEqualAListedNameExactly)
{
    const std::vector<std::string> scripts{"3Channel.txt", "41Bulge.txt"};
    EXPECT_TRUE(isListedScript("41Bulge.txt", scripts));
    for (const char* text : {"41bulge.txt", "41Bulge.txt ", "41Bulge.txt\r\n", "41Bulge", ""})
        EXPECT_FALSE(isListedScript(text, scripts)) << text;
    EXPECT_FALSE(isListedScript("", {""}));
    EXPECT_FALSE(isListedScript("41Bulge.txt", {}));
}

} // namespace
