#include "board/piece_lookup.h"

#include <algorithm>
#include <string>

namespace orb {

Lookup lookUp(const Position& c, std::string_view name) {
    std::string key(name);
    std::erase(key, '_');
    // The last match wins; a match on a slot that holds no entry finds nothing.
    Lookup found;
    for (const PieceId& id : walkChain(c.profile, Chain::Selection, key, &found.ended))
        if (c.registry().at(id)) found.piece = id;
    return found;
}

std::optional<PieceId> pieceNamed(const Position& c, std::string_view name) {
    const std::optional<PieceId> id = findPiece(c, name);
    if (!id || !inScene(c.profile, *id) || objectName(c.profile, *id) != name) return std::nullopt;
    return id;
}

std::optional<PieceId> pieceOfKey(const Position& p, std::string_view key) {
    for (const PieceId& id : p.registry().declared())
        if (pieceKey(p.profile, id) == key) return id;
    return std::nullopt;
}

}  // namespace orb
