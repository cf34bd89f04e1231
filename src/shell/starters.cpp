/*
 * Small behaviours that mostly bind a named operation in awake for something else to run, and
 * otherwise act by themselves in start or update.
 */
#include "shell/starters.h"

#include "engine/engine.h"
#include "shell/link_settings.h"

namespace orb {

void JustStart::awake() {
    bind("gonnaStartLobby", [this] { engine().requestScene(kMenuOpeningScene); });
}

void PlayerxStarter::update() {
    // The flag is set before the request, so a button held over many frames asks for the scene
    // once; start() clears it.
    if (dont == 0 && engine().input().padHeld("Xbuttona")) {
        dont = 1;
        engine().requestScene(kMenuOpeningScene);
    }
}

LinkSettings LinkSettings::ofBuild() {
    return {build_links::communityForumUrl, build_links::socialGroupUrl, build_links::otherGameStoreUrl,
            build_links::expansionStoreUrl};
}

void ChatLink::awake() {
    const std::pair<const char*, std::string LinkSettings::*> links[] = {
        {"reddit", &LinkSettings::communityForumUrl},
        {"facebook", &LinkSettings::socialGroupUrl},
        {"velmar", &LinkSettings::otherGameStoreUrl},
        {"expansionPack", &LinkSettings::expansionStoreUrl},
    };
    for (const auto& [name, setting] : links)
        bind(name, [this, s = setting] { engine().app().openUrl(links_.*s); });
}

void SoundTest::awake() { mySound = object().sound.get(); }

void SoundTest::start() {
    if (mySound && soundFile) mySound->playOneShot(*soundFile, 0.8f);
}

void MoveLogic::awake() {
    bind("pawn", [this] { engine().log().info("right on"); });
}

}  // namespace orb
