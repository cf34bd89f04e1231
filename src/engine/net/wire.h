#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include <glm/vec3.hpp>

namespace orb {

// The value encodings of the multiplayer layer. Every number of more than one
// byte is little-endian.
//
// Packed integer: an unsigned 32-bit value in one to five bytes
//   0 .. 240             v
//   241 .. 2287          241 + (v - 240) / 256, (v - 240) % 256
//   2288 .. 67823        249, (v - 2288) / 256, (v - 2288) % 256
//   67824 .. 16777215    250, v in three bytes
//   16777216 and above   251, v in four bytes
// A signed value travels as its two's-complement pattern, so a negative one
// takes five bytes.
// Text: a 16-bit count of UTF-8 bytes, then the bytes; the count stays below 32768.
// Vector: three 32-bit IEEE-754 floats x, y, z.  Flag: one byte, 1 true, 0 false.

inline constexpr size_t kMaxTextBytes = 32767;

class NetWriter {
public:
    void u16(uint16_t v);
    void packed(uint32_t v);
    void packedInt(int32_t v) { packed(static_cast<uint32_t>(v)); }
    // A missing text is written as the count 0. A text of 32768 bytes or more
    // is refused: nothing is written and the writer is marked failed.
    void text(std::optional<std::string_view> t);
    void vector(const glm::vec3& v);
    void flag(bool v) { bytes_.push_back(v ? 1 : 0); }

    // Overwrites two bytes already written (the frame length).
    void patchU16(size_t at, uint16_t v);

    const std::vector<uint8_t>& bytes() const { return bytes_; }
    size_t size() const { return bytes_.size(); }
    // False once anything was refused; such a message must not be sent.
    bool ok() const { return ok_; }

private:
    std::vector<uint8_t> bytes_;
    bool ok_ = true;
};

// Reads the encodings back. A read past the end, or a text count of 32768 or
// more, marks the reader failed; from then on every read gives zero or empty,
// so a caller reads all its values and tests ok() once.
class NetReader {
public:
    explicit NetReader(std::span<const uint8_t> bytes) : bytes_(bytes) {}

    uint16_t u16();
    uint32_t packed();
    int32_t packedInt() { return static_cast<int32_t>(packed()); }
    std::string text();
    glm::vec3 vector();
    // 1 is true, every other byte false.
    bool flag();

    bool ok() const { return ok_; }
    size_t remaining() const { return ok_ ? bytes_.size() - at_ : 0; }
    bool atEnd() const { return ok_ && at_ == bytes_.size(); }
    void fail() { ok_ = false; }

private:
    bool take(size_t n, const uint8_t*& out);
    std::span<const uint8_t> bytes_;
    size_t at_ = 0;
    bool ok_ = true;
};

}  // namespace orb
