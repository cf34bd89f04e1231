#pragma once

#include <array>
#include <vector>

#include <glm/vec4.hpp>

#include "shell/screen_layout.h"

namespace orb {

// Where the menus' elements stand in a window, in pixels: pure functions of
// its size (and of how many link buttons the build has), shared by the
// scenes that place the elements and frame the ball among them.

// The title screen: its name and line at the top, Start and its hint at the bottom.
struct TitlePlaces {
    glm::vec4 name, line, start, hint;
    std::vector<glm::vec4> obstacles() const;  // what the ball keeps clear of
};
TitlePlaces titlePlaces(const Metrics& m);

// The main menu: its title, the six start buttons (in their building order:
// Classic and Infinity against the computer, pass and play, online) and the
// link buttons the build has. A landscape window has the start buttons down
// the left and the links down the right; a tall one has them in pairs, the
// rule sets side by side, under the ball and above the view pads.
struct MainMenuPlaces {
    glm::vec4 title, titleText;
    std::array<glm::vec4, 6> modes;
    std::vector<glm::vec4> links;
    std::vector<glm::vec4> obstacles(const Metrics& m) const;  // with the Menu button and the view pads
};
MainMenuPlaces mainMenuPlaces(const Metrics& m, int links);

// The menu panel over the whole window: its ten entries (in their building
// order), the two switches' labels, the pages' area with a row of tabs along
// its top, and the row for placing the pointer along the bottom. A landscape
// window has the entries down the left beside the pages; a tall one has them
// in rows above the pages.
struct MenuPanelPlaces {
    static constexpr int kEntries = 10;
    static constexpr int kHighlight = 5, kView = 6;  // the entries with a switch beside them
    std::array<glm::vec4, kEntries> entries;
    glm::vec4 highlightLabel, viewLabel;
    glm::vec4 area;  // the pages: tabs and text
    glm::vec4 tabs;  // the row of tabs along the area's top
    glm::vec4 page;  // under the tabs
    glm::vec4 pointerPanel, pointerLabel, pointerX, pointerY, pointerWindow, pointerDesktop;
    // `count` tabs of the page in its row, each no wider than it needs.
    std::vector<glm::vec4> tabRow(const Metrics& m, int count, float fill = 0.16f) const;
};
MenuPanelPlaces menuPanelPlaces(const Metrics& m);

// A rect for reading matter in `r`: its middle, no wider than lines of
// some ninety letters of text of that scale.
glm::vec4 readingRect(const Metrics& m, glm::vec4 r, float scale);

// The credits page in the area: its title, its line about the game, its
// tabs and the text of its open tab.
struct CreditsPlaces {
    glm::vec4 title, intro, text;
    std::vector<glm::vec4> tabs;
};
CreditsPlaces creditsPlaces(const Metrics& m, const MenuPanelPlaces& p, int tabs);

// The pieces page: twelve piece buttons over the piece's model, name and moves.
struct PiecesPlaces {
    std::array<glm::vec4, 12> buttons;
    glm::vec4 model, title, text;
};
PiecesPlaces piecesPlaces(const Metrics& m, const MenuPanelPlaces& p);

// A leaderboard panel: over the pages' area, its four tabs, the board's
// title and score, and its Close.
struct LeaderPlaces {
    glm::vec4 panel;
    std::array<glm::vec4, 4> tabs;
    glm::vec4 title, score, close;
};
LeaderPlaces leaderPlaces(const Metrics& m, const MenuPanelPlaces& p);

// The exit question: a box in the middle with its line and two buttons.
struct SurePlaces {
    glm::vec4 box, text, yes, no;
};
SurePlaces surePlaces(const Metrics& m);

// A lobby: its title, the form (hosting and joining side by side in a
// landscape window, one above the other in a tall one) and the status line.
struct LobbyPlaces {
    glm::vec4 title, form, status;
    glm::vec4 hostTitle, hostPortLabel, hostPort, hostButton;
    glm::vec4 joinTitle, joinAddressLabel, joinAddress, joinPortLabel, joinPort, joinButton;
};
LobbyPlaces lobbyPlaces(const Metrics& m);

}  // namespace orb
