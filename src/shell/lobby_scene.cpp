#include "shell/lobby_scene.h"

#include <string>

#include "engine/engine.h"
#include "engine/net/network.h"
#include "online/lobby.h"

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

UiElement element(K kind, const std::string& text, glm::vec4 rect, float textScale, Color color, Color background) {
    UiElement ui;
    ui.kind = kind;
    ui.text = text;
    ui.rect = rect;
    ui.textScale = textScale;
    ui.color = color;
    ui.background = background;
    return ui;
}

void buildLobby(Scene& scene, const Profile& game) {
    auto& lobby = scene.addBehaviour<online::Lobby>(scene.create("LobbyController"), game);
    auto make = [&scene](const std::string& name, UiElement ui, Object* parent = nullptr) -> Object& {
        Object& o = scene.create(name, parent);
        o.ui = std::move(ui);
        return o;
    };
    const Color white{1, 1, 1, 1}, none{0, 0, 0, 0};
    make("lobbyTitle", element(K::Label, game.classic() ? "Online Classic" : "Online Infinity",
                               {0.2f, 0.08f, 0.6f, 0.1f}, 3.0f, white, none));
    Object& form = make("lobbyForm", element(K::Panel, "", {0.08f, 0.25f, 0.84f, 0.46f}, 1.0f, white,
                                             {0.08f, 0.09f, 0.13f, 0.9f}));
    for (const Element& e : kForm) {
        const Color fill = e.kind == K::Field    ? Color{0.18f, 0.2f, 0.26f, 1.0f}
                           : e.kind == K::Button ? Color{0.15f, 0.35f, 0.6f, 0.95f}
                                                 : none;
        UiElement ui = element(e.kind, e.text, e.rect, e.textScale, white, fill);
        if (e.action) ui.onClick = [&lobby, action = std::string(e.action)] { lobby.call(action); };
        make(e.name, ui, &form);
    }
    make("lobbyStatus", element(K::Label, "", {0.05f, 0.78f, 0.9f, 0.07f}, 1.6f, {1.0f, 0.9f, 0.4f, 1.0f}, none));
}

}  // namespace

void registerLobbyScenes(Engine& engine) {
    for (const Profile* p : {&profiles::gamestart, &profiles::infinityOnline})
        engine.registerScene(online::lobbySceneOf(*p), [p](Scene& scene) { buildLobby(scene, *p); });
}

}  // namespace orb
