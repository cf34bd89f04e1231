#pragma once

#include <algorithm>
#include <cmath>
#include <optional>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include <glm/common.hpp>
#include <glm/geometric.hpp>

#include "engine/gl/ui.h"
#include "engine/ui_text.h"

namespace orb::test {

// The ball's picture, in pixels.
struct BallDisc {
    glm::vec2 centre{0.0f};
    float radius = 0.0f;
};

// What the window drew: its elements, and the ball when a scene shows one.
struct Drawing {
    std::vector<gl::DrawnElement> elements;
    std::optional<BallDisc> ball;
};

// The lines a window script's `layout` printed, from the first after
// `from` to its "layout end".
inline Drawing parseLayout(const std::string& output, size_t from = 0) {
    Drawing d;
    std::istringstream lines(output.substr(std::min(from, output.size())));
    for (std::string line; std::getline(lines, line);) {
        std::istringstream words(line);
        std::string head;
        words >> head;
        if (head == "layout" && line == "layout end") break;
        if (head == "ball") {
            BallDisc b;
            words >> b.centre.x >> b.centre.y >> b.radius;
            d.ball = b;
        }
        if (head != "ui") continue;
        gl::DrawnElement e;
        std::string word, fits;
        words >> e.name >> e.kind >> e.layer >> e.rect.x >> e.rect.y >> e.rect.z >> e.rect.w >> word >> e.textPixels >>
            e.textBox.x >> e.textBox.y >> e.textBox.z >> e.textBox.w >> fits >> word >> e.fill;
        e.textFits = fits == "fits";
        d.elements.push_back(e);
    }
    return d;
}

// Every layout a window script's output holds, in order.
inline std::vector<Drawing> parseLayouts(const std::string& output) {
    std::vector<Drawing> all;
    for (size_t from = 0, end; (end = output.find("layout end\n", from)) != std::string::npos; from = end + 1)
        all.push_back(parseLayout(output, from));
    return all;
}

namespace drawn_detail {

inline bool intersect(const glm::vec4& a, const glm::vec4& b, float slack = 0.5f) {
    return std::min(a.x + a.z, b.x + b.z) - std::max(a.x, b.x) > slack &&
           std::min(a.y + a.w, b.y + b.w) - std::max(a.y, b.y) > slack;
}

inline bool contains(const glm::vec4& outer, const glm::vec4& inner, float slack = 0.5f) {
    return inner.x >= outer.x - slack && inner.y >= outer.y - slack && inner.x + inner.z <= outer.x + outer.z + slack &&
           inner.y + inner.w <= outer.y + outer.w + slack;
}

// A surface others stand on: a panel, the leaderboard screen.
inline bool surface(const gl::DrawnElement& e) { return e.kind == "panel" || e.kind == "screen"; }
// What hides what was drawn before it under it.
inline bool opaque(const gl::DrawnElement& e) { return surface(e) && e.fill >= 0.85f; }

// What a player sees of an element: a label without a fill, or a panel,
// shows its text; everything else its whole rect.
inline std::optional<glm::vec4> seen(const gl::DrawnElement& e) {
    if (e.kind == "label" && e.fill <= 0.0f) return e.textBox;
    if (e.kind == "panel") return e.textPixels > 0.0f ? std::optional<glm::vec4>(e.textBox) : std::nullopt;
    if (e.kind == "screen") return e.rect;
    return e.rect;
}

inline std::string box(const glm::vec4& r) {
    std::ostringstream s;
    s << r.x << " " << r.y << " " << r.z << " " << r.w;
    return s.str();
}

}  // namespace drawn_detail

// The elements meant to stand over the ball.
inline const std::set<std::string>& overTheBall() {
    static const std::set<std::string> names = {"WIN",           "LOSE",       "GameOver",          "gameOverNew",
                                                "gameOverMain",  "infoScreen", "infoText",          "infoClose",
                                                "leaderboardScreen", "leaderboardClose", "winScreen"};
    return names;
}

// Everything wrong with a drawing in a window of that size, a line a fault:
// an element not wholly inside the window; text under the floor or over its
// rect's edge; two elements a player sees over one another, or one partly
// under an opaque surface drawn after it (one wholly under it is hidden, and
// not looked at); an element over the ball that is not meant to be there.
inline std::vector<std::string> layoutFaults(const Drawing& d, glm::vec2 screen) {
    using namespace drawn_detail;
    std::vector<std::string> faults;
    const std::vector<gl::DrawnElement>& all = d.elements;
    const glm::vec4 window{0.0f, 0.0f, screen.x, screen.y};
    std::vector<bool> hidden(all.size(), false);
    bool ballCovered = false;
    for (size_t i = 0; i < all.size(); ++i)
        for (size_t j = i + 1; j < all.size(); ++j)
            if (opaque(all[j]) && contains(all[j].rect, all[i].rect)) hidden[i] = true;
    for (size_t i = 0; i < all.size(); ++i) {
        const gl::DrawnElement& e = all[i];
        if (!hidden[i] && opaque(e) && contains(e.rect, window, 1.0f)) ballCovered = true;
        if (hidden[i]) continue;
        if (!contains(window, e.rect)) faults.push_back(e.name + " is not inside the window: " + box(e.rect));
        if (e.textPixels > 0.0f && e.textPixels < kMinTextPixels - 1e-3f)
            faults.push_back(e.name + "'s text is " + std::to_string(e.textPixels) + " px");
        if (!e.textFits) faults.push_back(e.name + "'s text runs over its rect: " + box(e.textBox) + " in " + box(e.rect));
        const std::optional<glm::vec4> mine = seen(e);
        for (size_t j = i + 1; j < all.size(); ++j) {
            if (hidden[j]) continue;
            const gl::DrawnElement& o = all[j];
            // A surface may stand wholly on another.
            if (opaque(o) && intersect(o.rect, e.rect) && !contains(o.rect, e.rect) &&
                !(surface(e) && contains(e.rect, o.rect)))
                faults.push_back(e.name + " lies partly under " + o.name);
            const std::optional<glm::vec4> theirs = seen(o);
            if (mine && theirs && !surface(e) && intersect(*mine, *theirs))
                faults.push_back(e.name + " and " + o.name + " overlap: " + box(*mine) + " and " + box(*theirs));
        }
    }
    if (d.ball && !ballCovered) {
        const BallDisc& b = *d.ball;
        if (b.centre.x - b.radius < -0.5f || b.centre.y - b.radius < -0.5f || b.centre.x + b.radius > screen.x + 0.5f ||
            b.centre.y + b.radius > screen.y + 0.5f)
            faults.push_back("the ball is not inside the window");
        for (size_t i = 0; i < all.size(); ++i) {
            const std::optional<glm::vec4> r = seen(all[i]);
            if (hidden[i] || !r || overTheBall().count(all[i].name) || surface(all[i])) continue;
            const glm::vec2 nearest = glm::clamp(b.centre, glm::vec2(r->x, r->y), glm::vec2(r->x + r->z, r->y + r->w));
            if (glm::length(nearest - b.centre) < b.radius - 0.5f) faults.push_back(all[i].name + " lies over the ball");
        }
    }
    return faults;
}

// The element of that name in the drawing, or none.
inline const gl::DrawnElement* drawnElement(const Drawing& d, const std::string& name) {
    for (const gl::DrawnElement& e : d.elements)
        if (e.name == name) return &e;
    return nullptr;
}

}  // namespace orb::test
