#include "shell/menu_scene.h"

#include <algorithm>
#include <array>
#include <functional>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "board/cell_names.h"
#include "board/pieces.h"
#include "engine/engine.h"
#include "engine/false_warnings.h"
#include "online/lobby.h"
#include "play/endgame.h"
#include "shell/game_scene.h"
#include "shell/gamepad_cursor.h"
#include "shell/back_key.h"
#include "shell/leaderzz.h"
#include "shell/menu.h"
#include "shell/menu_layout.h"
#include "shell/models.h"
#include "shell/screen_layout.h"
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

// The reading matter of the menu's pages: paragraphs, broken into lines to
// the page's width where they are drawn.
constexpr const char* kRulesText =
    "Capture the enemy king to win.\n\n"
    "White moves first; then the sides take turns, one move each.\n"
    "Tap a piece to light the cells it may move to, then tap a lit cell or an enemy piece to capture it.\n\n"
    "There is no check: a king may step into danger, and whoever takes it wins. There is no castling, no en "
    "passant and no double first step.";
constexpr const char* kPolesText =
    "The board is a ball of 12 rows by 24 columns.\n\n"
    "The columns wrap around: column 24 lies beside column 1.\n\n"
    "Rows 1 and 12 ring the poles. A piece that runs off a polar row carries on over the pole to the far side of "
    "the ball: a straight line lands twelve columns away, a diagonal one beside that.";
constexpr const char* kNotesText =
    "Against the computer you play white and the computer black.\n\n"
    "Pass and play: two people share this device and play both colours.\n\n"
    "Online: two devices play one game; each side has 12 minutes on its clock, and a side whose clock runs out "
    "loses.\n\n"
    "Wins against the computer and online wins are counted on the leaderboards.";
constexpr const char* kInfinityText =
    "Infinity adds five kinds to the classic six: the ghost, the ninja, the jester, the matador and the "
    "delegate, which becomes a genie when it promotes. Each side starts with 30 pieces.\n\n"
    "Open the pieces page to see how each of them moves.";

// What the game is made with: each library the installed game loads (its
// shared objects, as `ldd` lists them) or builds in, with the terms that
// Debian's copyright file of its package (/usr/share/doc/<package>/copyright)
// gives for the library's own files and for the code built into it.
// The libraries the game itself uses.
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
};
// The compiler's and the system's runtime, and the font.
constexpr const char* kRuntime[] = {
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
    "libcap and zstd (BSD-3-clause or GPL-2), lz4 (BSD-2-clause), libbsd (BSD-2-clause, BSD-3-clause, "
    "BSD-4-clause, ISC, Expat, Beerware, libutil-David-Nugent and public-domain parts), libmd (BSD-2-clause, "
    "BSD-3-clause, ISC, Beerware and public-domain parts), libexpat (MIT), libffi (Expat), liblzma (public domain)",
};
// The credits page's tabs: each a label with its list.
struct CreditTab {
    const char* tab;    // its button, "creditsTab<n>"
    const char* title;
    const char* label;  // the object showing its text
    std::span<const char* const> credits;
};
constexpr CreditTab kCreditTabs[] = {
    {"creditsTabLibraries", "Libraries", "creditsText", kCredits},
    {"creditsTabRuntime", "Runtime and font", "creditsRuntime", kRuntime},
    {"creditsTabLoaded", "Loaded with them", "creditsLoaded", kLoadedWith},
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
     "Slides up to 7 cells straight or diagonally, over the poles as well. Any piece in between blocks it."},
    {"rook", "Rook", "rookOpen", "Slides up to 7 cells straight.\nAny piece in between blocks it."},
    {"bishop", "Bishop", "bishopOpen", "Slides up to 7 cells diagonally.\nAny piece in between blocks it."},
    {"knight", "Knight", "knightOpen", "Leaps one cell one way and two the other, jumping over whatever stands between."},
    {"pawn", "Pawn", "pawnOpen",
     "Steps one cell straight, in any of the four directions, and captures diagonally. On a promotion column it "
     "becomes a queen."},
    {"delegate", "Delegate", "delegateOpen",
     "Infinity. Steps one cell diagonally and captures straight. On a promotion column it becomes a genie."},
    {"ninja", "Ninja", "ninjaOpen",
     "Infinity. Slides up to 4 cells diagonally and passes over pieces onto an empty cell; a capture needs a clear "
     "path."},
    {"ghost", "Ghost", "ghostOpen",
     "Infinity. Slides up to 4 cells straight and passes over pieces onto an empty cell; a capture needs a clear "
     "path."},
    {"matador", "Matador", "matadorOpen", "Infinity. Moves up to 2 cells straight or diagonally."},
    {"jester", "Jester", "jesterOpen", "Infinity. Leaps one cell one way and three the other."},
    {"genie", "Genie", "genieOpen",
     "Infinity, promoted from a delegate. Slides up to 4 cells straight or diagonally, passing over pieces like the "
     "ghost and the ninja."},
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
        else if (games.reading())
            text = "Your wins are being read";
        else
            text = games.signedIn() ? "No wins counted yet" : "Not signed in: no wins counted yet";
        if (object().ui) object().ui->text = text;
    }

