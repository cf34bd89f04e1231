#include "shell/game_scene.h"

#include "board/registry.h"
#include "board/setup.h"
#include "engine/engine.h"
#include "shell/mode_controller.h"
#include "shell/models.h"
#include "shell/view_controls.h"

namespace orb {

namespace {

const Clip& clip(Audio& audio, const std::string& name, auto make) {
    if (const Clip* c = audio.clip(name)) return *c;
    return audio.addClip(make());
}

Object& label(Scene& scene, const std::string& name, const std::string& text, glm::vec4 rect, Color color,
              float scale = 1.0f, Object* parent = nullptr) {
    Object& o = scene.create(name, parent);
    UiElement ui;
    ui.kind = UiElement::Kind::Label;
    ui.text = text;
    ui.color = color;
    ui.rect = rect;
    ui.textScale = scale;
    o.ui = ui;
    return o;
}

Object& panel(Scene& scene, const std::string& name, glm::vec4 rect, Color background, Object* parent = nullptr) {
    Object& o = scene.create(name, parent);
    UiElement ui;
    ui.kind = UiElement::Kind::Panel;
    ui.rect = rect;
    ui.background = background;
    o.ui = ui;
    return o;
}

// A button that calls an operation of a behaviour by name when tapped, or a
// pair of operations while it is held down.
Object& button(Scene& scene, const std::string& name, const std::string& text, glm::vec4 rect, Behaviour& target,
               const std::string& onClick, const std::string& onPress = {}, const std::string& onRelease = {},
               Object* parent = nullptr) {
    Object& o = scene.create(name, parent);
    UiElement ui;
    ui.kind = UiElement::Kind::Button;
    ui.text = text;
    ui.rect = rect;
    ui.color = {1, 1, 1, 1};
    ui.background = {0.15f, 0.17f, 0.22f, 0.85f};
    ui.textScale = 1.4f;
    Behaviour* b = &target;
    if (!onClick.empty()) ui.onClick = [b, onClick] { b->call(onClick); };
    if (!onPress.empty()) ui.onPress = [b, onPress] { b->call(onPress); };
    if (!onRelease.empty()) ui.onRelease = [b, onRelease] { b->call(onRelease); };
    o.ui = ui;
    return o;
}

void buildViewButtons(Scene& scene, Behaviour& ballMover, Behaviour& camZoom) {
    const float w = 0.05f, h = 0.07f, x = 0.02f, y = 0.74f;
    struct Held {
        const char* name;
        const char* text;
        float col, row;
        const char* op;
    };
    const Held turns[] = {{"turnUp", "^", 1, 0, "Up"},         {"turnLeft", "<", 0, 1, "Left"},
                          {"turnRight", ">", 2, 1, "Right"},   {"turnDown", "v", 1, 2, "Down"},
                          {"spinLeft", "(", 0, 0, "SpinLeft"}, {"spinRight", ")", 2, 0, "SpinRight"}};
    for (const auto& t : turns)
        button(scene, t.name, t.text, {x + t.col * (w + 0.005f), y + t.row * (h + 0.005f), w, h}, ballMover, {},
               std::string(t.op) + "B", std::string(t.op) + "A");
    const float rx = 0.93f;
    button(scene, "zoomIn", "+", {rx, 0.74f, w, h}, camZoom, {}, "inTrue", "inFalse");
    button(scene, "zoomOut", "-", {rx, 0.815f, w, h}, camZoom, {}, "outTrue", "outFalse");
    button(scene, "resetView", "o", {rx, 0.89f, w, h}, camZoom, "resetCam");
}

void buildBall(Scene& scene, const Profile& profile) {
    Engine& engine = scene.engine();
    buildMeshes(engine.meshes());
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

    // The last-move markers name this object until the first move; it draws nothing.
    Object& marker = scene.create(cellName(0, 0), &ballObj);
    marker.renderer = Renderer{"", Material{}};

    for (const PieceId& id : scenePieces(profile)) {
        Object& pivot = scene.create(pivotName(profile, id), &ballObj);
        Object& piece = scene.create(objectName(profile, id), &pivot);
        piece.localPosition = {0.0f, 0.0f, ball::kRadius};
        const float* col = id.side == Side::White ? piece_colors::white : piece_colors::black;
        piece.renderer = Renderer{pieceMeshName(id.kind), Material{kShaderDiffuse, {col[0], col[1], col[2], col[3]}}};
        piece.collider = Collider{Collider::Shape::Mesh, {}, 0.0f, pieceColliderName(id.kind)};
    }
}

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

// An end banner: large text on a dark band across the middle of the screen.
void banner(Scene& scene, const std::string& name, const std::string& text, Color color) {
    Object& o = panel(scene, name, {0.0f, 0.4f, 1.0f, 0.2f}, {0.02f, 0.02f, 0.04f, 0.8f});
    o.ui->text = text;
    o.ui->color = color;
    o.ui->textScale = 5.0f;
}

void buildInterface(Scene& scene, const Profile& profile, ModeController::SceneValues& values, Behaviour& controller) {
    const Color white{1, 1, 1, 1};
    // Pass-and-play is seen from white's side: "WIN" is white's win.
    const bool shared = profile.passAndPlay();
    banner(scene, "WIN", shared ? "WHITE WINS" : "YOU WIN", {1.0f, 0.85f, 0.1f, 1.0f});
    banner(scene, "LOSE", shared ? "BLACK WINS" : "YOU LOSE", {1.0f, 0.25f, 0.2f, 1.0f});
    label(scene, "GO", "GO", {0.02f, 0.02f, 0.12f, 0.06f}, {0.2f, 1.0f, 0.3f, 1.0f}, 2.0f);
    label(scene, "STOP", "STOP", {0.02f, 0.02f, 0.12f, 0.06f}, {1.0f, 0.25f, 0.2f, 1.0f}, 2.0f);
    label(scene, "SLOW", "SLOW", {0.02f, 0.09f, 0.12f, 0.06f}, {1.0f, 0.7f, 0.2f, 1.0f}, 2.0f);
    label(scene, "youWhite", "You: White", {0.74f, 0.02f, 0.18f, 0.05f}, white, 1.5f);
    label(scene, "youBlack", "You: Black", {0.74f, 0.08f, 0.18f, 0.05f}, white, 1.5f);
    label(scene, "whosturn", "", {0.44f, 0.02f, 0.12f, 0.05f}, white, 1.5f);
    values.infoScreen = &panel(scene, "infoScreen", {0.15f, 0.15f, 0.7f, 0.7f}, {0, 0, 0, 0.85f});
    label(scene, "infoText",
          "Tap a piece to see where it may go, then tap a lit cell or an enemy piece.\n"
          "Columns wrap around the ball; a piece that runs off rows 1 and 12\n"
          "carries on over the pole. There is no check: take the enemy king to win.\n"
          "Pawns and delegates promote on columns 6 and 20 (white), 8 and 18 (black).\n"
          "Turn the ball with W A S D, Q E or the arrows; zoom with + and -.",
          {0.18f, 0.2f, 0.64f, 0.5f}, white, 1.3f, values.infoScreen);
    button(scene, "infoClose", "Close", {0.44f, 0.76f, 0.12f, 0.06f}, controller, "InfobuttonOff", {}, {},
           values.infoScreen);
    values.infoScreen->setActive(false);
    button(scene, "infoButton", "?", {0.93f, 0.02f, 0.05f, 0.07f}, controller, "InfobuttonOn");
    values.winScreen = &panel(scene, "winScreen", {0.15f, 0.15f, 0.7f, 0.7f}, {0, 0, 0, 0.8f});
    values.winScreen->setActive(false);
}

}  // namespace

ModeController& buildGameScene(Scene& scene, const Profile& profile) {
    Engine& engine = scene.engine();
    buildBall(scene, profile);
    buildCameras(scene);
    auto& ballMover = scene.addBehaviour<BallMover>(*scene.find("ball"));
    auto& camZoom = scene.addBehaviour<CamZoom>(*scene.find("camzoom"));
    scene.addBehaviour<Leaderzz>(scene.create("leaderzz"));

    Object& holder = scene.create("GameController");
    auto& controller = scene.addBehaviour<ModeController>(holder, profile);
    ModeController::SceneValues values;
    buildInterface(scene, profile, values, controller);
    buildViewButtons(scene, ballMover, camZoom);

    Audio& audio = engine.audio();
    values.soundFile = &clip(audio, "soundFile", [] { return synth::noiseHit("soundFile", 0.12f, 320.0f); });
    values.killSound = &clip(audio, "killSound", [] { return synth::noiseHit("killSound", 0.3f, 140.0f); });
    values.queenSound = &clip(audio, "queenSound", [] { return synth::tone("queenSound", {660, 880, 1320}, 0.12f, 6.0f); });
    values.gameSound = &clip(audio, "gameSound", [] { return synth::tone("gameSound", {392, 523, 659}, 0.15f, 5.0f); });
    values.winSound = &clip(audio, "winSound", [] { return synth::tone("winSound", {523, 659, 784, 1047}, 0.18f, 3.0f); });
    values.loseSound = &clip(audio, "loseSound", [] { return synth::tone("loseSound", {392, 330, 262, 196}, 0.22f, 3.0f); });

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
