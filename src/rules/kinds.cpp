#include "rules/kinds.h"

#include <algorithm>
#include <bit>
#include <cstring>
#include <stdexcept>
#include <string>
#include "board/registry.h"

namespace orb {

namespace {

using detail::kKindRules;

// The tables of the checks hold every step up to ball::kMaxReach.
static_assert(std::ranges::all_of(kKindRules, [](const KindRules& k) {
    return std::ranges::all_of(k.atoms(), [](const MoveAtom& m) { return m.reach <= ball::kMaxReach; });
}));

KeyReading search(std::string_view key) {
    KeyReading r;
    for (const KindRules& k : kKindRules) {
        if (key.find(k.word) == std::string_view::npos) continue;
        if (!r.kind) r.kind = &k;
        r.kindWords |= static_cast<uint16_t>(1u << static_cast<int>(k.kind));
    }
    for (Side s : kSides)
        if (key.find(sideWord(s)) != std::string_view::npos) r.sideWords |= static_cast<uint8_t>(1u << static_cast<int>(s));
    return r;
}

// A text of at most 16 characters as its first and last eight (which
// overlap or repeat when shorter) and its length: equal texts and only they
// pack alike.
struct Packed {
    uint64_t head = 0, tail = 0;
    size_t size = 0;
    friend bool operator==(const Packed&, const Packed&) = default;
};

constexpr size_t kLongestKnown = 16;

Packed pack(std::string_view text) {
    Packed p;
    p.size = text.size();
    if (text.size() >= 8) {  // every key of the game: two loads
        std::memcpy(&p.head, text.data(), 8);
        std::memcpy(&p.tail, text.data() + text.size() - 8, 8);
        return p;
    }
    std::memcpy(&p.head, text.data(), text.size());
    p.tail = p.head;
    return p;
}

// The readings of the piece keys and object names of every controller, by
// hash; open addressing over a table at most half full.
class KnownKeys {
public:
    KnownKeys() {
        for (const Profile* const* p = allProfiles(); p != allProfiles() + kProfileCount; ++p)
            for (const PieceId& id : scenePieces(**p))
                for (const std::string& text : {pieceKey(**p, id), objectName(**p, id)}) add(text);
    }

    const KeyReading* find(std::string_view key) const {
        if (key.empty() || key.size() > kLongestKnown) return nullptr;
        const Packed p = pack(key);
        for (size_t i = hash(p);; i = (i + 1) & kMask) {
            const Slot& s = slots_[i];
            if (s.text.size == 0) return nullptr;  // no key of the game is empty
            if (s.text == p) return &s.reading;
        }
    }

private:
    static constexpr size_t kSize = 1024, kMask = kSize - 1;

    struct Slot {
        Packed text;
        KeyReading reading;
    };

    static size_t hash(const Packed& p) {
        // Keys differ mostly in their last letters, the top bits of `tail`.
        uint64_t h = p.head * 0x9E3779B97F4A7C15ull + std::rotl(p.tail, 24) + p.size;
        h = (h ^ (h >> 31)) * 0xC2B2AE3D27D4EB4Full;
        return static_cast<size_t>(h >> 54) & kMask;
    }

    void add(const std::string& text) {
        if (text.empty() || text.size() > kLongestKnown) throw std::logic_error("no key table row for " + text);
        if (find(text)) return;
        const Packed p = pack(text);
        size_t i = hash(p);
        while (slots_[i].text.size != 0) i = (i + 1) & kMask;
        slots_[i] = {p, search(text)};
        if (2 * ++count_ > kSize) throw std::logic_error("key table too small");
    }

    std::array<Slot, kSize> slots_{};
    size_t count_ = 0;
};

}  // namespace

namespace {
// Built before main from constant tables; read with no guard on every check.
const KnownKeys kKnownKeys;
}  // namespace

KeyReading readKey(std::string_view key) {
    if (const KeyReading* r = kKnownKeys.find(key)) return *r;
    return search(key);
}

}  // namespace orb
