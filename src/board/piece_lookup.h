#pragma once

#include <optional>
#include <string_view>

#include "board/lookup.h"
#include "board/pieces.h"
#include "board/position.h"

namespace orb {

// What the name lookup chain finds for a name: the piece, if any, and
// whether the walk ended in an exclusive group (the lookup's line is written
// only when it ran to the end). The one lookup by which every piece name of
// the game is resolved.
struct Lookup {
    std::optional<PieceId> piece;
    bool ended = false;
};
Lookup lookUp(const Position& p, std::string_view name);
// The lookup of a piece's own name, read from the piece: a piece held typed
// (the selection) is never looked up by name again.
inline Lookup lookupOf(const std::optional<PieceId>& piece) {
    return {piece, piece && endsInGroup(Chain::Selection, *piece)};
}
// The piece of the lookup alone, touching nothing.
inline std::optional<PieceId> findPiece(const Position& p, std::string_view name) { return lookUp(p, name).piece; }
// The piece whose object in this game's scene bears exactly that name, as
// findPiece finds it: a name with more around it, or of a piece the scene
// does not hold, names none (the names that come from the other device).
std::optional<PieceId> pieceNamed(const Position& p, std::string_view name);
// The declared piece of that key ("whitepawn3"), if any.
std::optional<PieceId> pieceOfKey(const Position& p, std::string_view key);

}  // namespace orb
