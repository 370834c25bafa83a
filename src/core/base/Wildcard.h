#pragma once

#include <QStringList>

#include <string>
#include <string_view>
#include <vector>

// A list of ";"-separated wildcard patterns ("*" any run of characters, "?" any one character),
// matched without regard to letter case; read once, for matching many names. An empty list
// matches every name.
class WildcardPatterns {
public:
    explicit WildcardPatterns(std::string_view patterns);
    bool matches(std::string_view name) const;

private:
    bool everyName_;
    QStringList folded_;
    std::vector<std::string> asciiFolded_; // the same, when every pattern is ASCII
};
