#include "play/turn.h"

#include "engine/scene.h"

namespace orb {

namespace {
void hide(Object* o) {
    if (o) o->setActive(false);
}
}  // namespace

void setTeam(Controller& c) {
    if (c.profile.offline()) {
        c.whoami = 1;
        hide(c.YOUBLACK);
        c.teamset = 1;
        return;
    }
    c.whoami = c.opponent;
    // The host plays the side the client was not given.
    if (c.isHost && (c.opponent == 1 || c.opponent == 2)) {
        if (c.opponent == 2) {
            c.whoami = 1;
            hide(c.YOUBLACK);
        } else {
            c.whoami = 2;
            hide(c.YOUWHITE);
        }
        c.teamset = 1;
        return;
    }
    if (c.whoami == 1) hide(c.YOUBLACK);
    if (c.whoami == 2) hide(c.YOUWHITE);
    c.teamset = 1;
}

void closeShit(Controller& c) {
    hide(c.gameover2);
    hide(c.gameover3);
}

}  // namespace orb
