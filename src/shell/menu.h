#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "engine/behaviour.h"

namespace orb {

class Object;
class SoundSource;
struct Clip;

// The menu controller. It lives among the engine's kept objects, with the
// menu it drives, so it outlives the scene loads it makes: it launches the six
// modes by scene name, brings the player back to the menu (stopping the
// network after online play), opens and closes the menu panel, its pages and
// its leaderboard panels, and quits. Every operation is bound by name for the
// buttons; flags are ints, 1 open or on, 0 closed or off, and a toggle acts
// on 0 and 1 only.
class MenuLogic : public Behaviour {
public:
    void awake() override;
    void start() override;
    void update() override;

    // Set on the controller's object by the scene.
    const Clip* introSong = nullptr;
    Object* gameover = nullptr;

    SoundSource* mySound = nullptr;
    int mode = 0;  // 0 while the menu is shown, else the mode last launched (1 to 6)
    int xbox = 0;  // frame counter of the gamepad poll, 0 to 9
    int menuopen = 0;

    // Sections, slides, piece pages, leaderboard panels and switches.
    int rules = 0, pieces = 0, notes = 0, credits = 0, leader = 0;
    int rule1 = 1, notepage = 0;
    int king = 1, queen = 0, rook = 0, bishop = 0, knight = 0, pawn = 0, deligate = 0, ninja = 0, ghost = 0,
        matador = 0, jester = 0, genie = 0;
    int leaderopen = 0, leaderopen2 = 0, leaderopen3 = 0, leaderopen4 = 0;
    int highlight = 0, viewbuttonsOnOff = 0;

    // Scene objects looked up at the start.
    Object *MainButtons = nullptr, *destroyButtons1 = nullptr, *destroyButtons2 = nullptr,
           *destroyButtons5 = nullptr, *destroyButtons6 = nullptr, *destroyButtons7 = nullptr,
           *destroyButtons8 = nullptr, *viewbuttons = nullptr, *GameFinished = nullptr, *Sure = nullptr,
           *Menu = nullptr, *Rules = nullptr, *Pieces = nullptr, *Notes = nullptr, *highlightswitch = nullptr,
           *Leader = nullptr, *Leader2 = nullptr, *Leader3 = nullptr, *Leader4 = nullptr, *Forever = nullptr,
           *Note1 = nullptr, *Polars = nullptr, *Howtowin = nullptr, *piece_genie = nullptr, *piece_king = nullptr,
           *piece_queen = nullptr, *piece_rook = nullptr, *piece_bishop = nullptr, *piece_knight = nullptr,
           *piece_pawn = nullptr, *piece_delegate = nullptr, *piece_ninja = nullptr, *piece_matador = nullptr,
           *piece_jester = nullptr, *piece_ghost = nullptr, *arebuttonsOn = nullptr, *touchElmo = nullptr;

    // The scene each launch loads, by mode (index 1 to 6).
    static const char* modeScene(int mode);
    // The mode whose launch loads that scene (1 to 6), or 0.
    static int modeOf(std::string_view scene);
    static constexpr const char* kMenuScene = "StartBall2";

    void switchMenu();
    void menuButtons();
    void menuPress();
    void launch(int newMode);
    // A launch that loads its scene at once, the mode's own or one the mode
    // leads to (the game a lobby opens): a game asked for on the command line.
    void launchNow(int newMode, const std::string& scene);
    void killButtons();
    void birthButtons();
    void restartMain();
    void loadNewGame();
    void closeLeader();

    // Pages and panels.
    void closeAll();
    void closeSet();
    void openSection(int MenuLogic::*flag, Object* section);
    void LeaderSwitchOn();
    void LeaderSwitchOff();
    void openPiece(int MenuLogic::*flag, Object* slide);
    void switchLeaderPanel(int k);  // k 0 to 3
    void closeLeedz();
    void HighlightChange();
    void switchButtons();

private:
    void ExitDelay();
    // The four leaderboard panels hidden, their flags 0.
    void hideLeaderPanels();
};

// The menu's logic on its holder ("MENULOGIC"), or nothing where there is none.
MenuLogic* menuLogicOn(Object* holder);

}  // namespace orb