private:
    std::string board_;
};

// The menu's view buttons and their hint, shown by the View switch, show
// only over a scene with a ball to turn and a camera to move (not in the
// lobbies), and not under the open menu panel or a game's open help page.
class ViewPads : public Behaviour {
public:
    ViewPads(Object& pads, Object& hint) : pads_(pads), hint_(hint) {}
    void start() override { menuPanel_ = engine().find("Menushit"); }
    // At once with the new scene, so that a lobby never shows them for a
    // frame. No scene makes or removes its ball or camera carrier once built.
    void sceneLoaded() override {
        const Scene* s = engine().scene();
        overBall_ = s && s->find("ball") && s->find("camzoom");
        help_ = s ? s->find("infoScreen") : nullptr;
        update();
    }
    void update() override {
        const bool covered = (menuPanel_ && menuPanel_->activeSelf()) || (help_ && help_->activeSelf());
        const bool shown = overBall_ && !covered;
        pads_.setActive(shown);
        hint_.setActive(shown);
        const glm::vec2 screen = engine().screenSize();
        if (hint_.ui) hint_.ui->rect = padHintRect(screen, padPlace(screen));
    }

private:
    Object& pads_;
    Object& hint_;
    const Object* menuPanel_ = nullptr;
    const Object* help_ = nullptr;  // the loaded game's help page
    bool overBall_ = false;         // the scene has a ball to turn and a camera to move
};

