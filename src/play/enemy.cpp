#include "play/enemy.h"

#include "board/lookup.h"

namespace orb {

bool setEnemy(Controller& c) {
    bool ended = false, found = false;
    for (const PieceId& id : walkChain(c.profile, Chain::Enemy, c.selected2, &ended))
        if (const Entry* e = c.registry.at(id)) {
            c.tryPositionX = e->row();
            c.tryPositionY = e->col();
            found = true;
        }
    if (c.profile.online() && !ended) c.logInfo("enemy set");
    return found;
}

}  // namespace orb
