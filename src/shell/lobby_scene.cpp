#include "shell/lobby_scene.h"

#include <string>

#include "engine/engine.h"
#include "engine/net/network.h"
#include "online/lobby.h"
#include "shell/ui_build.h"

namespace orb {

namespace {

struct Element {
    const char* name;
    UiElement::Kind kind;
    const char* text;
    glm::vec4 rect;  // screen fractions: x, y, w, h
    float textScale;
    const char* action = nullptr;  // buttons: the lobby operation they call
};

using K = UiElement::Kind;

// The form: hosting on the left, joining on the right, inside "lobbyForm".
const Element kForm[] = {
    {.name = "hostTitle", .kind = K::Label, .text = "Host a game", .rect = {0.12f, 0.30f, 0.34f, 0.06f}, .textScale = 1.8f},
    {.name = "hostPortLabel", .kind = K::Label, .text = "Port", .rect = {0.12f, 0.40f, 0.10f, 0.06f}, .textScale = 1.4f},
    {.name = "hostPort", .kind = K::Field, .text = "7777", .rect = {0.23f, 0.40f, 0.20f, 0.06f}, .textScale = 1.4f},
    {.name = "hostButton", .kind = K::Button, .text = "Host", .rect = {0.23f, 0.58f, 0.20f, 0.07f}, .textScale = 1.6f,
     .action = "hostGame"},
    {.name = "joinTitle", .kind = K::Label, .text = "Join a game", .rect = {0.54f, 0.30f, 0.34f, 0.06f}, .textScale = 1.8f},
    {.name = "joinAddressLabel", .kind = K::Label, .text = "Address", .rect = {0.54f, 0.40f, 0.10f, 0.06f}, .textScale = 1.4f},
    {.name = "joinAddress", .kind = K::Field, .text = online::Lobby::kDefaultAddress, .rect = {0.65f, 0.40f, 0.20f, 0.06f},
     .textScale = 1.4f},
    {.name = "joinPortLabel", .kind = K::Label, .text = "Port", .rect = {0.54f, 0.48f, 0.10f, 0.06f}, .textScale = 1.4f},
    {.name = "joinPort", .kind = K::Field, .text = "7777", .rect = {0.65f, 0.48f, 0.20f, 0.06f}, .textScale = 1.4f},
    {.name = "joinButton", .kind = K::Button, .text = "Join", .rect = {0.65f, 0.58f, 0.20f, 0.07f}, .textScale = 1.6f,
     .action = "joinGame"},
};

void buildLobby(Scene& scene, const Profile& game) {
    auto& lobby = scene.addBehaviour<online::Lobby>(scene.create("LobbyController"), game);
    ui::label(scene, "lobbyTitle", game.classic() ? "Online Classic" : "Online Infinity", {0.2f, 0.08f, 0.6f, 0.1f},
              ui::kText, 3.0f);
    Object& form = ui::panel(scene, "lobbyForm", {0.08f, 0.25f, 0.84f, 0.46f}, {0.08f, 0.09f, 0.13f, 0.9f});
    for (const Element& e : kForm) {
        if (e.kind == K::Label) ui::label(scene, e.name, e.text, e.rect, ui::kText, e.textScale, &form);
        if (e.kind == K::Field) ui::field(scene, e.name, e.text, e.rect, e.textScale, &form);
        if (e.kind == K::Button) {
            UiElement& b = *ui::button(scene, e.name, e.text, e.rect, ui::call(lobby, e.action), {}, {}, &form).ui;
            b.background = {0.15f, 0.35f, 0.6f, 0.95f};
            b.textScale = e.textScale;
        }
    }
    ui::label(scene, "lobbyStatus", "", {0.05f, 0.78f, 0.9f, 0.07f}, {1.0f, 0.9f, 0.4f, 1.0f}, 1.6f);
}

}  // namespace

void registerLobbyScenes(Engine& engine) {
    for (const Profile* p : {&profiles::gamestart, &profiles::infinityOnline})
        engine.registerScene(online::lobbySceneOf(*p), [p](Scene& scene) { buildLobby(scene, *p); });
}

}  // namespace orb
