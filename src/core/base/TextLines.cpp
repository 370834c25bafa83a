/*
 * Splits text into lines on CR LF, LF or a lone CR, and joins lines back with CR LF;
 * textFileLines() asks for one line past the limit, so that a file over it can be told apart.
 */
#include "core/base/TextLines.h"

#include "core/base/Problem.h"

#include <algorithm>

std::vector<std::string> splitLines(std::string_view text, std::size_t most)
{
    std::vector<std::string> lines;
    std::size_t start = 0;
    while (start < text.size() && lines.size() < most) {
        const std::size_t end = std::min(text.find_first_of("\r\n", start), text.size());
        lines.emplace_back(text.substr(start, end - start));
        // CR LF is stepped over as one end: "a\r\nb" gives "a", "b", while "a\n\rb" gives "a", "",
        // "b".
        start = text.substr(end).starts_with("\r\n") ? end + 2 : end + 1;
    }
    return lines;
}

std::vector<std::string> textFileLines(std::string_view text)
{
    std::vector<std::string> lines = splitLines(text, mostTextFileLines + 1);
    if (lines.size() > mostTextFileLines)
        throw FormatError("it has more than " + std::to_string(mostTextFileLines)
                          + " lines, far more than any such file holds; it is not used");
    return lines;
}

std::string joinLinesCrLf(const std::vector<std::string>& lines)
{
    std::string text;
    for (const std::string& line : lines) {
        text += line;
        text += "\r\n";
    }
    return text;
}
