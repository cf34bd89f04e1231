#include "play/enemy.h"

namespace orb {

void setEnemy(const Position& p, MoveUnderTest& m, const PieceId& enemy) {
    if (const Entry* e = p.registry.at(enemy)) {
        m.tryPositionX = e->row();
        m.tryPositionY = e->col();
    }
}

}  // namespace orb
