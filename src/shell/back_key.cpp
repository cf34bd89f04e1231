/*
 * On a press of Escape or the pad button, gathers the panels now showing, each with the value that
 * orders its opening and a closure that shuts it, then runs the closure with the highest value.
 * The closures hold plain pointers looked up during this same call, so none outlives the press.
 */
#include "shell/back_key.h"

#include <functional>

#include "engine/engine.h"
#include "shell/menu.h"

namespace orb {

namespace {

bool shown(const Object* o) { return o && o->activeInHierarchy(); }

uint64_t openedAt(const Object& o) { return o.ui ? o.ui->opened : 0; }

}  // namespace

void CloseOnBack::update() {
    Input& in = engine().input();
    if (!in.keyWentDown("escape") && !in.padWentDown("Xbuttonb")) return;
    // What is open, and how it closes; the one opened last closes.
    struct Open {
        uint64_t opened = 0;
        std::function<void()> close;
    };
    Open top;
    // The first candidate is taken even when its value is 0; after it only a strictly higher one
    // wins. With 5, 9 and 9 in turn, the second is closed.
    auto consider = [&top](uint64_t opened, std::function<void()> close) {
        if (!top.close || opened > top.opened) top = {opened, std::move(close)};
    };
    GamesService& games = engine().games();
    if (const uint64_t opened = engine().screenOpened()) consider(opened, [&games] { games.closeOverlay(); });
    if (MenuLogic* menu = menuLogicOn(engine().find("MENULOGIC"))) {
        if (shown(menu->Sure)) consider(openedAt(*menu->Sure), [menu] { menu->call("closeSure"); });
        if (shown(menu->Menu)) consider(openedAt(*menu->Menu), [menu] { menu->switchMenu(); });
    }
    Scene* scene = engine().scene();
    if (Object* help = scene ? scene->find("infoScreen") : nullptr; shown(help))
        if (Object* game = scene->find("GameController"))
            consider(openedAt(*help), [game] {
                for (Behaviour* b : game->behaviours())
                    if (b->call("InfobuttonOff")) return;
            });
    if (top.close) top.close();
}

}  // namespace orb
