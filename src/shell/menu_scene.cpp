#include "shell/menu_scene.h"

#include <string>

#include "board/setup.h"
#include "engine/engine.h"
#include "play/endgame.h"
#include "shell/game_scene.h"
#include "shell/gamepad_cursor.h"
#include "shell/leaderzz.h"
#include "shell/menu.h"
#include "shell/ui_build.h"
#include "shell/view_controls.h"
#include "view/colouring.h"

namespace orb {

namespace {

constexpr Color kHeading{1.0f, 0.85f, 0.35f, 1.0f};
constexpr Color kDim{0.75f, 0.78f, 0.85f, 1.0f};

// The reading matter of the menu's pages.
constexpr const char* kRulesText =
    "Capture the enemy king to win.\n\n"
    "White moves first; then the sides take turns, one move each.\n"
    "Tap a piece to light the cells it may move to, then tap a lit cell\n"
    "or an enemy piece to capture it.\n\n"
    "There is no check: a king may step into danger, and whoever\n"
    "takes it wins. There is no castling, no en passant and no\n"
    "double first step.";
constexpr const char* kPolesText =
    "The board is a ball of 12 rows by 24 columns.\n\n"
    "The columns wrap around: column 24 lies beside column 1.\n\n"
    "Rows 1 and 12 ring the poles. A piece that runs off a polar row\n"
    "carries on over the pole to the far side of the ball: a straight\n"
    "line lands twelve columns away, a diagonal one beside that.";
constexpr const char* kNotesText =
    "Against the computer you play white and the computer black.\n\n"
    "Pass and play: two people share this device and play both colours.\n\n"
    "Online: two devices play one game; each side has 12 minutes\n"
    "on its clock, and a side whose clock runs out loses.\n\n"
    "Wins against the computer and online wins are counted on the\n"
    "leaderboards.";
constexpr const char* kInfinityText =
    "Infinity adds five kinds to the classic six: the ghost, the ninja,\n"
    "the jester, the matador and the delegate, which becomes a genie\n"
    "when it promotes. Each side starts with 30 pieces.\n\n"
    "Open the pieces page to see how each of them moves.";

struct PieceSlide {
    const char* kind;  // the slide is "slide_<kind>", its button "<kind>Button"
    const char* title;
    const char* operation;
    const char* text;
};
constexpr PieceSlide kPieceSlides[] = {
    {"king", "King", "kingOpen", "Steps one cell in any direction.\nLose it and the game is lost: there is no check."},
    {"queen", "Queen", "queenOpen",
     "Slides up to 7 cells straight or diagonally,\nover the poles as well. Any piece in between blocks it."},
    {"rook", "Rook", "rookOpen", "Slides up to 7 cells straight.\nAny piece in between blocks it."},
    {"bishop", "Bishop", "bishopOpen", "Slides up to 7 cells diagonally.\nAny piece in between blocks it."},
    {"knight", "Knight", "knightOpen", "Leaps one cell one way and two the other,\njumping over whatever stands between."},
    {"pawn", "Pawn", "pawnOpen",
     "Steps one cell straight, in any of the four directions,\nand captures diagonally. On a promotion column it\n"
     "becomes a queen."},
    {"delegate", "Delegate", "delegateOpen",
     "Infinity. Steps one cell diagonally and captures straight.\nOn a promotion column it becomes a genie."},
    {"ninja", "Ninja", "ninjaOpen",
     "Infinity. Slides up to 4 cells diagonally and passes over\npieces onto an empty cell; a capture needs a clear path."},
    {"ghost", "Ghost", "ghostOpen",
     "Infinity. Slides up to 4 cells straight and passes over\npieces onto an empty cell; a capture needs a clear path."},
    {"matador", "Matador", "matadorOpen", "Infinity. Moves up to 2 cells straight or diagonally."},
    {"jester", "Jester", "jesterOpen", "Infinity. Leaps one cell one way and three the other."},
    {"genie", "Genie", "genieOpen",
     "Infinity, promoted from a delegate. Slides up to 4 cells straight\nor diagonally, passing over pieces like the ghost "
     "and the ninja."},
};

// The local player's wins on one board, kept up to date while shown.
class BoardScore : public Behaviour {
public:
    explicit BoardScore(std::string board) : board_(std::move(board)) {}
    void update() override {
        GamesService& games = engine().games();
        std::string text;
        if (auto score = games.score(board_))
            text = "Your wins: " + std::to_string(*score);
        else
            text = games.signedIn() ? "No wins counted yet" : "Not signed in: no wins counted yet";
        if (object().ui) object().ui->text = text;
    }

private:
    std::string board_;
};

// A page's tab buttons along the top of the content area.
void tabs(Scene& s, Object& parent, MenuLogic& menu,
          std::initializer_list<std::tuple<const char*, const char*, const char*>> list, float y = 0.08f,
          float width = 0.16f) {
    float x = 0.28f;
    for (const auto& [name, text, op] : list) {
        ui::button(s, name, text, {x, y, width, 0.06f}, ui::call(menu, op), {}, {}, &parent);
        x += width + 0.01f;
    }
}

void buildPages(Scene& s, Object& menuPanel, MenuLogic& menu) {
    const glm::vec4 slideRect{0.28f, 0.17f, 0.66f, 0.7f};
    Object& rules = ui::group(s, "Rules", &menuPanel);
    tabs(s, rules, menu, {{"rulesTabWin", "How to win", "ruleOpen"}, {"rulesTabPoles", "The poles", "polarOpen"}});
    ui::label(s, "slide_rules", kRulesText, slideRect, ui::kText, 1.3f, &rules);
    ui::label(s, "slide_polars", kPolesText, slideRect, ui::kText, 1.3f, &rules);

    Object& notes = ui::group(s, "Notes", &menuPanel);
    tabs(s, notes, menu, {{"notesTabNotes", "Notes", "notesOpen"}, {"notesTabForever", "Infinity", "foreverOpen"}});
    ui::label(s, "slide_notes", kNotesText, slideRect, ui::kText, 1.3f, &notes);
    ui::label(s, "slide_forever", kInfinityText, slideRect, ui::kText, 1.3f, &notes);

    Object& pieces = ui::group(s, "Pieces", &menuPanel);
    for (size_t i = 0; i < std::size(kPieceSlides); ++i) {
        const PieceSlide& p = kPieceSlides[i];
        const float x = 0.28f + static_cast<float>(i % 6) * 0.112f, y = 0.08f + static_cast<float>(i / 6) * 0.07f;
        ui::button(s, std::string(p.kind) + "Button", p.title, {x, y, 0.104f, 0.06f}, ui::call(menu, p.operation), {},
                   {}, &pieces).ui->textScale = 1.2f;
        Object& slide = ui::group(s, std::string("slide_") + p.kind, &pieces);
        ui::label(s, std::string(p.kind) + "Title", p.title, {0.28f, 0.3f, 0.66f, 0.1f}, kHeading, 2.6f, &slide);
        ui::label(s, std::string(p.kind) + "Text", p.text, {0.28f, 0.42f, 0.66f, 0.3f}, ui::kText, 1.4f, &slide);
        slide.setActive(false);
    }

    const auto titles = boardTitles();
    const char* panels[] = {"Leaderboard", "Leaderboard2", "Leaderboard3", "Leaderboard4"};
    const char* switches[] = {"switchLeader", "switchLeader2", "switchLeader3", "switchLeader4"};
    const char* shortTitles[] = {"Infinity, computer", "Classic, computer", "Infinity, online", "Classic, online"};
    for (int k = 0; k < 4; ++k) {
        const std::string n = std::to_string(k + 1);
        Object& panel = ui::panel(s, panels[k], {0.27f, 0.06f, 0.69f, 0.86f}, {0.05f, 0.06f, 0.1f, 0.98f}, &menuPanel);
        for (int j = 0; j < 4; ++j)
            ui::button(s, "leaderTab" + n + "_" + std::to_string(j + 1), shortTitles[j],
                       {0.28f + static_cast<float>(j) * 0.168f, 0.08f, 0.16f, 0.06f}, ui::call(menu, switches[j]), {},
                       {}, &panel).ui->textScale = 1.1f;
        ui::label(s, "leaderTitle" + n, titles[static_cast<size_t>(k)].second, {0.28f, 0.25f, 0.66f, 0.1f}, kHeading, 2.2f,
                  &panel);
        Object& score = ui::label(s, "leaderScore" + n, "", {0.28f, 0.4f, 0.66f, 0.1f}, ui::kText, 1.8f, &panel);
        s.addBehaviour<BoardScore>(score, titles[static_cast<size_t>(k)].first);
        ui::button(s, "leaderClose" + n, "Close", {0.55f, 0.8f, 0.12f, 0.06f}, ui::call(menu, "closeLeedz"), {}, {},
                   &panel);
        panel.setActive(false);
    }
}

void buildMenuPanel(Scene& s, MenuLogic& menu) {
    Object& panel = ui::panel(s, "Menushit", {0.03f, 0.04f, 0.94f, 0.92f}, {0.03f, 0.04f, 0.07f, 1.0f});
    struct Entry {
        const char* name;
        const char* text;
        const char* operation;
    };
    const Entry entries[] = {
        {"menuRules", "Rules", "rulesOpen"},
        {"menuPieces", "Pieces", "piecesOpen"},
        {"menuNotes", "Notes", "NotesOpen"},
        {"menuCredits", "Credits", "CreditsOpen"},
        {"menuLeaders", "Leaderboards", "LeaderSwitchOn"},
        {"menuHighlight", "Highlight", "HighlightChange"},
        {"menuViewButtons", "View", "switchButtons"},
        {"menuMain", "Main menu", "restartMain"},
        {"menuExit", "Exit", "openSure"},
        {"menuClose", "Close", "switchMenu"},
    };
    float y = 0.08f;
    for (const Entry& e : entries) {
        const bool withSwitch = e.operation == std::string("HighlightChange") ||
                                e.operation == std::string("switchButtons");
        ui::button(s, e.name, e.text, {0.05f, y, withSwitch ? 0.1f : 0.2f, 0.06f}, ui::call(menu, e.operation), {}, {},
                   &panel);
        y += 0.075f;
    }
    // The switches' labels beside their buttons.
    ui::label(s, "highlightswitch", "Off", {0.155f, 0.08f + 5 * 0.075f, 0.1f, 0.06f}, kDim, 1.3f, &panel);
    ui::label(s, "buttonsOnOff", "Touch Swipe", {0.155f, 0.08f + 6 * 0.075f, 0.1f, 0.06f}, kDim, 1.3f, &panel);
    buildPages(s, panel, menu);
    ui::label(s, "GameOver", "The game is over: \"Main menu\" leads back to the start.", {0.28f, 0.86f, 0.66f, 0.05f},
              kHeading, 1.3f, &panel)
        .setActive(false);
}

void buildStartButtons(Scene& s, MenuLogic& menu, const LinkSettings& links) {
    const float x = 0.04f, w = 0.3f, h = 0.07f, step = 0.085f;
    float y = 0.18f;
    auto start = [&](const char* name, const char* text, const char* op, Object* parent = nullptr) {
        Object& b = ui::button(s, name, text, {x, y, w, h}, ui::call(menu, op), {}, {}, parent);
        y += step;
        return &b;
    };
    start("startgame5", "Classic against the computer", "gonnaStartSingle1");
    start("startgame6", "Infinity against the computer", "gonnaStartSingle2");
    Object& alone = ui::group(s, "alonePanel");
    start("startAlone1", "Classic, pass and play", "gonnaStartAlone1", &alone);
    start("startAlone2", "Infinity, pass and play", "gonnaStartAlone2", &alone);
    start("startgame1", "Classic online", "gonnaStartLobby");
    start("startgame2", "Infinity online", "gonnaStartLobby2");

    Object& buy = ui::group(s, "buyPanel");
    auto& chat = s.addBehaviour<ChatLink>(buy, links);
    const std::tuple<const char*, const char*, const char*, const std::string*> linkButtons[] = {
        {"linkForum", "Community forum", "reddit", &links.communityForumUrl},
        {"linkGroup", "Our group", "facebook", &links.socialGroupUrl},
        {"linkOtherGame", "Our other game", "velmar", &links.otherGameStoreUrl},
        {"linkExpansion", "Expansion edition", "expansionPack", &links.expansionStoreUrl},
    };
    y = 0.26f;  // below the menu button
    for (const auto& [name, text, op, url] : linkButtons) {
        Object& b = ui::button(s, name, text, {0.70f, y, 0.26f, h}, ui::call(chat, op), {}, {}, &buy);
        b.setActive(!url->empty());  // an address this build lacks has no button
        y += step;
    }
}

}  // namespace

void buildMenu(Scene& s, const LinkSettings& links) {
    if (s.find("MENULOGIC")) return;
    Engine& engine = s.engine();
    Object& holder = s.create("MENULOGIC");
    auto& menu = s.addBehaviour<MenuLogic>(holder);
    holder.sound = std::make_unique<SoundSource>(engine.audio());
    menu.introSong = &engine.audio().clipOr("introSong", [] {
        return synth::tone("introSong", {262, 330, 392, 523, 659, 784}, 0.2f, 2.5f);
    });
    s.addBehaviour<CursorControlExample>(s.create("CursorControl"));

    Object& view = ui::group(s, "ViewButtons");
    buildViewButtons(s, &view);
    view.setActive(false);
    ui::label(s, "TOUCH", "Hold a button to turn the ball or move the camera", {0.3f, 0.93f, 0.4f, 0.05f}, kDim, 1.2f)
        .setActive(false);

    buildStartButtons(s, menu, links);
    Object& main = ui::group(s, "otherButtons");
    ui::button(s, "menuButton", "Menu", {0.86f, 0.14f, 0.12f, 0.06f}, ui::call(menu, "switchMenu"), {}, {}, &main);
    buildMenuPanel(s, menu);
    menu.gameover = s.find("GameOver");

    Object& sure = ui::panel(s, "Sure", {0.3f, 0.35f, 0.4f, 0.3f}, {0.05f, 0.06f, 0.1f, 0.97f});
    ui::label(s, "sureText", "Leave orbchess?", {0.3f, 0.38f, 0.4f, 0.1f}, ui::kText, 2.0f, &sure);
    ui::button(s, "sureYes", "Leave", {0.33f, 0.53f, 0.15f, 0.07f}, ui::call(menu, "ExitGame"), {}, {}, &sure);
    ui::button(s, "sureNo", "Stay", {0.52f, 0.53f, 0.15f, 0.07f}, ui::call(menu, "closeSure"), {}, {}, &sure);
}

namespace {

// A ball in its board colours, seen a little from above, behind the title and the menu.
void buildBackdrop(Scene& s) {
    Object& ball = buildBallCells(s);
    for (int r = 1; r <= 12; ++r)
        for (int c = 1; c <= 24; ++c)
            for (const std::string& name : {cellName(r, c), "x" + cellName(r, c)})
                if (Object* cell = s.find(name)) cell->renderer->material->color = boardColor(r, c);
    ball.localEuler = {20.0f, 0.0f, 0.0f};
    buildCameras(s);
    s.find("regcam")->localPosition = {0.0f, 0.3f, 4.6f};
}

void buildTitle(Scene& s) {
    Engine& engine = s.engine();
    buildBackdrop(s);
    ui::label(s, "titleName", "orbchess", {0.0f, 0.08f, 1.0f, 0.15f}, kHeading, 6.0f);
    ui::label(s, "titleLine", "chess on a ball", {0.0f, 0.22f, 1.0f, 0.06f}, kDim, 2.0f);
    Object& starter = s.create("justStart");
    auto& just = s.addBehaviour<JustStart>(starter);
    ui::button(s, "startButton", "Start", {0.4f, 0.82f, 0.2f, 0.08f}, ui::call(just, "gonnaStartLobby")).ui->textScale =
        2.0f;
    ui::label(s, "startHint", "or press A on a gamepad", {0.3f, 0.91f, 0.4f, 0.05f}, kDim, 1.2f);
    s.addBehaviour<PlayerxStarter>(s.create("playerxStarter"));
    Object& sound = s.create("soundTest");
    sound.sound = std::make_unique<SoundSource>(engine.audio());
    s.addBehaviour<SoundTest>(sound, &engine.audio().clipOr("titleSound", [] {
        return synth::tone("titleSound", {523, 784}, 0.18f, 4.0f);
    }));
    s.addBehaviour<MoveLogic>(s.create("movelogic"));
}

void buildMenuScene(Scene& s, const LinkSettings& links) {
    buildBackdrop(s);
    s.addBehaviour<BallMover>(*s.find("ball"));
    s.addBehaviour<CamZoom>(*s.find("camzoom"));
    ui::label(s, "menuName", "orbchess", {0.0f, 0.04f, 1.0f, 0.12f}, kHeading, 4.5f);
    s.addBehaviour<Leaderzz>(s.create("leaderzz"));
    buildMenu(s.engine().kept(), links);
}

}  // namespace

void registerShellScenes(Engine& engine, const LinkSettings& links) {
    engine.registerScene(kTitleScene, buildTitle);
    for (const char* name : {kMenuOpeningScene, MenuLogic::kMenuScene})
        engine.registerScene(name, [links](Scene& s) { buildMenuScene(s, links); });
}

}  // namespace orb
