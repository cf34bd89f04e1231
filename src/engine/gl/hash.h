#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>

namespace orb::gl {

// A 64-bit hash fed a word at a time (splitmix64's mixing), for telling
// whether a frame would draw what the last one drew.
struct Hash {
    uint64_t value = 0x9e3779b97f4a7c15ull;

    void word(uint64_t w) {
        uint64_t z = value ^ (w + 0x9e3779b97f4a7c15ull + (value << 6) + (value >> 2));
        z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ull;
        z = (z ^ (z >> 27)) * 0x94d049bb133111ebull;
        value = z ^ (z >> 31);
    }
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
