/*
 * Turns values into bytes for a network message and back. The writer appends to one growing
 * buffer, while the reader moves a cursor over a borrowed span, each read claiming its bytes
 * through take(). Values carry no type tags, so reads must follow the order of the writes. Shifts
 * build the multi-byte values, which keeps the format independent of the machine's byte order.
 */
#include "engine/net/wire.h"

#include <bit>

namespace orb {

void NetWriter::u16(uint16_t v) {
    bytes_.push_back(static_cast<uint8_t>(v & 0xFF));
    bytes_.push_back(static_cast<uint8_t>(v >> 8));
}

void NetWriter::packed(uint32_t v) {
    auto put = [this](uint32_t b) { bytes_.push_back(static_cast<uint8_t>(b)); };
    if (v <= 240) {
        put(v);
    } else if (v <= 2287) {
        // 1000 leaves 760 after the offset, giving bytes 243 and 248; the reader restores 240 +
        // 256 * 2 + 248. The top value 2287 gives 248 and 255, so 249 stays free as a marker.
        put(241 + (v - 240) / 256);
        put((v - 240) % 256);
    } else if (v <= 67823) {
        put(249);
        // High byte first here, unlike the three- and four-byte forms below; the reader must
        // match.
        put((v - 2288) / 256);
        put((v - 2288) % 256);
    } else if (v <= 16777215) {
        put(250);
        for (int i = 0; i < 3; ++i) put((v >> (8 * i)) & 0xFF);
    } else {
        put(251);
        for (int i = 0; i < 4; ++i) put((v >> (8 * i)) & 0xFF);
    }
}

void NetWriter::text(std::optional<std::string_view> t) {
    const std::string_view s = t.value_or(std::string_view{});
    if (s.size() > kMaxTextBytes) {
        ok_ = false;
        return;
    }
    u16(static_cast<uint16_t>(s.size()));
    bytes_.insert(bytes_.end(), s.begin(), s.end());
}

void NetWriter::vector(const glm::vec3& v) {
    for (float f : {v.x, v.y, v.z}) {
        const uint32_t bits = std::bit_cast<uint32_t>(f);
        for (int i = 0; i < 4; ++i) bytes_.push_back(static_cast<uint8_t>((bits >> (8 * i)) & 0xFF));
    }
}

void NetWriter::patchU16(size_t at, uint16_t v) {
    // A position without two written bytes is ignored, and ok() does not change.
    if (at + 2 > bytes_.size()) return;
    bytes_[at] = static_cast<uint8_t>(v & 0xFF);
    bytes_[at + 1] = static_cast<uint8_t>(v >> 8);
}

bool NetReader::take(size_t n, const uint8_t*& out) {
    // at_ never passes the end, so the subtraction cannot wrap, whereas at_ + n could for a huge
    // n.
    if (!ok_ || bytes_.size() - at_ < n) {
        ok_ = false;
        return false;
    }
    out = bytes_.data() + at_;
    at_ += n;
    return true;
}

uint16_t NetReader::u16() {
    const uint8_t* p = nullptr;
    if (!take(2, p)) return 0;
    return static_cast<uint16_t>(p[0] | (p[1] << 8));
}

uint32_t NetReader::packed() {
    const uint8_t* p = nullptr;
    if (!take(1, p)) return 0;
    const uint32_t b0 = p[0];
    if (b0 < 241) return b0;
    if (b0 <= 248) {
        if (!take(1, p)) return 0;
        return 240 + 256 * (b0 - 241) + p[0];
    }
    if (b0 == 249) {
        if (!take(2, p)) return 0;
        return 2288 + 256 * static_cast<uint32_t>(p[0]) + p[1];
    }
    // Leading bytes 252 to 255 also land here and are read like 251.
    const size_t n = b0 == 250 ? 3 : 4;
    if (!take(n, p)) return 0;
    uint32_t v = 0;
    for (size_t i = 0; i < n; ++i) v |= static_cast<uint32_t>(p[i]) << (8 * i);
    return v;
}

std::string NetReader::text() {
    const uint16_t count = u16();
    if (!ok_) return {};
    if (count > kMaxTextBytes) {
        ok_ = false;
        return {};
    }
    const uint8_t* p = nullptr;
    if (!take(count, p)) return {};
    return std::string(reinterpret_cast<const char*>(p), count);
}

glm::vec3 NetReader::vector() {
    const uint8_t* p = nullptr;
    // Claims all three floats at once, so a short buffer never yields a partly read vector.
    if (!take(12, p)) return glm::vec3(0.0f);
    float f[3];
    for (int k = 0; k < 3; ++k) {
        uint32_t bits = 0;
        for (int i = 0; i < 4; ++i) bits |= static_cast<uint32_t>(p[4 * k + i]) << (8 * i);
        f[k] = std::bit_cast<float>(bits);
    }
    return {f[0], f[1], f[2]};
}

bool NetReader::flag() {
    const uint8_t* p = nullptr;
    if (!take(1, p)) return false;
    return p[0] == 1;
}

}  // namespace orb
