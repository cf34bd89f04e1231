#pragma once

#include <stdexcept>
#include <string>

#include "engine/engine.h"
#include "shell/game_scene.h"
#include "shell/menu.h"
#include "shell/menu_scene.h"

namespace orb::test {

// The menu scene run headless, with the six game scenes registered and the
// link addresses given.
class Menu {
public:
    explicit Menu(LinkSettings links = {}, const char* first = kMenuOpeningScene)
        : engine_(EngineOptions{1, true, false, {}}) {
        registerGameScenes(engine_);
        registerShellScenes(engine_, links);
        engine_.loadScene(first);
    }

    Engine& engine() { return engine_; }
    MenuLogic& menu() {
        MenuLogic* menu = menuLogicOn(engine_.find("MENULOGIC"));
        if (!menu) throw std::runtime_error("no menu");
        return *menu;
    }
    Object& object(const std::string& name) {
        Object* o = engine_.find(name);
        if (!o) throw std::runtime_error("no object " + name);
        return *o;
    }
    bool shown(const std::string& name) { return object(name).activeSelf(); }
    // A tap on an on-screen button, as the driver's press: down for a frame,
    // then the click and the release, then a frame.
    void press(const std::string& name) {
        UiElement ui = *object(name).ui;
        if (ui.onPress) ui.onPress();
        frames(1);
        if (ui.onClick) ui.onClick();
        if (ui.onRelease) ui.onRelease();
        frames(1);
    }
    void call(const std::string& operation) { menu().call(operation); }
    void frames(int n) {
        for (int i = 0; i < n; ++i) engine_.frame(1.0 / 60.0);
    }
    std::string sceneName() { return engine_.scene() ? engine_.scene()->name() : ""; }

private:
    Engine engine_;
};

}  // namespace orb::test
