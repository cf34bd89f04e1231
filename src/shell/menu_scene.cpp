#include "shell/menu_scene.h"

#include <algorithm>
#include <functional>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "board/pieces.h"
#include "board/setup.h"
#include "engine/engine.h"
#include "engine/false_warnings.h"
#include "online/lobby.h"
#include "play/endgame.h"
#include "shell/game_scene.h"
#include "shell/gamepad_cursor.h"
#include "shell/leaderzz.h"
#include "shell/menu.h"
#include "shell/models.h"
#include "shell/ui_build.h"
#include "shell/view_controls.h"
#include "view/colouring.h"

namespace orb {

namespace {

constexpr Color kHeading{1.0f, 0.85f, 0.35f, 1.0f};
constexpr Color kDim{0.75f, 0.78f, 0.85f, 1.0f};
// A tab or menu entry whose page is open.
constexpr Color kOpenFill{0.2f, 0.38f, 0.66f, 0.95f};
// The piece models of the piece pages: a white piece.
constexpr Color kModelWhite{0.95f, 0.95f, 0.97f, 1.0f};
// A line of text over the ball: a dark band under it keeps it readable.
constexpr Color kTextBand{0.02f, 0.03f, 0.05f, 0.78f};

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

// What the game is made with: each library the installed game loads (its
// shared objects, as `ldd` lists them) or builds in, with the terms that
// Debian's copyright file of its package (/usr/share/doc/<package>/copyright)
// gives for the library's own files and for the code built into it.
// The libraries the game itself uses, and its font.
constexpr const char* kCredits[] = {
    "SDL2 (the window, input and sound): zlib; built into it, hidapi (BSD-3-clause, GPL-3 or hidapi's own "
    "licence), the SunPro maths routines (SunPro), the YUV code (Brown University and Erik Corry), the sort "
    "(Gareth McCaughan), the Wayland protocols (Expat, MIT-open-group) and the Khronos headers (Apache-2.0, "
    "SGI Free Software License B)",
    "Dear ImGui (menus, labels and buttons, built in): Expat",
    "ENet (online play): Expat",
    "GLM (vector maths, built in): Expat",
    "stb (screenshots): public domain or Expat",
    "libglvnd (OpenGL): MIT",
    "The GNU C++ library: GPL-3.0 or later with the GCC Runtime Library Exception 3.1",
    "GCC's runtime support library (libgcc_s): GPL-3.0 or later with the GCC Runtime Library Exception 3.1",
    "The GNU C library: LGPL-2.1 or later",
    "DejaVu Sans (the font): Bitstream Vera licence; DejaVu's changes are in the public domain",
};
// The libraries those load in turn, by what they serve.
constexpr const char* kLoadedWith[] = {
    "Sound: ALSA, PulseAudio, libsndfile and libasyncns (LGPL-2.1 or later), mpg123 (LGPL-2.1), LAME "
    "(LGPL-2 or later), FLAC, Ogg, Vorbis and Opus (BSD-3-clause), libsamplerate (BSD-2-clause)",
    "Windows: libX11, libX11-xcb, libXext, libXcursor, libXi, libXfixes, libXrandr, libXrender, libXss, libXau, "
    "libXdmcp, libxcb and libxkbcommon (MIT), Wayland (X11), libdecor (Expat), libdrm and libgbm (MIT)",
    "System: D-Bus (AFL-2.1 or GPL-2 or later), libsystemd, libgcrypt and libgpg-error (LGPL-2.1 or later), "
    "libcap and zstd (BSD-3-clause or GPL-2), lz4 (BSD-2-clause), libbsd and libmd (BSD licences), libexpat "
    "(MIT), libffi (Expat), liblzma (public domain)",
};

std::string creditLines(std::span<const char* const> credits) {
    std::string text;
    for (const char* c : credits) text += (text.empty() ? "" : "\n\n") + std::string(c);
    return text;
}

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

// The menu's view buttons and their hint, shown by the View switch, show
// only over a scene with a ball to turn and a camera to move (not in the
// lobbies), and not under the open menu panel.
class ViewPads : public Behaviour {
public:
    ViewPads(Object& pads, Object& hint) : pads_(pads), hint_(hint) {}
    void start() override { menuPanel_ = engine().find("Menushit"); }
    // At once with the new scene, so that a lobby never shows them for a
    // frame. No scene makes or removes its ball or camera carrier once built.
    void sceneLoaded() override {
        const Scene* s = engine().scene();
        overBall_ = s && s->find("ball") && s->find("camzoom");
        update();
    }
    void update() override {
        const bool shown = overBall_ && !(menuPanel_ && menuPanel_->activeSelf());
        pads_.setActive(shown);
        hint_.setActive(shown);
        const glm::vec2 screen = engine().screenSize();
        if (hint_.ui) hint_.ui->rect = padHintRect(screen, padPlace(screen));
    }

private:
    Object& pads_;
    Object& hint_;
    const Object* menuPanel_ = nullptr;
    bool overBall_ = false;  // the scene has a ball to turn and a camera to move
};

// Shows the credits while the menu's credits flag is on: the menu
// controller keeps only the flag.
class CreditsPage : public Behaviour {
public:
    CreditsPage(const MenuLogic& menu, Object& page) : menu_(menu), page_(page) {}
    void update() override { page_.setActive(menu_.credits == 1); }

private:
    const MenuLogic& menu_;
    Object& page_;
};

// Marks the tabs and menu entries whose page is open: a button is marked
// while one of its pages is shown, or while its own test says so.
class OpenTabs : public Behaviour {
public:
    void add(Object* button, std::vector<const Object*> pages) {
        add(button, [pages = std::move(pages)] {
            return std::any_of(pages.begin(), pages.end(), [](const Object* p) { return p && p->activeInHierarchy(); });
        });
    }
    // A button marked while `open` says so.
    void add(Object* button, std::function<bool()> open) {
        if (button && button->ui) tabs_.push_back({button, std::move(open)});
    }
    void update() override {
        for (const Tab& t : tabs_)
            if (t.button->activeInHierarchy()) t.button->ui->background = t.open() ? kOpenFill : ui::kButtonFill;
    }

private:
    struct Tab {
        Object* button;
        std::function<bool()> open;
    };
    std::vector<Tab> tabs_;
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

void buildPages(Scene& s, Object& menuPanel, MenuLogic& menu, OpenTabs& open) {
    const glm::vec4 slideRect{0.28f, 0.17f, 0.66f, 0.7f};
    Object& rules = ui::group(s, "Rules", &menuPanel);
    tabs(s, rules, menu, {{"rulesTabWin", "How to win", "ruleOpen"}, {"rulesTabPoles", "The poles", "polarOpen"}});
    ui::label(s, "slide_rules", kRulesText, slideRect, ui::kText, 1.3f, &rules);
    ui::label(s, "slide_polars", kPolesText, slideRect, ui::kText, 1.3f, &rules);

    Object& notes = ui::group(s, "Notes", &menuPanel);
    tabs(s, notes, menu, {{"notesTabNotes", "Notes", "notesOpen"}, {"notesTabForever", "Infinity", "foreverOpen"}});
    ui::label(s, "slide_notes", kNotesText, slideRect, ui::kText, 1.3f, &notes);
    ui::label(s, "slide_forever", kInfinityText, slideRect, ui::kText, 1.3f, &notes);

    Object& credits = ui::group(s, "Credits", &menuPanel);
    ui::label(s, "creditsTitle", "orbchess", {0.28f, 0.08f, 0.66f, 0.06f}, kHeading, 2.4f, &credits);
    ui::label(s, "creditsIntro",
              "Chess on a ball of 12 rows by 24 columns, with the Classic and the Infinity rule set: made by the "
              "orbchess developers, on these libraries and their terms.",
              {0.28f, 0.145f, 0.66f, 0.06f}, kDim, 1.2f, &credits);
    ui::label(s, "creditsText", creditLines(kCredits), {0.28f, 0.21f, 0.325f, 0.65f}, ui::kText, 1.25f, &credits);
    ui::label(s, "creditsLoaded", "Loaded with them:\n\n" + creditLines(kLoadedWith), {0.615f, 0.21f, 0.325f, 0.65f},
              ui::kText, 1.25f, &credits);
    credits.setActive(false);
    s.addBehaviour<CreditsPage>(s.create("creditsPage"), menu, credits);
    // Marked by the flag itself, which the page follows.
    open.add(s.find("menuCredits"), [&menu] { return menu.credits == 1; });

    Object& pieces = ui::group(s, "Pieces", &menuPanel);
    for (size_t i = 0; i < std::size(kPieceSlides); ++i) {
        const PieceSlide& p = kPieceSlides[i];
        const float x = 0.28f + static_cast<float>(i % 6) * 0.112f, y = 0.08f + static_cast<float>(i / 6) * 0.07f;
        Object& button = ui::button(s, std::string(p.kind) + "Button", p.title, {x, y, 0.104f, 0.06f},
                                    ui::call(menu, p.operation), {}, {}, &pieces);
        button.ui->textScale = 1.2f;
        Object& slide = ui::group(s, std::string("slide_") + p.kind, &pieces);
        open.add(&button, {&slide});
        // The piece's model on the left, its name and moves beside it.
        Object& model = s.create(std::string(p.kind) + "Model", &slide);
        UiElement view;
        view.kind = UiElement::Kind::Model;
        view.rect = {0.29f, 0.22f, 0.2f, 0.58f};
        view.mesh = pieceMeshName(*kindFromWord(p.kind));
        view.color = kModelWhite;
        view.modelTurn = {25.0f, 30.0f};
        model.ui = view;
        ui::label(s, std::string(p.kind) + "Title", p.title, {0.5f, 0.3f, 0.44f, 0.1f}, kHeading, 2.6f, &slide);
        ui::label(s, std::string(p.kind) + "Text", p.text, {0.5f, 0.42f, 0.44f, 0.3f}, ui::kText, 1.4f, &slide);
        // The king's page is open at the start, as its flag says.
        slide.setActive(p.operation == std::string("kingOpen"));
    }

    const auto titles = boardTitles();
    const char* panels[] = {"Leaderboard", "Leaderboard2", "Leaderboard3", "Leaderboard4"};
    const char* switches[] = {"switchLeader", "switchLeader2", "switchLeader3", "switchLeader4"};
    const char* shortTitles[] = {"Infinity, computer", "Classic, computer", "Infinity, online", "Classic, online"};
    for (int k = 0; k < 4; ++k) {
        const std::string n = std::to_string(k + 1);
        Object& panel = ui::panel(s, panels[k], {0.27f, 0.06f, 0.69f, 0.81f}, {0.05f, 0.06f, 0.1f, 0.98f}, &menuPanel);
        for (int j = 0; j < 4; ++j) {
            Object& tab = ui::button(s, "leaderTab" + n + "_" + std::to_string(j + 1), shortTitles[j],
                                     {0.28f + static_cast<float>(j) * 0.168f, 0.08f, 0.16f, 0.06f},
                                     ui::call(menu, switches[j]), {}, {}, &panel);
            tab.ui->textScale = 1.1f;
            if (j == k) open.add(&tab, {&panel});  // each panel marks its own tab
        }
        ui::label(s, "leaderTitle" + n, titles[static_cast<size_t>(k)].second, {0.28f, 0.25f, 0.66f, 0.1f}, kHeading, 2.2f,
                  &panel);
        Object& score = ui::label(s, "leaderScore" + n, "", {0.28f, 0.4f, 0.66f, 0.1f}, ui::kText, 1.8f, &panel);
        s.addBehaviour<BoardScore>(score, titles[static_cast<size_t>(k)].first);
        ui::button(s, "leaderClose" + n, "Close", {0.55f, 0.8f, 0.12f, 0.06f}, ui::call(menu, "closeLeedz"), {}, {},
                   &panel);
        panel.setActive(false);
    }
}

// The typed position of the gamepad cursor, in a row along the bottom of the
// menu panel: x and y, placed in the window (from its bottom left) or on the
// desktop (from its top left).
void buildPointerRow(Scene& s, Object& menuPanel, CursorControlExample& cursor) {
    Object& row = ui::panel(s, "pointerPanel", {0.27f, 0.875f, 0.69f, 0.075f}, {0.07f, 0.08f, 0.12f, 1.0f}, &menuPanel);
    ui::label(s, "pointerLabel", "Place the pointer at x, y", {0.28f, 0.885f, 0.17f, 0.055f}, kDim, 1.2f, &row);
    // They start at the cursor's home.
    auto field = [&](const char* name, const char* text, float x) {
        return &ui::field(s, name, text, {x, 0.885f, 0.07f, 0.055f}, 1.2f, &row);
    };
    cursor._xPos = field("pointerX", "960", 0.46f);
    cursor._yPos = field("pointerY", "540", 0.54f);
    ui::button(s, "pointerWindow", "in the window", {0.62f, 0.885f, 0.16f, 0.055f}, ui::call(cursor, "SetLocalCursorPos"),
               {}, {}, &row).ui->textScale = 1.2f;
    ui::button(s, "pointerDesktop", "on the desktop", {0.79f, 0.885f, 0.16f, 0.055f},
               ui::call(cursor, "SetGlocalCursorPos"), {}, {}, &row).ui->textScale = 1.2f;
}

void buildMenuPanel(Scene& s, MenuLogic& menu, CursorControlExample& cursor, OpenTabs& tabs) {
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
    // The switches' labels beside their buttons; the view buttons start shown.
    ui::label(s, "highlightswitch", "Off", {0.155f, 0.08f + 5 * 0.075f, 0.1f, 0.06f}, kDim, 1.3f, &panel);
    ui::label(s, "buttonsOnOff", "Buttons", {0.155f, 0.08f + 6 * 0.075f, 0.1f, 0.06f}, kDim, 1.3f, &panel);
    buildPages(s, panel, menu, tabs);
    buildPointerRow(s, panel, cursor);

    // Which page is open: the entries by their sections, the tabs by their
    // slides (buildPages marks the piece and leaderboard tabs as it makes them).
    auto at = [&s](const char* name) { return s.find(name); };
    const std::pair<const char*, std::vector<const char*>> marks[] = {
        {"menuRules", {"Rules"}},
        {"menuPieces", {"Pieces"}},
        {"menuNotes", {"Notes"}},
        {"menuLeaders", {"Leaderboard", "Leaderboard2", "Leaderboard3", "Leaderboard4"}},
        {"rulesTabWin", {"slide_rules"}},
        {"rulesTabPoles", {"slide_polars"}},
        {"notesTabNotes", {"slide_notes"}},
        {"notesTabForever", {"slide_forever"}},
    };
    for (const auto& [button, pages] : marks) {
        std::vector<const Object*> shown;
        for (const char* p : pages) shown.push_back(at(p));
        tabs.add(at(button), shown);
    }
}

// What the player may do once a game is over, below its end banner: a new
// game of the same mode, or the main menu.
void buildGameOver(Scene& s, MenuLogic& menu) {
    Object& panel = ui::panel(s, "GameOver", {0.3f, 0.63f, 0.4f, 0.11f}, {0.05f, 0.06f, 0.1f, 0.95f});
    MenuLogic* m = &menu;
    Object* shown = &panel;
    ui::button(s, "gameOverNew", "New game", {0.32f, 0.65f, 0.17f, 0.07f}, [m, shown] {
        shown->setActive(false);
        // The launch of the mode that was playing loads its scene (or lobby) afresh.
        if (MenuLogic::modeScene(m->mode)) m->launch(m->mode);
    }, {}, {}, &panel);
    ui::button(s, "gameOverMain", "Main menu", {0.51f, 0.65f, 0.17f, 0.07f}, [m, shown] {
        shown->setActive(false);
        // The return toggles the menu panel: from a closed one it comes back closed.
        if (m->menuopen == 0) m->switchMenu();
        m->restartMain();
    }, {}, {}, &panel);
    panel.setActive(false);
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
    auto& cursor = s.addBehaviour<CursorControlExample>(s.create("CursorControl"));

    // The view buttons and their hint start shown, so that a game launched
    // from the menu can be turned at once; the View switch hides and shows them.
    Object& view = ui::group(s, "ViewButtons");
    Object& pads = ui::group(s, "viewPads", &view);
    buildViewButtons(s, &pads);
    Object& touch = ui::group(s, "TOUCH");
    // Placed beside the pads by ViewPads.
    Object& hint = ui::label(s, "touchHint", "Hold a button to turn the ball or move the camera", glm::vec4(0.0f),
                             kDim, 1.2f, &touch);
    hint.ui->background = kTextBand;
    s.addBehaviour<ViewPads>(view, pads, hint);

    buildStartButtons(s, menu, links);
    Object& main = ui::group(s, "otherButtons");
    ui::button(s, "menuButton", "Menu", {0.86f, 0.14f, 0.12f, 0.06f}, ui::call(menu, "switchMenu"), {}, {}, &main);
    buildGameOver(s, menu);
    auto& tabs = s.addBehaviour<OpenTabs>(s.create("openTabs"));
    buildMenuPanel(s, menu, cursor, tabs);
    menu.gameover = s.find("GameOver");

    // The exit question covers the whole window, so no page shows through it.
    Object& sure = ui::panel(s, "Sure", {0.0f, 0.0f, 1.0f, 1.0f}, {0.02f, 0.025f, 0.045f, 1.0f});
    ui::panel(s, "sureBox", {0.3f, 0.35f, 0.4f, 0.3f}, {0.07f, 0.08f, 0.13f, 1.0f}, &sure);
    ui::label(s, "sureText", "Leave orbchess?", {0.3f, 0.38f, 0.4f, 0.1f}, ui::kText, 2.0f, &sure);
    ui::button(s, "sureYes", "Leave", {0.33f, 0.53f, 0.15f, 0.07f}, ui::call(menu, "ExitGame"), {}, {}, &sure);
    ui::button(s, "sureNo", "Stay", {0.52f, 0.53f, 0.15f, 0.07f}, ui::call(menu, "closeSure"), {}, {}, &sure);
}

void launchFromCommandLine(Engine& engine, const Profile& game, const std::string& scene, const LinkSettings& links) {
    Scene& kept = engine.kept();
    buildMenu(kept, links);
    kept.startPending();  // the menu's start comes before the launch, which it would undo
    Object* holder = kept.find("MENULOGIC");
    auto* menu = holder && !holder->behaviours().empty() ? dynamic_cast<MenuLogic*>(holder->behaviours().front())
                                                         : nullptr;
    const int mode = MenuLogic::modeOf(game.online() ? online::lobbySceneOf(game) : game.sceneName);
    if (menu && mode != 0)
        menu->launchNow(mode, scene);
    else
        engine.loadScene(scene);  // the game all the same, without the menu's way back
}

namespace {

// A ball in its board colours, seen a little from above, behind the title and the menu.
void buildBackdrop(Scene& s) {
    Object& ball = buildBallCells(s);
    for (int r = 1; r <= 12; ++r)
        for (int c = 1; c <= 24; ++c) {
            ORB_FALSE_RESTRICT_BEGIN
            for (const std::string& name : {cellName(r, c), "x" + cellName(r, c)})
                if (Object* cell = s.find(name)) cell->renderer->material->color = boardColor(r, c);
            ORB_FALSE_RESTRICT_END
        }
    ball.localEuler = {20.0f, 0.0f, 0.0f};
    buildCameras(s);
    s.find("regcam")->localPosition = {0.0f, 0.3f, 4.6f};
}

void buildTitle(Scene& s) {
    Engine& engine = s.engine();
    buildBackdrop(s);
    // A little farther and higher than behind the menu: the ball stands
    // between the title's lines and the Start button, clear of both.
    s.find("regcam")->localPosition = {0.0f, 0.2f, 5.0f};
    ui::label(s, "titleName", "orbchess", {0.0f, 0.08f, 1.0f, 0.15f}, kHeading, 6.0f);
    ui::label(s, "titleLine", "chess on a ball", {0.0f, 0.22f, 1.0f, 0.06f}, kDim, 2.0f);
    Object& starter = s.create("justStart");
    auto& just = s.addBehaviour<JustStart>(starter);
    ui::button(s, "startButton", "Start", {0.4f, 0.82f, 0.2f, 0.075f}, ui::call(just, "gonnaStartLobby")).ui->textScale =
        2.0f;
    ui::label(s, "startHint", "or press A on a gamepad", {0.3f, 0.905f, 0.4f, 0.05f}, kDim, 1.2f);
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
