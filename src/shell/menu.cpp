/*
 * Drives the menu from tables: rows pair an operation name with the flag, object or scene it works
 * on, and awake turns the rows into named operations for the buttons. start then resets the flags
 * and fills the object pointers by name, so an operation finds its objects once start has run. A
 * launch records the mode, hides the start buttons and asks for a scene; restartMain reads that
 * mode to undo it and return. Pages and panels share one pattern: clear the rival flags, hide what
 * is shown, then toggle the chosen flag.
 */
#include "shell/menu.h"

#include <array>
#include <utility>

#include "engine/engine.h"

namespace orb {

namespace {

using Field = Object* MenuLogic::*;
using Flag = int MenuLogic::*;

// The objects the start-up looks up, in its order.
constexpr std::pair<const char*, Field> kLookups[] = {
    {"otherButtons", &MenuLogic::MainButtons},
    {"startgame1", &MenuLogic::destroyButtons1},
    {"startgame2", &MenuLogic::destroyButtons2},
    {"startgame5", &MenuLogic::destroyButtons5},
    {"startgame6", &MenuLogic::destroyButtons6},
    {"alonePanel", &MenuLogic::destroyButtons7},
    {"buyPanel", &MenuLogic::destroyButtons8},
    {"ViewButtons", &MenuLogic::viewbuttons},
    {"GameOver", &MenuLogic::GameFinished},
    {"Sure", &MenuLogic::Sure},
    {"Menushit", &MenuLogic::Menu},
    {"Rules", &MenuLogic::Rules},
    {"Pieces", &MenuLogic::Pieces},
    {"Notes", &MenuLogic::Notes},
    {"highlightswitch", &MenuLogic::highlightswitch},
    {"Leaderboard", &MenuLogic::Leader},
    {"Leaderboard2", &MenuLogic::Leader2},
    {"Leaderboard3", &MenuLogic::Leader3},
    {"Leaderboard4", &MenuLogic::Leader4},
    {"slide_forever", &MenuLogic::Forever},
    {"slide_notes", &MenuLogic::Note1},
    {"slide_polars", &MenuLogic::Polars},
    {"slide_rules", &MenuLogic::Howtowin},
    {"slide_genie", &MenuLogic::piece_genie},
    {"slide_king", &MenuLogic::piece_king},
    {"slide_queen", &MenuLogic::piece_queen},
    {"slide_rook", &MenuLogic::piece_rook},
    {"slide_bishop", &MenuLogic::piece_bishop},
    {"slide_knight", &MenuLogic::piece_knight},
    {"slide_pawn", &MenuLogic::piece_pawn},
    {"slide_delegate", &MenuLogic::piece_delegate},
    {"slide_ninja", &MenuLogic::piece_ninja},
    {"slide_matador", &MenuLogic::piece_matador},
    {"slide_jester", &MenuLogic::piece_jester},
    {"slide_ghost", &MenuLogic::piece_ghost},
    {"buttonsOnOff", &MenuLogic::arebuttonsOn},
    {"TOUCH", &MenuLogic::touchElmo},
};

// The start buttons, in the order a launch hides them and a return shows them.
constexpr Field kStartButtons[] = {&MenuLogic::destroyButtons1, &MenuLogic::destroyButtons2,
                                   &MenuLogic::destroyButtons5, &MenuLogic::destroyButtons6,
                                   &MenuLogic::destroyButtons7, &MenuLogic::destroyButtons8};

// Row 0 is blank so that a mode number indexes the table directly. Loops over it start at 1,
// because a null name can neither be bound nor compared.
struct Launch {
    const char* operation;
    const char* scene;
};
// Index = mode.
constexpr Launch kLaunches[] = {
    {nullptr, nullptr},
    {"gonnaStartLobby", "Lobby"},
    {"gonnaStartLobby2", "Lobby Infinity"},
    {"gonnaStartSingle1", "Single Player Mode"},
    {"gonnaStartSingle2", "Single Player Infinity Mode"},
    {"gonnaStartAlone1", "Alone Classic"},
    {"gonnaStartAlone2", "Alone Infinity"},
};

// A menu entry that toggles one page. The operations keep references to these rows, which holds
// because the table has static storage and outlives them.
struct Section {
    const char* operation;
    Flag flag;
    Field object;  // null: only the flag changes
};
constexpr Section kSections[] = {
    {"rulesOpen", &MenuLogic::rules, &MenuLogic::Rules},
    {"piecesOpen", &MenuLogic::pieces, &MenuLogic::Pieces},
    {"NotesOpen", &MenuLogic::notes, &MenuLogic::Notes},
    {"CreditsOpen", &MenuLogic::credits, nullptr},
};
// leader has no row in kSections but belongs here: opening a section must also mark the
// leaderboard closed, since closeAll hides its panels.
constexpr Flag kSectionFlags[] = {&MenuLogic::rules, &MenuLogic::pieces, &MenuLogic::notes, &MenuLogic::credits,
                                  &MenuLogic::leader};

// Two slides share one flag, and each operation acts in just one of its values, so pressing the
// same button twice is harmless. With rule1 at 1, polarOpen sets it to 0 and swaps Howtowin for
// Polars; pressed again it finds 0 and returns.
struct Slide {
    const char* operation;
    Flag flag;
    int actsWhen;  // the flag's value in which the operation acts
    Field shown, hidden;
};
// The actsWhen values must agree with start, which sets rule1 to 1 with Howtowin shown and
// notepage to 0 with Note1 shown.
constexpr Slide kSlides[] = {
    {"ruleOpen", &MenuLogic::rule1, 0, &MenuLogic::Howtowin, &MenuLogic::Polars},
    {"polarOpen", &MenuLogic::rule1, 1, &MenuLogic::Polars, &MenuLogic::Howtowin},
    {"notesOpen", &MenuLogic::notepage, 1, &MenuLogic::Note1, &MenuLogic::Forever},
    {"foreverOpen", &MenuLogic::notepage, 0, &MenuLogic::Forever, &MenuLogic::Note1},
};

// A piece page: its flag is the toggle state that openPiece reads, its slide the object shown
// while the flag is 1.
struct Page {
    const char* operation;
    Flag flag;
    Field slide;
};
// In the order closeSet hides the slides.
constexpr Page kPages[] = {
    {"kingOpen", &MenuLogic::king, &MenuLogic::piece_king},
    {"queenOpen", &MenuLogic::queen, &MenuLogic::piece_queen},
    {"rookOpen", &MenuLogic::rook, &MenuLogic::piece_rook},
    {"bishopOpen", &MenuLogic::bishop, &MenuLogic::piece_bishop},
    {"knightOpen", &MenuLogic::knight, &MenuLogic::piece_knight},
    {"pawnOpen", &MenuLogic::pawn, &MenuLogic::piece_pawn},
    {"delegateOpen", &MenuLogic::deligate, &MenuLogic::piece_delegate},
    {"ninjaOpen", &MenuLogic::ninja, &MenuLogic::piece_ninja},
    {"ghostOpen", &MenuLogic::ghost, &MenuLogic::piece_ghost},
    {"matadorOpen", &MenuLogic::matador, &MenuLogic::piece_matador},
    {"jesterOpen", &MenuLogic::jester, &MenuLogic::piece_jester},
    {"genieOpen", &MenuLogic::genie, &MenuLogic::piece_genie},
};

// Indexed together with kLeaderSwitches, so the two must keep the same order. The first panel is
// also opened by LeaderSwitchOn, which records it in leader and leaves leaderopen at 0.
constexpr std::pair<Flag, Field> kLeaderPanels[] = {
    {&MenuLogic::leaderopen, &MenuLogic::Leader},
    {&MenuLogic::leaderopen2, &MenuLogic::Leader2},
    {&MenuLogic::leaderopen3, &MenuLogic::Leader3},
    {&MenuLogic::leaderopen4, &MenuLogic::Leader4},
};
constexpr const char* kLeaderSwitches[] = {"switchLeader", "switchLeader2", "switchLeader3", "switchLeader4"};

// A missing object is skipped: the menu goes on without it.
void show(Object* o, bool shown) {
    if (o) o->setActive(shown);
}

// Needs a ui part as well as the object; without either the text is dropped.
void setText(Object* o, const char* text) {
    if (o && o->ui) o->ui->text = text;
}

}  // namespace

// The range test keeps the index inside the table: 0 and 7 both give null.
const char* MenuLogic::modeScene(int m) { return m >= 1 && m <= 6 ? kLaunches[m].scene : nullptr; }

// Compares text, not pointers, so a name from elsewhere matches. "Alone Classic" gives 5; the
// menu's own scene is in no row and gives 0.
int MenuLogic::modeOf(std::string_view scene) {
    for (int m = 1; m <= 6; ++m)
        if (scene == kLaunches[m].scene) return m;
    return 0;
}

// Binds names before start has looked up any object. This works because the closures read the
// member pointers through this at the time of the press, not here.
void MenuLogic::awake() {
    const std::pair<const char*, void (MenuLogic::*)()> operations[] = {
        {"menuPress", &MenuLogic::menuPress},
        {"menuButtons", &MenuLogic::menuButtons},
        {"switchMenu", &MenuLogic::switchMenu},
        {"killButtons", &MenuLogic::killButtons},
        {"birthButtons", &MenuLogic::birthButtons},
        {"restartMain", &MenuLogic::restartMain},
        {"loadNewGame", &MenuLogic::loadNewGame},
        {"closeLeader", &MenuLogic::closeLeader},
        {"closeAll", &MenuLogic::closeAll},
        {"closeSet", &MenuLogic::closeSet},
        {"LeaderSwitchOn", &MenuLogic::LeaderSwitchOn},
        {"LeaderSwitchOff", &MenuLogic::LeaderSwitchOff},
        {"closeLeedz", &MenuLogic::closeLeedz},
        {"HighlightChange", &MenuLogic::HighlightChange},
        {"switchButtons", &MenuLogic::switchButtons},
    };
    // The member pointer is copied into the closure as f: the array is local to awake, and C++17
    // lets no lambda capture a structured binding.
    for (const auto& [name, fn] : operations) bind(name, [this, f = fn] { (this->*f)(); });
    for (int m = 1; m <= 6; ++m) bind(kLaunches[m].operation, [this, m] { launch(m); });
    // A row without an object passes null, so openSection changes the flag and show does nothing.
    for (const Section& s : kSections) bind(s.operation, [this, &s] { openSection(s.flag, s.object ? this->*s.object : nullptr); });
    for (const Slide& s : kSlides)
        bind(s.operation, [this, &s] {
            // Outside its value the operation leaves both slides and the flag alone.
            if (this->*s.flag != s.actsWhen) return;
            this->*s.flag = 1 - s.actsWhen;
            show(this->*s.shown, true);
            show(this->*s.hidden, false);
        });
    for (const Page& p : kPages) bind(p.operation, [this, &p] { openPiece(p.flag, this->*p.slide); });
    for (int k = 0; k < 4; ++k) bind(kLeaderSwitches[k], [this, k] { switchLeaderPanel(k); });
    bind("GameOver", [this] { show(GameFinished, true); });
    bind("openSure", [this] { show(Sure, true); });
    bind("closeSure", [this] { show(Sure, false); });
    bind("ExitGame", [this] { engine().app().quit(); });
}

// Puts flags and objects into one agreed state, since the toggles trust the flags and never ask an
// object whether it is shown. The lookups must come before the calls to show, which would
// otherwise skip null pointers.
void MenuLogic::start() {
    // Borrowed: the object owns the source, and killButtons clears this pointer when it frees it.
    mySound = object().sound.get();
    mode = xbox = menuopen = 0;
    rules = pieces = notes = credits = leader = 0;
    rule1 = 1;
    notepage = 0;
    for (const Page& p : kPages) this->*p.flag = 0;
    // Set after the loop that zeroes the page flags. The king page thus counts as open, and a
    // first press of kingOpen closes it.
    king = 1;
    leaderopen = leaderopen2 = leaderopen3 = leaderopen4 = 0;
    highlight = viewbuttonsOnOff = 0;
    for (const auto& [name, field] : kLookups) this->*field = engine().find(name);

    show(Howtowin, true);
    show(Polars, false);
    show(Note1, true);
    show(Forever, false);
    show(Sure, false);
    show(Menu, false);
    show(Rules, false);
    show(Pieces, false);
    show(Notes, false);
    // The leaderboard panels keep the state the scene gave them until this delayed call hides
    // them.
    invoke("closeLeader", 1.0);
    if (mySound && introSong) mySound->playOneShot(*introSong, 0.5f);
}

void MenuLogic::update() { menuPress(); }

// Polls when the counter is 0, so on calls 0, 10, 20 and so on. While the pad reports Start as
// held, each poll toggles the panel, and the counter limits that to one toggle in ten calls.
void MenuLogic::menuPress() {
    if (xbox == 0) menuButtons();
    if (++xbox == 10) xbox = 0;
}

void MenuLogic::menuButtons() {
    if (engine().input().padHeld("X360_Start")) switchMenu();
}

// The panel and the main buttons take turns: showing one hides the other.
void MenuLogic::switchMenu() {
    if (menuopen == 0) {
        show(Menu, true);
        show(MainButtons, false);
        menuopen = 1;
    } else if (menuopen == 1) {
        show(Menu, false);
        show(MainButtons, true);
        menuopen = 0;
    }
}

// newMode must be 1 to 6; it indexes the table unchecked, and row 0 has no scene name. The scene
// is tested before the mode or the buttons change, so a refused launch leaves the menu usable.
void MenuLogic::launch(int newMode) {
    const char* scene = kLaunches[newMode].scene;
    // A mode whose scene this build lacks launches nothing and changes nothing.
    if (!engine().hasScene(scene)) {
        engine().log().warn(std::string("no scene \"") + scene + "\" to launch");
        return;
    }
    mode = newMode;
    killButtons();
    engine().requestScene(scene);
}

// Unlike launch it does not ask whether the scene exists. The mode is still recorded, because
// restartMain chooses its way back by it.
void MenuLogic::launchNow(int newMode, const std::string& scene) {
    mode = newMode;
    killButtons();
    engine().loadScene(scene);
}

void MenuLogic::killButtons() {
    for (Field f : kStartButtons) show(this->*f, false);
    // The intro music goes with the source; nothing makes it again.
    object().sound.reset();
    // The source this pointed to has just been freed.
    mySound = nullptr;
}

// Shows the buttons again but does not bring back the sound source that killButtons removed.
void MenuLogic::birthButtons() {
    for (Field f : kStartButtons) show(this->*f, true);
}

// Returns from the launched mode to the menu. The panel is toggled and the start buttons shown
// even when no mode was launched; the network and scene steps need a mode from 1 to 6.
void MenuLogic::restartMain() {
    switchMenu();
    birthButtons();
    if (mode == 0) {
        engine().log().info("restartMain: no mode was launched from this menu");
        return;
    }
    if (mode < 1 || mode > 6) return;
    // Modes 1 and 2 are the lobby launches, the two that may have a network manager running.
    if (mode <= 2) {
        NetworkHooks& net = engine().network();
        if (net.managerExists()) {
            using Step = NetworkHooks::Step;
            for (Step s : {Step::StopClient, Step::StopHost, Step::StopClient, Step::StopServer, Step::DisconnectAll})
                net.run(s);
            // Only schedules the manager's removal and returns, so the scene request below is made
            // first.
            ExitDelay();
        } else {
            engine().log().info("restartMain: no network manager to stop");
        }
    }
    // The single-scene load replaces the mode's scene (or its lobby) with the menu's.
    engine().requestScene(kMenuScene);
    // Cleared last, as the branches above depend on it. Another restartMain then stops at the mode
    // 0 message.
    mode = 0;
}

// Removes the network manager 0.1 after the stop steps. The step count sits behind a shared
// pointer so that copies of the closure count together: the first run destroys the manager, the
// second returns an empty optional.
void MenuLogic::ExitDelay() {
    auto steps = std::make_shared<int>(0);
    Engine* e = &engine();
    engine().scheduler().startRoutine(
        this,
        [e, steps]() -> std::optional<double> {
            // Asked again here, because the manager may have gone since restartMain checked.
            if ((*steps)++ == 0) {
                if (e->network().managerExists()) e->network().run(NetworkHooks::Step::DestroyManager);
                return 0.1;
            }
            return std::nullopt;
        },
        engine().clock().time() + 0.1);
}

// The hook may be unset, so it is tested before it is called.
void MenuLogic::loadNewGame() {
    if (engine().network().shutdown) engine().network().shutdown();
}

// Activates the four panels before hiding them again and leaves their flags as they are, unlike
// hideLeaderPanels.
void MenuLogic::closeLeader() {
    for (const auto& [flag, panel] : kLeaderPanels) show(this->*panel, true);
    for (const auto& [flag, panel] : kLeaderPanels) show(this->*panel, false);
}

// Every page the menu's entries open goes, the leaderboard panels with the
// sections: a page opened next is the only one shown.
void MenuLogic::closeAll() {
    show(Rules, false);
    show(Pieces, false);
    show(Notes, false);
    hideLeaderPanels();
}

// The section's own flag is spared in the loop, as the toggle below still needs its old value.
// With rules at 1, piecesOpen clears rules, hides the pages, then shows Pieces; piecesOpen again
// finds pieces at 1 and just clears it, closeAll having hidden the page.
void MenuLogic::openSection(Flag flag, Object* section) {
    for (Flag f : kSectionFlags)
        if (f != flag) this->*f = 0;
    closeAll();
    if (this->*flag == 0) {
        this->*flag = 1;
        show(section, true);
    } else if (this->*flag == 1) {
        this->*flag = 0;
    }
}

// Clears the other sections' flags but not leader, which decides below between opening and
// closing.
void MenuLogic::LeaderSwitchOn() {
    rules = pieces = notes = credits = 0;
    closeAll();
    // A toggle, as the sections are: open again, it is closed (closeAll hid it).
    if (leader == 0) {
        leader = 1;
        show(Leader, true);
    } else if (leader == 1) {
        leader = 0;
    }
}

// With the leaderboard already closed, this shows gameover, the object set by the scene, not
// GameFinished, which is looked up by name.
void MenuLogic::LeaderSwitchOff() {
    if (leader == 1) {
        leader = 0;
        show(Leader, false);
    } else if (leader == 0) {
        show(gameover, true);
        show(Leader, false);
    }
}

// Hides the slides without touching their flags; openPiece relies on this, as it tests its flag
// after the call.
void MenuLogic::closeSet() {
    for (const Page& p : kPages) show(this->*p.slide, false);
}

// Works as openSection does, on the piece pages. From the start state, queenOpen clears king,
// hides the slides, sets queen to 1 and shows its slide.
void MenuLogic::openPiece(Flag flag, Object* slide) {
    for (const Page& p : kPages)
        if (p.flag != flag) this->*p.flag = 0;
    closeSet();
    if (this->*flag == 0) {
        this->*flag = 1;
        show(slide, true);
    } else if (this->*flag == 1) {
        this->*flag = 0;
    }
}

// k indexes the table unchecked. Opening a panel closes the other three in the same pass, so at
// most one of these flags is 1 afterwards.
void MenuLogic::switchLeaderPanel(int k) {
    const auto& [flag, panel] = kLeaderPanels[k];
    if (this->*flag == 0) {
        for (const auto& [f, p] : kLeaderPanels) {
            // Compares the table's member pointers, not the objects, so two panels that were not
            // found are still told apart.
            show(this->*p, p == panel);
            this->*f = f == flag ? 1 : 0;
        }
    } else if (this->*flag == 1) {
        show(this->*panel, false);
        this->*flag = 0;
    }
}

// Clearing the flags with the panels lets the next switch press open one instead of closing a
// hidden one.
void MenuLogic::hideLeaderPanels() {
    for (const auto& [flag, panel] : kLeaderPanels) {
        show(this->*panel, false);
        this->*flag = 0;
    }
}

void MenuLogic::closeLeedz() {
    hideLeaderPanels();
    // Closed by its own Close, the next press of Leaderboards opens it again.
    leader = 0;
}

// Changes the flag and the label together; the label names the state just entered.
void MenuLogic::HighlightChange() {
    if (highlight == 0) {
        setText(highlightswitch, "On");
        highlight = 1;
    } else if (highlight == 1) {
        setText(highlightswitch, "Off");
        highlight = 0;
    }
}

// The view buttons and touchElmo appear and vanish together, and the label follows the flag.
void MenuLogic::switchButtons() {
    if (viewbuttonsOnOff == 0) {
        show(viewbuttons, true);
        viewbuttonsOnOff = 1;
        setText(arebuttonsOn, "Buttons");
        show(touchElmo, true);
    } else if (viewbuttonsOnOff == 1) {
        show(viewbuttons, false);
        viewbuttonsOnOff = 0;
        setText(arebuttonsOn, "Touch Swipe");
        show(touchElmo, false);
    }
}

// Looks at the first behaviour alone: a MenuLogic further down the list is not found. A null
// holder, an empty list or a first behaviour of another type gives null.
MenuLogic* menuLogicOn(Object* holder) {
    return holder && !holder->behaviours().empty() ? dynamic_cast<MenuLogic*>(holder->behaviours().front()) : nullptr;
}

}  // namespace orb
