#include "board/registry.h"

namespace orb {

namespace {

int slotLength(Kind k) {
    switch (k) {
        case Kind::Queen: return 15;
        case Kind::Pawn: return 15;
        case Kind::Rook: return 5;
        case Kind::Bishop:
        case Kind::Knight:
        case Kind::Ghost:
        case Kind::Ninja:
        case Kind::Jester:
        case Kind::Matador: return 4;
        case Kind::King: return 1;
        case Kind::Delegate:
        case Kind::Genie: return 10;
    }
    return 0;
}

}  // namespace

Registry::Registry(const Profile& profile) : profile_(profile) {
    for (Side s : kSides)
        for (Kind k : kKinds) list(s, k).resize(static_cast<size_t>(slotLength(k)));
}

Entry* Registry::at(const PieceId& id) {
    auto& l = list(id.side, id.kind);
    if (id.n < 0 || id.n >= static_cast<int>(l.size()) || !l[static_cast<size_t>(id.n)]) return nullptr;
    return &*l[static_cast<size_t>(id.n)];
}

const Entry* Registry::at(const PieceId& id) const { return const_cast<Registry*>(this)->at(id); }

Entry& Registry::create(const PieceId& id, const Entry& value) {
    auto& slot = list(id.side, id.kind).at(static_cast<size_t>(id.n));
    slot = value;
    return *slot;
}

std::vector<PieceId> Registry::declared() const {
    std::vector<PieceId> out;
    auto add = [&](Side s, Kind k, int from, int to) {
        for (int n = from; n <= to; ++n)
            if (at(PieceId{s, k, n})) out.push_back({s, k, n});
    };
    if (profile_.ownNumbering) {
        // One field per piece: promoted queens (white, black), genies (black,
        // white), then each side's pieces.
        for (Side s : kSides) add(s, Kind::Queen, 1, 14);
        add(Side::Black, Kind::Genie, 1, 9);
        add(Side::White, Kind::Genie, 1, 9);
        for (Side s : kSides) {
            for (Kind k : {Kind::Pawn, Kind::Delegate, Kind::Rook, Kind::Bishop, Kind::Knight})
                add(s, k, 1, slotCount(s, k) - 1);
            for (Kind k : {Kind::Ghost, Kind::Ninja, Kind::Jester, Kind::Matador}) add(s, k, 1, 1);
            add(s, Kind::Queen, 0, 0);
            add(s, Kind::King, 0, 0);
        }
        return out;
    }
    for (Side s : kSides)
        for (Kind k : kKinds) add(s, k, 0, slotCount(s, k) - 1);
    return out;
}

std::optional<PieceId> Registry::identify(const Entry* e) const {
    for (Side s : kSides)
        for (Kind k : kKinds)
            for (int n = 0; n < slotCount(s, k); ++n)
                if (at(PieceId{s, k, n}) == e) return PieceId{s, k, n};
    return std::nullopt;
}

std::string objectName(const Profile& p, const PieceId& id) {
    std::string name = std::string(sideWord(id.side)) + "_" + std::string(kindWord(id.kind));
    if (id.kind == Kind::King) return name;
    if (id.kind == Kind::Queen && id.n == 0 && p.ownNumbering) return name;
    return name + std::to_string(id.n);
}

std::string pieceKey(const Profile& p, const PieceId& id) {
    std::string name = objectName(p, id);
    std::erase(name, '_');
    return name;
}

std::string pivotName(const Profile& p, const PieceId& id) { return "bone_" + objectName(p, id); }

std::vector<PieceId> scenePieces(const Profile& p) {
    std::vector<PieceId> out;
    for (Side s : kSides) {
        auto add = [&](Kind k, int from, int to) {
            for (int n = from; n <= to; ++n) out.push_back({s, k, n});
        };
        add(Kind::Pawn, 1, 14);
        add(Kind::Rook, 1, 4);
        add(Kind::Bishop, 1, 3);
        add(Kind::Knight, 1, 3);
        add(Kind::Queen, 0, 14);
        add(Kind::King, 0, 0);
        if (p.infinity()) {
            add(Kind::Delegate, 1, 9);
            add(Kind::Genie, 1, 9);
            for (Kind k : {Kind::Ghost, Kind::Ninja, Kind::Jester, Kind::Matador}) add(k, 1, 1);
        }
    }
    return out;
}

}  // namespace orb
