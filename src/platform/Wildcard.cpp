/*
 * Matches file names against ";"-separated wildcard patterns after case-folding both sides with
 * Qt. The patterns are split and folded once in the constructor, so matches only folds the name
 * and tries each pattern in turn.
 */
#include "platform/Wildcard.h"

#include <QString>
#include <QStringList>

#include <algorithm>

namespace {

QString folded(std::string_view text)
{
    // Case folding rather than lower-casing, so more letter forms compare as equal.
    return QString::fromUtf8(text.data(), qsizetype(text.size())).toCaseFolded();
}

// Classic greedy matcher with one backtrack point for the last "*".
bool matchesOne(const QString& name, const QString& pattern)
{
    qsizetype n = 0;
    qsizetype p = 0;
    qsizetype starAt = -1;
    qsizetype starName = 0;
    while (n < name.size()) {
        if (p < pattern.size() && (pattern[p] == u'?' || pattern[p] == name[n])) {
            ++n;
            ++p;
        } else if (p < pattern.size() && pattern[p] == u'*') {
            // The star's place and the name position are remembered; the star first matches
            // nothing.
            starAt = p++;
            starName = n;
        } else if (starAt >= 0) {
            // On a mismatch the last star takes one more character: "a*c" against "abbc" retries
            // the c at name positions 2 and 3 until it matches.
            p = starAt + 1;
            n = ++starName;
        } else {
            return false;
        }
    }
    // Stars left at the end of the pattern match the empty rest of the name.
    while (p < pattern.size() && pattern[p] == u'*')
        ++p;
    return p == pattern.size();
}

} // namespace

WildcardPatterns::WildcardPatterns(std::string_view patterns)
    : everyName_(patterns.empty()), folded_(folded(patterns).split(u';', Qt::SkipEmptyParts))
{
}

bool WildcardPatterns::matches(std::string_view name) const
{
    if (everyName_)
        return true;
    const QString foldedName = folded(name);
    return std::ranges::any_of(folded_, [&](const QString& pattern) { return matchesOne(foldedName, pattern); });
}

bool matchesPatternList(std::string_view name, std::string_view patterns)
{
    return WildcardPatterns(patterns).matches(name);
}
