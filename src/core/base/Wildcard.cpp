/*
 * Matches names against ';'-separated wildcard patterns with ? and *, ignoring letter case.
 * Patterns are case-folded once through QString; when both the patterns and the name are ASCII,
 * the match runs on bytes, lower-casing the name instead. An empty pattern text matches every
 * name.
 */
#include "core/base/Wildcard.h"

#include <QString>
#include <QStringList>

#include <algorithm>

namespace {

QString folded(std::string_view text)
{
    return QString::fromUtf8(text.data(), qsizetype(text.size())).toCaseFolded();
}

bool isAscii(std::string_view text)
{
    return std::ranges::all_of(text, [](char c) { return static_cast<unsigned char>(c) < 0x80; });
}

char asciiLower(char c)
{
    return c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c;
}

// Classic greedy matcher with one backtrack point for the last "*"; `same` compares a pattern
// character with a name character.
template <typename Text, typename Same>
bool matchesOne(const Text& name, const Text& pattern, Same same)
{
    qsizetype n = 0;
    qsizetype p = 0;
    qsizetype starAt = -1;
    qsizetype starName = 0;
    const auto nameSize = qsizetype(name.size());
    const auto patternSize = qsizetype(pattern.size());
    while (n < nameSize) {
        if (p < patternSize && (pattern[p] == u'?' || same(pattern[p], name[n]))) {
            ++n;
            ++p;
        } else if (p < patternSize && pattern[p] == u'*') {
            starAt = p++;
            starName = n;
        } else if (starAt >= 0) {
            p = starAt + 1;
            n = ++starName;
        } else {
            return false;
        }
    }
    // Trailing stars match an empty rest: "ab*" matches "ab".
    while (p < patternSize && pattern[p] == u'*')
        ++p;
    return p == patternSize;
}

} // namespace

WildcardPatterns::WildcardPatterns(std::string_view patterns)
    : everyName_(patterns.empty()), folded_(folded(patterns).split(u';', Qt::SkipEmptyParts))
{
    // ASCII names are then matched without conversion: for them, folding is lower-casing.
    if (isAscii(patterns)) {
        for (const QString& pattern : folded_)
            asciiFolded_.push_back(pattern.toStdString());
    }
}

bool WildcardPatterns::matches(std::string_view name) const
{
    // Only a wholly empty text matches everything; a text of only ";" leaves no pattern and
    // matches nothing.
    if (everyName_)
        return true;
    // The byte path is open only when the patterns were ASCII; otherwise asciiFolded_ is empty and
    // even ASCII names are folded.
    if (!asciiFolded_.empty() && isAscii(name)) {
        return std::ranges::any_of(asciiFolded_, [&](const std::string& pattern) {
            return matchesOne(name, std::string_view(pattern), [](char p, char n) { return p == asciiLower(n); });
        });
    }
    const QString foldedName = folded(name);
    return std::ranges::any_of(folded_, [&](const QString& pattern) {
        return matchesOne(foldedName, pattern, [](QChar p, QChar n) { return p == n; });
    });
}
