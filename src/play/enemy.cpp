/*
 * Aims the tried move at an enemy piece's cell.
 */
#include "play/enemy.h"

namespace orb {

// Without a registry entry, tryPosition stays unchanged.
void setEnemy(const Position& p, MoveUnderTest& m, const PieceId& enemy) {
    if (const Entry* e = p.registry().at(enemy)) m.tryPosition = {e->row(), e->col()};
}

}  // namespace orb
