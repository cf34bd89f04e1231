#include "rules/kinds.h"

#include <algorithm>
#include <bit>
#include <cstring>
#include <stdexcept>
#include <string>
#include "board/registry.h"

namespace orb {

namespace {

using ball::Atom;
constexpr MoveAtom kNone{Atom::Orthogonal, 0, Modality::Any};

constexpr MoveAtom any(Atom a, int reach) { return {a, reach, Modality::Any}; }

// The genie holds the words of two validator blocks ("genie" follows "ninja"
// and comes before "ghost"); as one kind it moves as both, straight and
// diagonally.
constexpr std::array<KindRules, 12> kKindRules{{
    {Kind::Pawn, "pawn", {{{Atom::Orthogonal, 1, Modality::Quiet}, {Atom::Diagonal, 1, Modality::Capture}}}, 2,
     PathRule::Free, CaptureList::SideSlots, false, Ends::Always},
    {Kind::Delegate, "delegate", {{{Atom::Diagonal, 1, Modality::Quiet}, {Atom::Orthogonal, 1, Modality::Capture}}},
     2, PathRule::Free, CaptureList::BoardPieces, false, Ends::Always},
    {Kind::Rook, "rook", {{any(Atom::Orthogonal, 7), kNone}}, 1, PathRule::Clear, CaptureList::None, true,
     Ends::WhenPoleRefused},
    {Kind::Bishop, "bishop", {{any(Atom::Diagonal, 7), kNone}}, 1, PathRule::Clear, CaptureList::None, false,
     Ends::Always},
    {Kind::Matador, "matador", {{any(Atom::Orthogonal, 2), any(Atom::Diagonal, 2)}}, 2, PathRule::Clear,
     CaptureList::None, false, Ends::WhenValidOffStraightPole},
    {Kind::Ninja, "ninja", {{any(Atom::Diagonal, 4), kNone}}, 1, PathRule::PassOver, CaptureList::None, true,
     Ends::WhenPoleRefused},
    {Kind::Genie, "genie", {{any(Atom::Diagonal, 4), any(Atom::Orthogonal, 4)}}, 2, PathRule::PassOver,
     CaptureList::None, true, Ends::WhenPoleRefused},
    {Kind::Knight, "knight", {{any(Atom::Knight, 1), kNone}}, 1, PathRule::Free, CaptureList::None, false,
     Ends::WhenValid},
    {Kind::Jester, "jester", {{any(Atom::Camel, 1), kNone}}, 1, PathRule::Free, CaptureList::None, false,
     Ends::WhenValidOverPole},
    // The queen's block runs on to the end in the online Classic controller.
    {Kind::Queen, "queen", {{any(Atom::Orthogonal, 7), any(Atom::Diagonal, 7)}}, 2, PathRule::Clear,
     CaptureList::None, false, Ends::Never},
    {Kind::King, "king", {{any(Atom::Orthogonal, 1), any(Atom::Diagonal, 1)}}, 2, PathRule::Free,
     CaptureList::None, false, Ends::WhenValidOffPole},
    {Kind::Ghost, "ghost", {{any(Atom::Orthogonal, 4), kNone}}, 1, PathRule::PassOver, CaptureList::None, true,
     Ends::WhenPoleRefused},
}};

// The tables of the checks hold every step up to ball::kMaxReach.
static_assert(std::ranges::all_of(kKindRules, [](const KindRules& k) {
    return std::ranges::all_of(k.atoms(), [](const MoveAtom& m) { return m.reach <= ball::kMaxReach; });
}));

constexpr auto kRowOfKind = [] {
    std::array<size_t, kKindCount> out{};
    for (size_t i = 0; i < kKindRules.size(); ++i) out[static_cast<size_t>(kKindRules[i].kind)] = i;
    return out;
}();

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

std::span<const KindRules> kindTable() { return kKindRules; }

const KindRules& kindRules(Kind kind) { return kKindRules[kRowOfKind[static_cast<size_t>(kind)]]; }

namespace {
// Built before main from constant tables; read with no guard on every check.
const KnownKeys kKnownKeys;
}  // namespace

KeyReading readKey(std::string_view key) {
    if (const KeyReading* r = kKnownKeys.find(key)) return *r;
    return search(key);
}

}  // namespace orb
