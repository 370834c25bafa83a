/*
 * Keeps an XXH3 64-bit streaming state behind a pointer, so the header needs no xxhash include;
 * add() feeds bytes in order and value() digests what has been fed so far.
 */
#include "core/archive/ContentHash.h"

#define XXH_INLINE_ALL
#include <xxhash.h>

struct ContentHash::State {
    XXH3_state_t xxh;
};

ContentHash::ContentHash() : state_(std::make_unique<State>())
{
    XXH3_64bits_reset(&state_->xxh);
}

ContentHash::~ContentHash() = default;

void ContentHash::add(std::string_view bytes)
{
    XXH3_64bits_update(&state_->xxh, bytes.data(), bytes.size());
}

std::uint64_t ContentHash::value() const
{
    return XXH3_64bits_digest(&state_->xxh);
}

std::uint64_t contentHashOf(std::string_view bytes)
{
    return XXH3_64bits(bytes.data(), bytes.size());
}
