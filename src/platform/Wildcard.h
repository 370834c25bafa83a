#pragma once

#include <string_view>

// Whether a file name matches one of the ";"-separated wildcard patterns ("*" any run of
// characters, "?" any one character), without regard to letter case. An empty pattern list
// matches every name.
bool matchesPatternList(std::string_view name, std::string_view patterns);
