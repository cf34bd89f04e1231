#include "shell/back_key.h"

#include "engine/engine.h"
#include "shell/menu.h"

namespace orb {

namespace {

bool shown(const Object* o) { return o && o->activeInHierarchy(); }

}  // namespace

void CloseOnBack::update() {
    Input& in = engine().input();
    if (!in.keyWentDown("escape") && !in.padWentDown("Xbuttonb")) return;
    GamesService& games = engine().games();
    if (games.overlayVisible()) {
        games.closeOverlay();
        return;
    }
    MenuLogic* menu = menuLogicOn(engine().find("MENULOGIC"));
    if (menu && shown(menu->Sure)) {
        menu->call("closeSure");
        return;
    }
    if (menu && shown(menu->Menu)) {
        menu->switchMenu();
        return;
    }
    Scene* scene = engine().scene();
    if (!scene || !shown(scene->find("infoScreen"))) return;
    if (Object* game = scene->find("GameController"))
        for (Behaviour* b : game->behaviours())
            if (b->call("InfobuttonOff")) return;
}

}  // namespace orb
