#pragma once

#include <array>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "board/cell_bits.h"
#include "board/piece_sets.h"
#include "board/pieces.h"
#include "board/profile.h"

namespace orb {

// The piece registry: per side and kind a list of slots of fixed length, each
// empty or holding one piece entry. Entries are created once at the start of a
// game and written in place afterwards, so a pointer to one stays valid for
// the whole game. The online Classic controller's one field per piece maps
// onto the same slots (its starting queen is queen slot 0).
class Registry {
public:
    explicit Registry(const Profile& profile);
    Registry(const Registry&) = delete;
    Registry& operator=(const Registry&) = delete;

    // The entry of that piece, or null when the slot is empty or out of range.
    Entry* at(const PieceId& id);
    const Entry* at(const PieceId& id) const;
    Entry* at(Side s, Kind k, int n) { return at(PieceId{s, k, n}); }
    const Entry* at(Side s, Kind k, int n) const { return at(PieceId{s, k, n}); }

    // The length of a kind's slot list, the same for every side and profile,
    // and all its slots from 0.
    static constexpr int slotLength(Kind k) {
        switch (k) {
            case Kind::Queen:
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
    static constexpr SlotRange slots(Kind k) { return {k, 0, slotLength(k) - 1}; }
    // Creates the entry of a slot (the start of a game only).
    Entry& create(const PieceId& id, const Entry& value);

    // Every slot of every profile has a fixed number in one array: the
    // number of a piece's slot, or -1 when its number is out of the kind's range.
    static int slotNumber(const PieceId& id);
    static constexpr int kSlotNumbers = 160;
    // Whether the entry of any of the numbered slots stands on the board cell
    // (row, col): the fast path of the checks that look for a piece among a
    // fixed list. An empty slot stands nowhere.
    bool anyOn(std::span<const uint8_t> slots, int row, int col) const;
    // The board cells the entries of the numbered slots stand on.
    CellBits cellsOf(std::span<const uint8_t> slots) const;

    // Every piece that holds an entry, in the controller's declaration order.
    std::vector<PieceId> declared() const;

    // The piece whose entry this is.
    std::optional<PieceId> identify(const Entry* e) const;

private:
    const Profile& profile_;
    // The entries by slot number; a slot never created holds (0, 0, 0).
    std::array<Entry, kSlotNumbers> entries_{};
    std::array<bool, kSlotNumbers> created_{};
};

// Scene names of a piece of this controller.
std::string objectName(const Profile& p, const PieceId& id);  // "white_pawn3", "white_king", "white_queen0"
std::string pieceKey(const Profile& p, const PieceId& id);    // "whitepawn3"
std::string pivotName(const Profile& p, const PieceId& id);   // "bone_white_pawn3"

// Every piece object that a game scene of this controller holds, in a fixed
// order; whether it holds that of a piece.
std::vector<PieceId> scenePieces(const Profile& p);
bool inScene(const Profile& p, const PieceId& id);

}  // namespace orb
