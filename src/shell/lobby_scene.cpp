/*
 * Builds the lobby scenes from one table of form elements. The table is walked twice: once when a
 * scene is built, to create each element with an empty rectangle, and again whenever the layout
 * runs, to find each by name and give it its place. A row's name must therefore be the name its
 * object is created under.
 */
#include "shell/lobby_scene.h"

#include <string>

#include "engine/engine.h"
#include "engine/net/network.h"
#include "online/lobby.h"
#include "shell/menu_layout.h"
#include "shell/screen_layout.h"
#include "shell/ui_build.h"

namespace orb {

namespace {

struct Element {
    const char* name;
    UiElement::Kind kind;
    const char* text;
    // A pointer to a member of LobbyPlaces, not a rectangle: the table stays constant while the
    // places are worked out anew for each window.
    glm::vec4 LobbyPlaces::*place;
    float textScale;
    // Stays null for labels and fields; the button branch alone reads it, so a button's row must
    // name an operation.
    const char* action = nullptr;  // buttons: the lobby operation they call
};

using K = UiElement::Kind;
using P = LobbyPlaces;

// The form: hosting and joining, inside "lobbyForm", where lobbyPlaces puts them.
const Element kForm[] = {
    {.name = "hostTitle", .kind = K::Label, .text = "Host a game", .place = &P::hostTitle, .textScale = 1.8f},
    {.name = "hostPortLabel", .kind = K::Label, .text = "Port", .place = &P::hostPortLabel, .textScale = 1.4f},
    {.name = "hostPort", .kind = K::Field, .text = "7777", .place = &P::hostPort, .textScale = 1.4f},
    {.name = "hostButton", .kind = K::Button, .text = "Host", .place = &P::hostButton, .textScale = 1.6f,
     .action = "hostGame"},
    {.name = "joinTitle", .kind = K::Label, .text = "Join a game", .place = &P::joinTitle, .textScale = 1.8f},
    {.name = "joinAddressLabel", .kind = K::Label, .text = "Address", .place = &P::joinAddressLabel, .textScale = 1.4f},
    {.name = "joinAddress", .kind = K::Field, .text = online::Lobby::kDefaultAddress, .place = &P::joinAddress,
     .textScale = 1.4f},
    {.name = "joinPortLabel", .kind = K::Label, .text = "Port", .place = &P::joinPortLabel, .textScale = 1.4f},
    {.name = "joinPort", .kind = K::Field, .text = "7777", .place = &P::joinPort, .textScale = 1.4f},
    {.name = "joinButton", .kind = K::Button, .text = "Join", .place = &P::joinButton, .textScale = 1.6f,
     .action = "joinGame"},
};

void buildLobby(Scene& scene, const Profile& game) {
    // Created before the form because the buttons' calls are made with a reference to it.
    auto& lobby = scene.addBehaviour<online::Lobby>(scene.create("LobbyController"), game);
    ui::label(scene, "lobbyTitle", game.classic() ? "Online Classic" : "Online Infinity", glm::vec4(0.0f), ui::kText,
              3.0f);
    Object& form = ui::panel(scene, "lobbyForm", glm::vec4(0.0f), {0.08f, 0.09f, 0.13f, 0.9f});
    for (const Element& e : kForm) {
        if (e.kind == K::Label) ui::label(scene, e.name, e.text, glm::vec4(0.0f), ui::kText, e.textScale, &form);
        if (e.kind == K::Field) ui::field(scene, e.name, e.text, glm::vec4(0.0f), e.textScale, &form);
        if (e.kind == K::Button) {
            UiElement& b = *ui::button(scene, e.name, e.text, glm::vec4(0.0f), ui::call(lobby, e.action), {}, {}, &form).ui;
            b.background = {0.15f, 0.35f, 0.6f, 0.95f};
            b.textScale = e.textScale;
        }
    }
    // Starts empty and stands outside the form, so it is placed by a rectangle of its own.
    ui::label(scene, "lobbyStatus", "", glm::vec4(0.0f), {1.0f, 0.9f, 0.4f, 1.0f}, 1.6f);
    // Each in its place for the window's size.
    scene.addBehaviour<Placer>(scene.create("lobbyLayout"), [&scene](const Metrics& m) {
        const LobbyPlaces l = lobbyPlaces(m);
        place(scene.find("lobbyTitle"), m, l.title);
        place(scene.find("lobbyForm"), m, l.form);
        place(scene.find("lobbyStatus"), m, l.status);
        // Reads the member the row points at: for "hostPort" this is l.hostPort. A new row needs
        // only a matching member in LobbyPlaces.
        for (const Element& e : kForm) place(scene.find(e.name), m, l.*e.place);
    });
}

}  // namespace

void registerLobbyScenes(Engine& engine) {
    // The builder keeps the pointer p and runs later, so it must point at a lasting profile, as
    // these two do, and not at a local copy.
    for (const Profile* p : {&profiles::gamestart, &profiles::infinityOnline})
        engine.registerScene(online::lobbySceneOf(*p), [p](Scene& scene) { buildLobby(scene, *p); });
}

}  // namespace orb
