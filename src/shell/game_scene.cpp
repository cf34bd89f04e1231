#include "shell/game_scene.h"

#include <memory>
#include <optional>
#include <utility>
#include <vector>

#include "board/cell_angles.h"
#include "board/cell_names.h"
#include "board/registry.h"
#include "engine/engine.h"
#include "play/turn.h"
#include "shell/back_key.h"
#include "shell/leaderzz.h"
#include "shell/mode_controller.h"
#include "shell/models.h"
#include "shell/screen_layout.h"
#include "shell/ui_build.h"
#include "shell/view_controls.h"

namespace orb {

Object& buildBallCells(Scene& scene) {
    buildMeshes(scene.engine().meshes());
    Object& ballObj = scene.create("ball");

    Object& core = scene.create("ballcore", &ballObj);
    core.renderer = Renderer{.mesh = kCoreMesh,
                             .material = Material{kShaderDiffuse, {0.22f, 0.22f, 0.25f, 1.0f}},
                             .occludes = true};
    // Clicks through the gaps between tiles stop at the ball, not on a far cell.
    core.collider = Collider{Collider::Shape::Sphere, {0, 0, 0}, ball::kCoreRadius, {}};

    for (const char* prefix : {"", "x"}) {
        const bool top = prefix[0] == '\0';
        for (int r = 1; r <= 12; ++r)
            for (int c = 1; c <= 24; ++c) {
                Object& cell = scene.create(prefix + cellName(r, c), &ballObj);
                cell.localEuler = cellAngles(r, c);
                cell.localPosition = ball::direction(rowAngle(r), columnAngle(c)) * ball::kRadius;
                std::string mesh = top ? cellMeshName(r) : xcellMeshName(r);
                cell.renderer = Renderer{mesh, Material{}};
                if (top) cell.collider = Collider{Collider::Shape::Mesh, {}, 0.0f, mesh};
            }
    }
    return ballObj;
}

namespace {

void buildBall(Scene& scene, const Profile& profile) {
    Object& ballObj = buildBallCells(scene);

    // The last-move markers name this object until the first move; it draws nothing.
    Object& marker = scene.create(cellName(0, 0), &ballObj);
    marker.renderer = Renderer{"", Material{}};

    for (const PieceId& id : scenePieces(profile)) {
        Object& pivot = scene.create(pivotName(profile, id), &ballObj);
        Object& piece = scene.create(objectName(profile, id), &pivot);
        piece.localPosition = {0.0f, 0.0f, ball::kRadius};
        const float* col = id.side == Side::White ? piece_colors::white : piece_colors::black;
        piece.renderer = Renderer{.mesh = pieceMeshName(id.kind),
                                  .material = Material{kShaderDiffuse, {col[0], col[1], col[2], col[3]}},
                                  .figure = true};
        piece.collider = Collider{Collider::Shape::Mesh, {}, 0.0f, pieceColliderName(id.kind)};
    }
}

}  // namespace

void buildCameras(Scene& scene) {
    Object& carrier = scene.create("camzoom");
    Object& regcam = scene.create("regcam", &carrier);
    regcam.localPosition = {0.0f, 0.0f, 3.0f};
    regcam.camera = Camera{};
    Object& bigger = scene.create("biggercam", &carrier);
    bigger.localPosition = {0.0f, 0.0f, 4.5f};
    bigger.camera = Camera{};
    bigger.setActive(false);
}

namespace {

// An end banner: large text on a dark band across the middle of the screen.
void banner(Scene& scene, const std::string& name, const std::string& text, Color color) {
    Object& o = ui::inStack(ui::panel(scene, name, glm::vec4(0.0f), {0.02f, 0.02f, 0.04f, 0.8f}), ui::Stack::Panel);
    o.ui->text = text;
    o.ui->color = color;
    o.ui->textScale = 5.0f;
    o.setActive(false);  // shown at the end of the game only
}

// What the `?` button says: the rules of the game's own rule set, its
// pieces only, and every control. Its paragraphs are broken into lines to
// the page's width where they are drawn.
std::string helpText(const Profile& profile, bool fromMenu) {
    std::string text =
        "Tap a piece to light the cells it may move to, then tap a lit cell or an enemy piece. "
        "Columns wrap around the ball; a piece that runs off row 1 or 12 carries on over the pole. "
        "There is no check: take the enemy king to win. ";
    text += profile.infinity() ? "Besides the six classic kinds there are ghosts, ninjas, jesters, matadors and "
                                 "delegates. On columns 6 and 20 (white) and 8 and 18 (black) a pawn becomes a queen "
                                 "and a delegate a genie.\n\n"
                               : "On columns 6 and 20 (white) and 8 and 18 (black) a pawn becomes a queen.\n\n";
    text +=
        "Turn buttons, bottom left (hold them): \u25C0 \u25B6 \u25B2 \u25BC turn the ball, \u21BA \u21BB roll it. "
        "Keys: W A S D turn the ball, Q E roll it.\n\n"
        "Camera buttons, bottom right: + and \u2212 zoom in and out, \u2190 \u2192 \u2191 \u2193 move the camera, "
        "cam switches to the far camera, o brings the camera home. Keys: = and - zoom, the arrow keys move the "
        "camera, C switches, O brings it home.\n\n"
        "Gamepad: A taps at the pointer, the right stick turns the ball, the triggers and bumpers roll it, Y "
        "switches the camera, the left stick moves the pointer";
    return text + (fromMenu ? ", Start opens the menu." : ".");
}

void buildInterface(Scene& scene, const Profile& profile, ModeController::SceneValues& values, Behaviour& controller,
                    bool fromMenu) {
    const Color white{1, 1, 1, 1};
    // Pass-and-play is seen from white's side: "WIN" is white's win.
    const bool shared = profile.passAndPlay();
    banner(scene, "WIN", shared ? "WHITE WINS" : "YOU WIN", {1.0f, 0.85f, 0.1f, 1.0f});
    banner(scene, "LOSE", shared ? "BLACK WINS" : "YOU LOSE", {1.0f, 0.25f, 0.2f, 1.0f});
    // The turn signs and colour labels show once the sides are set.
    struct Sign {
        const char* name;
        const char* text;
        Color color;
        float scale;
    };
    const Sign signs[] = {
        {"GO", "GO", {0.2f, 1.0f, 0.3f, 1.0f}, 2.0f},
        {"STOP", "STOP", {1.0f, 0.25f, 0.2f, 1.0f}, 2.0f},
        {"SLOW", "SLOW", {1.0f, 0.7f, 0.2f, 1.0f}, 2.0f},
        // Both colour labels in one place: pass-and-play shows the side to move there.
        {"youWhite", "You: White", white, 1.5f},
        {"youBlack", "You: Black", white, 1.5f},
    };
    for (const Sign& s : signs) ui::label(scene, s.name, s.text, glm::vec4(0.0f), s.color, s.scale).setActive(false);
    // The clock, and the two lines of the disconnect message, above the ball.
    ui::label(scene, "whosturn", "", glm::vec4(0.0f), white, 1.5f).ui->background = {0.02f, 0.03f, 0.05f, 0.8f};
    values.infoScreen = &ui::inStack(ui::panel(scene, "infoScreen", glm::vec4(0.0f), {0, 0, 0, 0.88f}), ui::Stack::Panel);
    ui::label(scene, "infoText", helpText(profile, fromMenu), glm::vec4(0.0f), white, 1.3f, values.infoScreen);
    ui::button(scene, "infoClose", "Close", glm::vec4(0.0f), ui::call(controller, "InfobuttonOff"), {}, {},
               values.infoScreen);
    values.infoScreen->setActive(false);
    ui::button(scene, "infoButton", "?", glm::vec4(0.0f), ui::call(controller, "InfobuttonOn"));
    values.winScreen = &ui::inStack(ui::panel(scene, "winScreen", {0.15f, 0.15f, 0.7f, 0.7f}, {0, 0, 0, 0.8f}),
                                    ui::Stack::Panel);
    values.winScreen->setActive(false);

    // Each in its place for the window's size; the leaderboard screen stands
    // in the band the end of the game keeps for it.
    Engine& engine = scene.engine();
    scene.addBehaviour<Placer>(scene.create("gameLayout"), [&scene, &engine](const Metrics& m) {
        const TopRows rows = topRows(m);
        const EndStack end = endStack(m);
        const HelpPage help = helpPage(m);
        const std::pair<const char*, glm::vec4> rects[] = {
            {"WIN", end.banner},      {"LOSE", end.banner},        {"GO", rows.sign},        {"STOP", rows.sign},
            {"SLOW", rows.slow},      {"youWhite", rows.side},     {"youBlack", rows.side},  {"whosturn", rows.clock},
            {"infoScreen", help.page}, {"infoText", help.text},    {"infoClose", help.close}, {"infoButton", rows.help},
        };
        for (const auto& [name, rect] : rects) place(scene.find(name), m, rect);
        std::vector<GamesService::Area> bands;
        for (const glm::vec4& b : {m.fraction(end.screenBand), m.fraction(end.lowerBand)})
            bands.push_back({b.x, b.y, b.z, b.w});
        engine.games().setOverlayAreas(std::move(bands));
    });
    // The ball in the room the signs, the Menu button and the view pads leave.
    const bool clock = profile.online();
    scene.addBehaviour<BallFrame>(scene.create("ballFrame"), [clock](const Metrics& m) {
        const TopRows rows = topRows(m);
        std::vector<glm::vec4> obstacles = padRects(m);
        for (const glm::vec4& r : {rows.sign, rows.slow, rows.side, rows.help, rows.menu}) obstacles.push_back(r);
        if (clock) obstacles.push_back(rows.clock);
        return obstacles;
    });
}

// A script that watches the mode controller of its scene. The controller may
// go first (the online layer destroys it when the other device leaves): the
// watcher then sees no state.
class ControllerWatcher : public Behaviour {
public:
    explicit ControllerWatcher(ModeController& game) : game_(game) {}
    // Bound when the scene starts, once the controller's state exists.
    void start() override { alive_ = game_.state().lifetime; }

protected:
    Controller* state() { return alive_.expired() ? nullptr : &game_.state(); }

private:
    ModeController& game_;
    std::weak_ptr<int> alive_;
};

// Turns the ball it sits on once, as soon as this device's side is known, so
// that this device's army faces the camera: black's stands twelve columns,
// half a turn about the poles, from white's, which faces it at the start.
class FaceOwnSide : public ControllerWatcher {
public:
    using ControllerWatcher::ControllerWatcher;
    void update() override {
        if (done_) return;
        const Controller* c = state();
        const std::optional<Side> side = c ? sideOfThisDevice(c->profile, c->exchange) : std::nullopt;
        if (!side) return;
        done_ = true;
        if (*side == Side::Black) object().rotateSelf({0.0f, 180.0f, 0.0f});
    }

private:
    bool done_ = false;
};

// Once the game is over and its end banner has shown for a second, shows the
// menu's "GameOver" panel; it goes again with the game's scene. An online
// game is over too when the other device has left (the controller goes with
// it): the turn signs go, and the panel offers the way on a second later.
class GameOverOffer : public ControllerWatcher {
public:
    static constexpr double kDelay = 1.0;
    using ControllerWatcher::ControllerWatcher;
    void awake() override { bind("GameOver", ui::callOn(engine(), "MENULOGIC", "GameOver")); }
    void update() override {
        const Controller* c = state();
        if (offered_ || (c && !c->gameIsOver)) return;
        if (!c)
            for (const char* sign : {"GO", "STOP", "SLOW"})
                if (Object* o = engine().scene()->find(sign)) o->setActive(false);
        offered_ = true;
        invoke("GameOver", kDelay);
    }
    void onDestroy() override {
        if (const Scene* kept = engine().keptIfAny())
            if (Object* panel = kept->find("GameOver")) panel->setActive(false);
    }

private:
    bool offered_ = false;
};

}  // namespace

ModeController& buildGameScene(Scene& scene, const Profile& profile) {
    Engine& engine = scene.engine();
    buildBall(scene, profile);
    buildCameras(scene);
    scene.addBehaviour<BallMover>(*scene.find("ball"));
    scene.addBehaviour<CamZoom>(*scene.find("camzoom"));
    scene.addBehaviour<Leaderzz>(scene.create("leaderzz"));

    Object& holder = scene.create("GameController");
    auto& controller = scene.addBehaviour<ModeController>(holder, profile);
    // A game launched from the menu (the kept scene holds it, made in one go)
    // tells of the menu's Start button, uses the menu's view buttons and
    // offers the menu's next steps at its end.
    const Scene* kept = engine.keptIfAny();
    const bool fromMenu = kept && kept->find("MENULOGIC");
    ModeController::SceneValues values;
    buildInterface(scene, profile, values, controller, fromMenu);
    scene.addBehaviour<FaceOwnSide>(*scene.find("ball"), controller);
    // Without the menu, the game has view buttons and a way back of its own.
    if (!fromMenu) {
        buildViewButtons(scene);
        scene.addBehaviour<CloseOnBack>(scene.create("closeOnBack"));
    }
    if (fromMenu) scene.addBehaviour<GameOverOffer>(scene.create("gameOverOffer"), controller);

    Audio& audio = engine.audio();
    values.soundFile = &audio.clipOr("soundFile", [] { return synth::noiseHit("soundFile", 0.12f, 320.0f); });
    values.killSound = &audio.clipOr("killSound", [] { return synth::noiseHit("killSound", 0.3f, 140.0f); });
    values.queenSound = &audio.clipOr("queenSound", [] { return synth::tone("queenSound", {660, 880, 1320}, 0.12f, 6.0f); });
    values.gameSound = &audio.clipOr("gameSound", [] { return synth::tone("gameSound", {392, 523, 659}, 0.15f, 5.0f); });
    values.winSound = &audio.clipOr("winSound", [] { return synth::tone("winSound", {523, 659, 784, 1047}, 0.18f, 3.0f); });
    values.loseSound = &audio.clipOr("loseSound", [] { return synth::tone("loseSound", {392, 330, 262, 196}, 0.22f, 3.0f); });

    holder.sound = std::make_unique<SoundSource>(audio);
    controller.setSceneValues(values);
    return controller;
}

void registerGameScenes(Engine& engine) {
    for (int i = 0; i < kProfileCount; ++i) {
        const Profile* p = allProfiles()[i];
        engine.registerScene(std::string(p->sceneName), [p](Scene& scene) { buildGameScene(scene, *p); });
    }
}

}  // namespace orb
