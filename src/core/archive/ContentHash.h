#pragma once

#include <cstdint>
#include <memory>
#include <string_view>

// A fast hash of a file's contents (XXH3, 64 bits), taken while its bytes stream through: it tells
// a changed file from the one an archive brought, not a forged one; what is trusted is sealed.
class ContentHash {
public:
    ContentHash();
    ~ContentHash();
    ContentHash(const ContentHash&) = delete;
    ContentHash& operator=(const ContentHash&) = delete;

    void add(std::string_view bytes);
    std::uint64_t value() const;

private:
    struct State;
    std::unique_ptr<State> state_;
};

std::uint64_t contentHashOf(std::string_view bytes);
