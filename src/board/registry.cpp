/*
 * Stores the entries of both sides in one flat array and derives the names of their scene objects.
 * A side, kind and number become an index through slotNumber, and at turns that into a pointer
 * only for a slot that create has filled. The array never grows or moves, which keeps those
 * pointers valid. The cell tests skip that lookup and take slot numbers directly.
 */
#include "board/registry.h"

#include <algorithm>
#include <cstring>
#include <stdexcept>

namespace orb {

namespace {

// The first slot number of each kind within a side's run of slots.
constexpr auto kKindStart = [] {
    // Running sums of the slot lengths: queens start at 0, pawns at 15, rooks at 30, and the extra
    // last element is a side's total, 80. Adding a kind or changing a length shifts the numbers
    // after it.
    std::array<int, kKindCount + 1> out{};
    for (size_t k = 0; k < kKindCount; ++k) out[k + 1] = out[k] + Registry::slotLength(kKinds[k]);
    return out;
}();
constexpr int kSideSlots = kKindStart[kKindCount];
static_assert(2 * kSideSlots == Registry::kSlotNumbers);

}  // namespace

Registry::Registry(const Profile& profile) : profile_(profile) {}

int Registry::slotNumber(const PieceId& id) {
    if (id.n < 0 || id.n >= slotLength(id.kind)) return -1;
    // White's slots come first. Black rook 2 is 80 + 30 + 2 = 112.
    return static_cast<int>(id.side) * kSideSlots + kKindStart[static_cast<size_t>(id.kind)] + id.n;
}

Entry* Registry::at(const PieceId& id) {
    int i = slotNumber(id);
    if (i < 0 || !created_[static_cast<size_t>(i)]) return nullptr;
    return &entries_[static_cast<size_t>(i)];
}

const Entry* Registry::at(const PieceId& id) const { return const_cast<Registry*>(this)->at(id); }

Entry& Registry::create(const PieceId& id, const Entry& value) {
    int i = slotNumber(id);
    // Only a number outside the kind's range throws; creating a slot again just overwrites its
    // value.
    if (i < 0) throw std::out_of_range("no registry slot " + std::to_string(id.n) + " of " + std::string(kindWord(id.kind)));
    created_[static_cast<size_t>(i)] = true;
    return entries_[static_cast<size_t>(i)] = value;
}

bool Registry::anyOn(std::span<const uint8_t> slots, int row, int col) const {
    // Empty slots and captured pieces hold 0, 0, so a cell off the board must be turned away
    // before comparing.
    if (!CellBits::onBoard(row, col)) return false;
    // Row and column side by side, compared as one word.
    uint64_t cell;
    const std::array<int32_t, 2> rc{row, col};
    std::memcpy(&cell, rc.data(), sizeof cell);
    for (uint8_t i : slots) {
        uint64_t at;
        // Copies row and column, which lie next to each other after the alive flag, so the flag
        // plays no part in the match. Slot numbers aren't range-checked here.
        std::memcpy(&at, &entries_[i].v[1], sizeof at);
        if (at == cell) return true;
    }
    return false;
}

CellBits Registry::cellsOf(std::span<const uint8_t> slots) const {
    CellBits out;
    for (uint8_t i : slots) out.add(entries_[i].row(), entries_[i].col());
    return out;
}

std::vector<PieceId> Registry::declared() const {
    using namespace sets;
    std::vector<PieceId> out;
    auto add = [&](Side s, const SlotRange& r) {
        for (int n : r)
            if (at(PieceId{s, r.kind, n})) out.push_back({s, r.kind, n});
    };
    if (profile_.ownNumbering) {
        // One field per piece: promoted queens (white, black), genies (black,
        // white), then each side's pieces.
        static constexpr SlotRange kSidePieces[] = {kPawns, kDelegates, kRooks,   kBishops,       kKnights, kGhost,
                                                    kNinja, kJester,    kMatador, kStartingQueen, kKing};
        // The order of these loops is the order of the result: all promoted queens and genies come
        // before any other piece. Slots without an entry are dropped by add.
        for (Side s : kSides) add(s, kPromotedQueens);
        add(Side::Black, kGenies);
        add(Side::White, kGenies);
        for (Side s : kSides)
            for (const SlotRange& r : kSidePieces) add(s, r);
        return out;
    }
    for (Side s : kSides)
        for (Kind k : kKinds) add(s, slots(k));
    return out;
}

std::optional<PieceId> Registry::identify(const Entry* e) const {
    for (Side s : kSides)
        for (Kind k : kKinds)
            for (int n : slots(k))
                if (at(PieceId{s, k, n}) == e) return PieceId{s, k, n};
    return std::nullopt;
}

std::string objectName(const Profile& p, const PieceId& id) {
    std::string name = std::string(sideWord(id.side)) + "_" + std::string(kindWord(id.kind));
    if (id.kind == Kind::King) return name;
    // Queen 0 is "white_queen" under own numbering and "white_queen0" otherwise.
    if (id.kind == Kind::Queen && id.n == 0 && p.ownNumbering) return name;
    return name + std::to_string(id.n);
}

std::string pieceKey(const Profile& p, const PieceId& id) {
    std::string name = objectName(p, id);
    std::erase(name, '_');
    return name;
}

std::string pivotName(const Profile& p, const PieceId& id) { return "bone_" + objectName(p, id); }

namespace {

constexpr SlotRange kBoth[] = {sets::kPawns, sets::kRooks, sets::kBishops, sets::kKnights, sets::kQueens, sets::kKing};
constexpr SlotRange kInfinityOnly[] = {sets::kDelegates, sets::kGenies, sets::kGhost,
                                       sets::kNinja,     sets::kJester, sets::kMatador};

}  // namespace

std::vector<PieceId> scenePieces(const Profile& p) {
    std::vector<PieceId> out;
    for (Side s : kSides) {
        // Promoted queens are listed from the start, whether or not a pawn has promoted. That
        // makes 40 pieces a side, and 62 with Infinity's own kinds.
        appendPieces(out, s, kBoth);
        if (p.infinity()) appendPieces(out, s, kInfinityOnly);
    }
    return out;
}

bool inScene(const Profile& p, const PieceId& id) {
    // Tests the same ranges scenePieces lists, so the two agree; genie 0 is in neither.
    auto holds = [&](std::span<const SlotRange> ranges) {
        return std::ranges::any_of(ranges, [&](const SlotRange& r) { return r.kind == id.kind && r.holds(id.n); });
    };
    return holds(kBoth) || (p.infinity() && holds(kInfinityOnly));
}

}  // namespace orb
