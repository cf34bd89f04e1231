#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>

namespace orb::gl {

// A 64-bit hash fed a word at a time, for telling whether a frame would draw
// what the last one drew: FNV-1a over words. Each step is a bijection of the
// state for a given word and of the word for a given state, so a change of
// one word always changes the hash; it is cheap enough to run every frame.
struct Hash {
    uint64_t value = 0xcbf29ce484222325ull;

    void word(uint64_t w) { value = (value ^ w) * 0x100000001b3ull; }
    void bytes(const void* data, size_t size) {
        const auto* p = static_cast<const unsigned char*>(data);
        for (; size >= 8; p += 8, size -= 8) {
            uint64_t w;
            std::memcpy(&w, p, 8);
            word(w);
        }
        uint64_t tail = 0;
        if (size > 0) std::memcpy(&tail, p, size);
        word(tail ^ (static_cast<uint64_t>(size) << 56));
    }
};

}  // namespace orb::gl
