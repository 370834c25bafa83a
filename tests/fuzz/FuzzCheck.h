#pragma once

#include <cstdio>
#include <cstdlib>
#include <string_view>

// A property every input must keep; a broken one stops the fuzzer with the input saved.
inline void require(bool property, const char* what)
{
    if (!property) {
        std::fprintf(stderr, "property broken: %s\n", what);
        std::abort();
    }
}

inline std::string_view asText(const unsigned char* data, std::size_t size)
{
    return {reinterpret_cast<const char*>(data), size};
}
