#pragma once

#include <functional>
#include <span>
#include <string_view>
#include <vector>

#include <glm/mat4x4.hpp>
#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

#include "engine/behaviour.h"

namespace orb {

class Object;

// The window's size and the sizes every screen's layout takes from it, in
// pixels. Rects here are pixels too (x, y, width, height, origin top-left)
// until they are handed to an element as screen fractions.
struct Metrics {
    explicit Metrics(glm::vec2 screen);

    glm::vec2 screen;
    float shorter;  // the window's shorter side
    float margin;   // from the window's edges, and between groups
    float gap;      // between neighbours in a group
    // No wider than a little more than tall: groups that stand side by side
    // in a landscape window stand one above the other.
    bool tall;

    // The height text of that scale is drawn at (the floor at the least).
    float text(float scale) const;
    // A button for one line of text of that scale, with room round it.
    float button(float scale) const;
    // A box for n lines of text of that scale.
    float lines(float scale, int n) const;
    // A generous width of a line of text at that height in the game's font.
    static float width(std::string_view text, float pixels);
    glm::vec4 fraction(glm::vec4 pixels) const;
};

// Gives the element the rect (pixels), as screen fractions.
void place(Object* element, const Metrics& m, glm::vec4 pixels);

// The row of signs along the top of a ball scene (the turn sign with the
// slow sign under it at the left, the clock in the middle, the side label
// and the help button at the right) and the Menu button under its right end.
struct TopRows {
    glm::vec4 sign, slow, clock, side, help, menu;
    float bottom = 0.0f;  // below all of them
};
TopRows topRows(const Metrics& m);

// The end of a game, down the middle of the window under the top rows: the
// band the leaderboard screen stands in, the banner, and the panel with its
// New game and Main menu under it, all above the view pads and their hint;
// and the room under the panel, over the pads, where the screen stands when
// its lines do not fit the band.
struct EndStack {
    glm::vec4 screenBand, banner, panel, newGame, mainMenu, lowerBand;
};
EndStack endStack(const Metrics& m);

// The help page of a game, under the top rows: its text and its Close.
struct HelpPage {
    glm::vec4 page, text, close;
};
HelpPage helpPage(const Metrics& m);

// The view pads with their captions, and their hint, as rects (pixels).
std::vector<glm::vec4> padRects(const Metrics& m);

// A rect round a line of text of that height, centred on the rect given.
glm::vec4 textBox(glm::vec4 around, std::string_view text, float pixels);

// The ball's picture: its middle and radius in pixels.
struct Disc {
    glm::vec2 centre{0.0f};
    float radius = 0.0f;
};
// Where the ball stands among the obstacles: at `home` where that touches
// none of them and lies a twentieth of the window's shorter side from its
// edges; else at home's middle, smaller, keeping that from the edges and a
// margin from the obstacles, where it keeps nine tenths of the largest such
// disc no larger than `home` elsewhere; else that disc, of those the one
// with the most room round it (in a tall window, straight above or below
// home's middle).
Disc clearDisc(const Metrics& m, const Disc& home, std::span<const glm::vec4> obstacles);

// Places its scene's elements for the window's size: when the scene starts,
// and on every frame the size has changed.
class Placer : public Behaviour {
public:
    explicit Placer(std::function<void(const Metrics&)> place) : place_(std::move(place)) {}
    void start() override;
    void update() override;

private:
    std::function<void(const Metrics&)> place_;
    glm::vec2 placed_{0.0f};
};

// Frames the ball of its scene in the room its interface leaves: the
// scene's two cameras ("regcam", "biggercam") get the lens that shows the
// ball, as seen from the main camera's place at the start, where clearDisc
// puts it among the obstacles the function gives for the window's size.
class BallFrame : public Behaviour {
public:
    explicit BallFrame(std::function<std::vector<glm::vec4>(const Metrics&)> obstacles)
        : obstacles_(std::move(obstacles)) {}
    void start() override;
    void update() override;

private:
    std::function<std::vector<glm::vec4>(const Metrics&)> obstacles_;
    Object* cameras_[2] = {nullptr, nullptr};
    glm::mat4 home_{1.0f};  // the main camera's pose at the start
    glm::vec2 framed_{0.0f};
};

}  // namespace orb