// Shows the credits while the menu's credits flag is on (the menu
// controller keeps only the flag), one of its tabs at a time: the first
// each time the page opens.
class CreditsPage : public Behaviour {
public:
    CreditsPage(const MenuLogic& menu, Object& page, std::vector<Object*> texts)
        : menu_(menu), page_(page), texts_(std::move(texts)) {}
    void update() override {
        const bool open = menu_.credits == 1;
        if (open && !page_.activeSelf()) showTab(0);
        page_.setActive(open);
    }
    void showTab(size_t tab) {
        for (size_t i = 0; i < texts_.size(); ++i) texts_[i]->setActive(i == tab);
    }

private:
    const MenuLogic& menu_;
    Object& page_;
    std::vector<Object*> texts_;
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

// A page's tab buttons, placed by placePanel.
void tabs(Scene& s, Object& parent, MenuLogic& menu,
          std::initializer_list<std::tuple<const char*, const char*, const char*>> list) {
    for (const auto& [name, text, op] : list) ui::button(s, name, text, glm::vec4(0.0f), ui::call(menu, op), {}, {}, &parent);
}

constexpr const char* kLeaderPanels[] = {"Leaderboard", "Leaderboard2", "Leaderboard3", "Leaderboard4"};

void buildPages(Scene& s, Object& menuPanel, MenuLogic& menu, OpenTabs& open) {
    Object& rules = ui::group(s, "Rules", &menuPanel);
    tabs(s, rules, menu, {{"rulesTabWin", "How to win", "ruleOpen"}, {"rulesTabPoles", "The poles", "polarOpen"}});
    ui::label(s, "slide_rules", kRulesText, glm::vec4(0.0f), ui::kText, 1.3f, &rules);
    ui::label(s, "slide_polars", kPolesText, glm::vec4(0.0f), ui::kText, 1.3f, &rules);

    Object& notes = ui::group(s, "Notes", &menuPanel);
    tabs(s, notes, menu, {{"notesTabNotes", "Notes", "notesOpen"}, {"notesTabForever", "Infinity", "foreverOpen"}});
    ui::label(s, "slide_notes", kNotesText, glm::vec4(0.0f), ui::kText, 1.3f, &notes);
    ui::label(s, "slide_forever", kInfinityText, glm::vec4(0.0f), ui::kText, 1.3f, &notes);

    Object& credits = ui::group(s, "Credits", &menuPanel);
    ui::label(s, "creditsTitle", "orbchess", glm::vec4(0.0f), kHeading, 2.4f, &credits);
    ui::label(s, "creditsIntro",
              "Chess on a ball of 12 rows by 24 columns, with the Classic and the Infinity rule set: made by the "
              "orbchess developers, on these libraries and their terms.",
              glm::vec4(0.0f), kDim, 1.2f, &credits);
    std::vector<Object*> texts;
    for (const CreditTab& t : kCreditTabs)
        texts.push_back(&ui::label(s, t.label, creditLines(t.credits), glm::vec4(0.0f), ui::kText, 1.25f, &credits));
    credits.setActive(false);
    auto& page = s.addBehaviour<CreditsPage>(s.create("creditsPage"), menu, credits, texts);
    for (size_t i = 0; i < std::size(kCreditTabs); ++i) {
        Object& tab = ui::button(s, kCreditTabs[i].tab, kCreditTabs[i].title, glm::vec4(0.0f),
                                 [&page, i] { page.showTab(i); }, {}, {}, &credits);
        open.add(&tab, {texts[i]});
    }
    page.showTab(0);
    // Marked by the flag itself, which the page follows.
    open.add(s.find("menuCredits"), [&menu] { return menu.credits == 1; });

    Object& pieces = ui::group(s, "Pieces", &menuPanel);
    for (const PieceSlide& p : kPieceSlides) {
        Object& button = ui::button(s, std::string(p.kind) + "Button", p.title, glm::vec4(0.0f),
                                    ui::call(menu, p.operation), {}, {}, &pieces);
        button.ui->textScale = 1.2f;
        Object& slide = ui::group(s, std::string("slide_") + p.kind, &pieces);
        open.add(&button, {&slide});
        // The piece's model on the left, its name and moves beside it.
        Object& model = s.create(std::string(p.kind) + "Model", &slide);
        UiElement view;
        view.kind = UiElement::Kind::Model;
        view.rect = glm::vec4(0.0f);
        view.mesh = pieceMeshName(*kindFromWord(p.kind));
        view.color = kModelWhite;
        view.modelTurn = {25.0f, 30.0f};
        model.ui = view;
        ui::label(s, std::string(p.kind) + "Title", p.title, glm::vec4(0.0f), kHeading, 2.6f, &slide);
        ui::label(s, std::string(p.kind) + "Text", p.text, glm::vec4(0.0f), ui::kText, 1.4f, &slide);
        // The king's page is open at the start, as its flag says.
        slide.setActive(p.operation == std::string("kingOpen"));
    }

    const auto titles = boardTitles();
    const char* switches[] = {"switchLeader", "switchLeader2", "switchLeader3", "switchLeader4"};
    const char* shortTitles[] = {"Infinity, computer", "Classic, computer", "Infinity, online", "Classic, online"};
    for (int k = 0; k < 4; ++k) {
        const std::string n = std::to_string(k + 1);
        Object& panel = ui::panel(s, kLeaderPanels[k], glm::vec4(0.0f), {0.05f, 0.06f, 0.1f, 0.98f}, &menuPanel);
        for (int j = 0; j < 4; ++j) {
            Object& tab = ui::button(s, "leaderTab" + n + "_" + std::to_string(j + 1), shortTitles[j], glm::vec4(0.0f),
                                     ui::call(menu, switches[j]), {}, {}, &panel);
            tab.ui->textScale = 1.1f;
            if (j == k) open.add(&tab, {&panel});  // each panel marks its own tab
        }
        ui::label(s, "leaderTitle" + n, titles[static_cast<size_t>(k)].second, glm::vec4(0.0f), kHeading, 2.2f, &panel);
        Object& score = ui::label(s, "leaderScore" + n, "", glm::vec4(0.0f), ui::kText, 1.8f, &panel);
        s.addBehaviour<BoardScore>(score, titles[static_cast<size_t>(k)].first);
        ui::button(s, "leaderClose" + n, "Close", glm::vec4(0.0f), ui::call(menu, "closeLeedz"), {}, {}, &panel);
        panel.setActive(false);
    }
}

// The typed position of the gamepad cursor, in a row along the bottom of the
// menu panel: x and y, placed in the window (from its bottom left) or on the
// desktop (from its top left).
void buildPointerRow(Scene& s, Object& menuPanel, CursorControlExample& cursor) {
    Object& row = ui::panel(s, "pointerPanel", glm::vec4(0.0f), {0.07f, 0.08f, 0.12f, 1.0f}, &menuPanel);
    ui::label(s, "pointerLabel", "Place the pointer at x, y", glm::vec4(0.0f), kDim, 1.2f, &row);
    // They start at the cursor's home.
    cursor._xPos = &ui::field(s, "pointerX", "960", glm::vec4(0.0f), 1.2f, &row);
    cursor._yPos = &ui::field(s, "pointerY", "540", glm::vec4(0.0f), 1.2f, &row);
    ui::button(s, "pointerWindow", "in the window", glm::vec4(0.0f), ui::call(cursor, "SetLocalCursorPos"), {}, {}, &row)
        .ui->textScale = 1.2f;
    ui::button(s, "pointerDesktop", "on the desktop", glm::vec4(0.0f), ui::call(cursor, "SetGlocalCursorPos"), {}, {},
               &row)
        .ui->textScale = 1.2f;
}

// The menu panel's entries, in the order MenuPanelPlaces lays them out.
struct Entry {
    const char* name;
    const char* text;
    const char* operation;
};
constexpr Entry kEntries[MenuPanelPlaces::kEntries] = {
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

void buildMenuPanel(Scene& s, MenuLogic& menu, CursorControlExample& cursor, OpenTabs& tabs) {
    // Over the whole window: nothing of the scene under it shows at its edges.
    Object& panel = ui::inStack(ui::panel(s, "Menushit", {0.0f, 0.0f, 1.0f, 1.0f}, {0.03f, 0.04f, 0.07f, 1.0f}),
                                ui::Stack::Panel);
    for (const Entry& e : kEntries)
        ui::button(s, e.name, e.text, glm::vec4(0.0f), ui::call(menu, e.operation), {}, {}, &panel);
    // The switches' labels beside their buttons; the view buttons start shown.
    ui::label(s, "highlightswitch", "Off", glm::vec4(0.0f), kDim, 1.3f, &panel);
    ui::label(s, "buttonsOnOff", "Buttons", glm::vec4(0.0f), kDim, 1.3f, &panel);
    buildPages(s, panel, menu, tabs);
    buildPointerRow(s, panel, cursor);

    // Which page is open: the entries by their sections, the tabs by their
    // slides (buildPages marks the piece, credits and leaderboard tabs as it makes them).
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
    Object& panel = ui::inStack(ui::panel(s, "GameOver", glm::vec4(0.0f), {0.05f, 0.06f, 0.1f, 0.95f}), ui::Stack::Panel);
    MenuLogic* m = &menu;
    Object* shown = &panel;
    ui::button(s, "gameOverNew", "New game", glm::vec4(0.0f), [m, shown] {
        shown->setActive(false);
        // The launch of the mode that was playing loads its scene (or lobby) afresh.
        if (MenuLogic::modeScene(m->mode)) m->launch(m->mode);
    }, {}, {}, &panel);
    ui::button(s, "gameOverMain", "Main menu", glm::vec4(0.0f), [m, shown] {
        shown->setActive(false);
        // The return toggles the menu panel: from a closed one it comes back closed.
        if (m->menuopen == 0) m->switchMenu();
        m->restartMain();
    }, {}, {}, &panel);
    panel.setActive(false);
}

// The main menu's mode buttons, in their order on the menu; the pass and
// play ones stand in "alonePanel".
struct StartButton {
    const char* name;
    const char* text;
    const char* op;
    bool alone = false;
};
constexpr StartButton kStartButtons[] = {
    {"startgame5", "Classic against the computer", "gonnaStartSingle1"},
    {"startgame6", "Infinity against the computer", "gonnaStartSingle2"},
    {"startAlone1", "Classic, pass and play", "gonnaStartAlone1", true},
    {"startAlone2", "Infinity, pass and play", "gonnaStartAlone2", true},
    {"startgame1", "Classic online", "gonnaStartLobby"},
    {"startgame2", "Infinity online", "gonnaStartLobby2"},
};

// The link buttons, each with the address it opens; one this build lacks has no button.
struct LinkButton {
    const char* name;
    const char* text;
    const char* op;
    std::string LinkSettings::*url;
};
constexpr LinkButton kLinkButtons[] = {
    {"linkForum", "Community forum", "reddit", &LinkSettings::communityForumUrl},
    {"linkGroup", "Our group", "facebook", &LinkSettings::socialGroupUrl},
    {"linkOtherGame", "Our other game", "velmar", &LinkSettings::otherGameStoreUrl},
    {"linkExpansion", "Expansion edition", "expansionPack", &LinkSettings::expansionStoreUrl},
};

void buildStartButtons(Scene& s, MenuLogic& menu, const LinkSettings& links) {
    Object* alone = nullptr;
    for (const StartButton& b : kStartButtons) {
        if (b.alone && !alone) alone = &ui::group(s, "alonePanel");
        ui::button(s, b.name, b.text, glm::vec4(0.0f), ui::call(menu, b.op), {}, {}, b.alone ? alone : nullptr);
    }
    Object& buy = ui::group(s, "buyPanel");
    auto& chat = s.addBehaviour<ChatLink>(buy, links);
    for (const LinkButton& l : kLinkButtons) {
        Object& b = ui::button(s, l.name, l.text, glm::vec4(0.0f), ui::call(chat, l.op), {}, {}, &buy);
        b.setActive(!(links.*l.url).empty());
    }
}

// The link buttons this build has.
int linkCount(const LinkSettings& links) {
    return static_cast<int>(std::count_if(std::begin(kLinkButtons), std::end(kLinkButtons),
                                          [&](const LinkButton& l) { return !(links.*l.url).empty(); }));
}

// The menu panel's elements where menuPanelPlaces and the pages' places put them.
void placePanel(Scene& s, const Metrics& m) {
    auto at = [&](const std::string& name, glm::vec4 rect) { place(s.find(name), m, rect); };
    const MenuPanelPlaces p = menuPanelPlaces(m);
    for (size_t i = 0; i < std::size(kEntries); ++i) at(kEntries[i].name, p.entries[i]);
    at("highlightswitch", p.highlightLabel);
    at("buttonsOnOff", p.viewLabel);
    const std::pair<const char*, glm::vec4> pointer[] = {
        {"pointerPanel", p.pointerPanel}, {"pointerLabel", p.pointerLabel},   {"pointerX", p.pointerX},
        {"pointerY", p.pointerY},         {"pointerWindow", p.pointerWindow}, {"pointerDesktop", p.pointerDesktop},
    };
    for (const auto& [name, rect] : pointer) at(name, rect);

    const std::vector<glm::vec4> two = p.tabRow(m, 2);
    for (const auto& [tabs, slides] : {std::pair{std::array{"rulesTabWin", "rulesTabPoles"}, std::array{"slide_rules", "slide_polars"}},
                                       std::pair{std::array{"notesTabNotes", "notesTabForever"}, std::array{"slide_notes", "slide_forever"}}})
        for (size_t i = 0; i < 2; ++i) {
            at(tabs[i], two[i]);
            at(slides[i], readingRect(m, p.page, 1.3f));
        }

    const CreditsPlaces credits = creditsPlaces(m, p, static_cast<int>(std::size(kCreditTabs)));
    at("creditsTitle", credits.title);
    at("creditsIntro", credits.intro);
    for (size_t i = 0; i < std::size(kCreditTabs); ++i) {
        at(kCreditTabs[i].tab, credits.tabs[i]);
        at(kCreditTabs[i].label, credits.text);
    }

    const PiecesPlaces pieces = piecesPlaces(m, p);
    for (size_t i = 0; i < std::size(kPieceSlides); ++i) {
        const std::string kind = kPieceSlides[i].kind;
        at(kind + "Button", pieces.buttons[i]);
        at(kind + "Model", pieces.model);
        at(kind + "Title", pieces.title);
        at(kind + "Text", pieces.text);
    }

    const LeaderPlaces leader = leaderPlaces(m, p);
    for (int k = 0; k < 4; ++k) {
        const std::string n = std::to_string(k + 1);
        at(kLeaderPanels[k], leader.panel);
        for (int j = 0; j < 4; ++j) at("leaderTab" + n + "_" + std::to_string(j + 1), leader.tabs[static_cast<size_t>(j)]);
        at("leaderTitle" + n, leader.title);
        at("leaderScore" + n, leader.score);
        at("leaderClose" + n, leader.close);
    }
}

// Every kept element of the menu in its place for the window's size.
void placeMenu(Scene& s, const Metrics& m, int links) {
    auto at = [&](const std::string& name, glm::vec4 rect) { place(s.find(name), m, rect); };
    const MainMenuPlaces main = mainMenuPlaces(m, links);
    for (size_t i = 0; i < std::size(kStartButtons); ++i) at(kStartButtons[i].name, main.modes[i]);
    size_t slot = 0;
    for (const LinkButton& l : kLinkButtons)
        if (Object* b = s.find(l.name); b && b->activeSelf() && slot < main.links.size()) place(b, m, main.links[slot++]);
    at("menuButton", topRows(m).menu);
    const EndStack end = endStack(m);
    at("GameOver", end.panel);
    at("gameOverNew", end.newGame);
    at("gameOverMain", end.mainMenu);
    placePanel(s, m);
    const SurePlaces sure = surePlaces(m);
    at("sureBox", sure.box);
    at("sureText", sure.text);
    at("sureYes", sure.yes);
    at("sureNo", sure.no);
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
    ui::button(s, "menuButton", "Menu", glm::vec4(0.0f), ui::call(menu, "switchMenu"), {}, {}, &main);
    buildGameOver(s, menu);
    auto& tabs = s.addBehaviour<OpenTabs>(s.create("openTabs"));
    buildMenuPanel(s, menu, cursor, tabs);
    menu.gameover = s.find("GameOver");

    // The exit question covers the whole window, so no page shows through it.
    Object& sure = ui::inStack(ui::panel(s, "Sure", {0.0f, 0.0f, 1.0f, 1.0f}, {0.02f, 0.025f, 0.045f, 1.0f}),
                               ui::Stack::Panel);
    ui::panel(s, "sureBox", glm::vec4(0.0f), {0.07f, 0.08f, 0.13f, 1.0f}, &sure);
    ui::label(s, "sureText", "Leave orbchess?", glm::vec4(0.0f), ui::kText, 2.0f, &sure);
    ui::button(s, "sureYes", "Leave", glm::vec4(0.0f), ui::call(menu, "ExitGame"), {}, {}, &sure);
    ui::button(s, "sureNo", "Stay", glm::vec4(0.0f), ui::call(menu, "closeSure"), {}, {}, &sure);

    // Everything above in its place for the window's size; Escape closes what is open.
    const int shownLinks = linkCount(links);
    s.addBehaviour<Placer>(s.create("menuLayout"), [&s, shownLinks](const Metrics& m) { placeMenu(s, m, shownLinks); });
    s.addBehaviour<CloseOnBack>(s.create("closeOnBack"));
}

void launchFromCommandLine(Engine& engine, const Profile& game, const std::string& scene, const LinkSettings& links) {
    Scene& kept = engine.kept();
    buildMenu(kept, links);
    kept.startPending();  // the menu's start comes before the launch, which it would undo
    MenuLogic* menu = menuLogicOn(kept.find("MENULOGIC"));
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
    ui::label(s, "titleName", "orbchess", glm::vec4(0.0f), kHeading, 6.0f);
    ui::label(s, "titleLine", "chess on a ball", glm::vec4(0.0f), kDim, 2.0f);
    Object& starter = s.create("justStart");
    auto& just = s.addBehaviour<JustStart>(starter);
    ui::button(s, "startButton", "Start", glm::vec4(0.0f), ui::call(just, "gonnaStartLobby")).ui->textScale = 2.0f;
    ui::label(s, "startHint", "or press A on a gamepad", glm::vec4(0.0f), kDim, 1.2f);
    s.addBehaviour<PlayerxStarter>(s.create("playerxStarter"));
    Object& sound = s.create("soundTest");
    sound.sound = std::make_unique<SoundSource>(engine.audio());
    s.addBehaviour<SoundTest>(sound, &engine.audio().clipOr("titleSound", [] {
        return synth::tone("titleSound", {523, 784}, 0.18f, 4.0f);
    }));
    s.addBehaviour<MoveLogic>(s.create("movelogic"));
    s.addBehaviour<Placer>(s.create("titleLayout"), [&s](const Metrics& m) {
        const TitlePlaces t = titlePlaces(m);
        place(s.find("titleName"), m, t.name);
        place(s.find("titleLine"), m, t.line);
        place(s.find("startButton"), m, t.start);
        place(s.find("startHint"), m, t.hint);
    });
    s.addBehaviour<BallFrame>(s.create("ballFrame"), [](const Metrics& m) { return titlePlaces(m).obstacles(); });
}

void buildMenuScene(Scene& s, const LinkSettings& links) {
    buildBackdrop(s);
    s.addBehaviour<BallMover>(*s.find("ball"));
    s.addBehaviour<CamZoom>(*s.find("camzoom"));
    ui::label(s, "menuName", "orbchess", glm::vec4(0.0f), kHeading, 4.5f);
    s.addBehaviour<Leaderzz>(s.create("leaderzz"));
    buildMenu(s.engine().kept(), links);
    // The ball between the title, the start and link buttons and the view pads.
    const int shownLinks = linkCount(links);
    s.addBehaviour<Placer>(s.create("menuNameLayout"),
                           [&s, shownLinks](const Metrics& m) { place(s.find("menuName"), m, mainMenuPlaces(m, shownLinks).title); });
    s.addBehaviour<BallFrame>(s.create("ballFrame"), [shownLinks](const Metrics& m) {
        return mainMenuPlaces(m, shownLinks).obstacles(m);
    });
}

}  // namespace

void registerShellScenes(Engine& engine, const LinkSettings& links) {
    engine.registerScene(kTitleScene, buildTitle);
    for (const char* name : {kMenuOpeningScene, MenuLogic::kMenuScene})
        engine.registerScene(name, [links](Scene& s) { buildMenuScene(s, links); });
}

}  // namespace orb
