#pragma once

#include <string>

#include "engine/behaviour.h"

namespace orb {

class SoundSource;
struct Clip;

// The scene the title screen's starters open: the main menu.
inline constexpr const char* kMenuOpeningScene = "anus";

// The title screen's button: opens the menu scene.
class JustStart : public Behaviour {
public:
    void awake() override;
};

// Opens the menu scene once the gamepad's A button is held; once per start.
class PlayerxStarter : public Behaviour {
public:
    void start() override { dont = 0; }
    void update() override;
    int dont = 0;
};

// The four web addresses of the link buttons, settings of the build; an empty
// one has no button.
struct LinkSettings {
    std::string communityForumUrl, socialGroupUrl, otherGameStoreUrl, expansionStoreUrl;
    // The values this build was configured with.
    static LinkSettings ofBuild();
};

// The link buttons' operations: each opens its address with the system's
// handler for web addresses.
class ChatLink : public Behaviour {
public:
    explicit ChatLink(LinkSettings links) : links_(std::move(links)) {}
    void awake() override;
    const LinkSettings& links() const { return links_; }

private:
    LinkSettings links_;
};

// Plays its clip once when its scene starts.
class SoundTest : public Behaviour {
public:
    explicit SoundTest(const Clip* clip) : soundFile(clip) {}
    void awake() override;
    void start() override;
    const Clip* soundFile;
    SoundSource* mySound = nullptr;
};

// One operation that writes a diagnostic line.
class MoveLogic : public Behaviour {
public:
    void awake() override;
};

}  // namespace orb
