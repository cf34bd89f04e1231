#include "shell/screen_layout.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include <glm/common.hpp>
#include <glm/geometric.hpp>

#include "engine/engine.h"
#include "engine/raycast.h"
#include "engine/ui_text.h"
#include "shell/models.h"
#include "shell/view_controls.h"

namespace orb {

Metrics::Metrics(glm::vec2 s)
    : screen(glm::max(s, glm::vec2(1.0f))),
      shorter(std::min(screen.x, screen.y)),
      margin(std::max(6.0f, 0.02f * shorter)),
      gap(std::max(4.0f, 0.5f * margin)),
      tall(screen.x < 1.15f * screen.y) {}

float Metrics::text(float scale) const { return textPixels(screen, scale); }

float Metrics::button(float scale) const { return 2.4f * text(scale); }

float Metrics::lines(float scale, int n) const { return text(scale) * (static_cast<float>(n) + 0.8f); }

float Metrics::width(std::string_view text, float pixels) {
    // Half the height a letter and half again a line: more than the font's
    // letters take but for runs of the widest (m, W).
    return pixels * (0.5f * static_cast<float>(text.size()) + 0.5f);
}

glm::vec4 Metrics::fraction(glm::vec4 p) const { return p / glm::vec4(screen, screen); }

void place(Object* element, const Metrics& m, glm::vec4 pixels) {
    if (element && element->ui) element->ui->rect = m.fraction(pixels);
}

TopRows topRows(const Metrics& m) {
    const float row = std::max({m.button(1.4f), 1.5f * m.text(2.0f), m.lines(1.5f, 2)});
    const float right = m.screen.x - m.margin, second = m.margin + row + m.gap;
    TopRows t;
    t.help = {right - row, m.margin, row, row};
    const float side = Metrics::width("You: White", m.text(1.5f)) + 2.0f * m.gap;
    t.side = {t.help.x - m.gap - side, m.margin, side, row};
    // Wide enough for "Disconnected", the clock's longer line when the other device has gone.
    const float clock = std::max(0.2f * m.screen.x, Metrics::width("Disconnected", m.text(1.5f)) + 2.0f * m.gap);
    t.clock = {0.5f * (m.screen.x - clock), m.margin, clock, row};
    const float sign = std::max(0.12f * m.screen.x, Metrics::width("STOP", m.text(2.0f)) + 2.0f * m.gap);
    t.sign = {m.margin, m.margin, sign, row};
    t.slow = {m.margin, second, sign, row};
    const float menu = std::max(0.12f * m.screen.x, Metrics::width("Menu", m.text(1.4f)) + 4.0f * m.gap);
    t.menu = {right - menu, second, menu, m.button(1.4f)};
    t.bottom = std::max(t.slow.y + t.slow.w, t.menu.y + t.menu.w);
    return t;
}

std::vector<glm::vec4> padRects(const Metrics& m) {
    const PadPlace p = padPlace(m.screen);
    const glm::vec4 size(m.screen, m.screen);
    std::vector<glm::vec4> out;
    for (const glm::vec4& pad : {p.ball, p.camera})
        out.push_back(glm::vec4(pad.x, pad.y - p.caption, pad.z, pad.w + p.caption) * size);
    out.push_back(padHintRect(m.screen, p) * size);
    return out;
}

EndStack endStack(const Metrics& m) {
    const TopRows rows = topRows(m);
    const PadPlace pads = padPlace(m.screen);
    // The hint line stands above the pads, or between them at the bottom.
    const float floor = padHintRect(m.screen, pads).y * m.screen.y - m.gap;
    // The leaderboard screen at its least (its text at the floor) is some
    // 150 pixels tall and 240 wide. It stands in the middle of the window's
    // width, as the banner and the panel do: between the signs on the left
    // and the labels and buttons on the right, right under the clock, where
    // it fits between them; else under all of them, across the window.
    const float band = 12.5f * kMinTextPixels, bandWidth = 20.0f * kMinTextPixels;
    const float middle = 0.5f * m.screen.x;
    const float half = std::min(middle - (rows.slow.x + rows.slow.z + m.gap),
                                std::min(rows.side.x, rows.menu.x) - m.gap - middle);
    const float left = middle - half, right = middle + half;
    const bool between = right - left >= bandWidth;
    const float top = (between ? rows.clock.y + rows.clock.w : rows.bottom) + m.gap;
    // The banner, the room under it and the panel's buttons as large as the
    // window allows; smaller, in that order, where the band, the banner and
    // the panel would not fit above the hint.
    float banner = std::max(1.6f * m.text(5.0f), std::min(2.2f * m.text(5.0f), 0.2f * m.screen.y));
    float under = std::max(m.gap, 0.03f * m.screen.y);
    float button = 1.15f * m.button(1.4f);
    float missing = band + m.gap + banner + under + button + 2.0f * m.gap - (floor - top);
    auto take = [&missing](float& size, float least) {
        const float cut = std::clamp(missing, 0.0f, std::max(0.0f, size - least));
        size -= cut;
        missing -= cut;
    };
    take(banner, 2.5f * kMinTextPixels);
    take(under, m.gap);
    take(button, m.button(1.4f));
    const float panel = button + 2.0f * m.gap;
    // Across the middle where there is room, else as high as the band above
    // it allows, and higher still where the panel would reach the hint.
    float y = std::max(0.5f * (m.screen.y - banner), top + band + m.gap);
    y -= std::max(0.0f, y + banner + under + panel - floor);
    EndStack e;
    e.screenBand = between ? glm::vec4(left, top, right - left, y - m.gap - top)
                           : glm::vec4(m.margin, top, m.screen.x - 2.0f * m.margin, y - m.gap - top);
    e.screenBand.w = std::max(0.0f, e.screenBand.w);
    e.banner = {0.0f, y, m.screen.x, banner};
    const float width = std::max(0.17f * m.screen.x, Metrics::width("Main menu", m.text(1.4f)) + 4.0f * m.gap);
    const float apart = std::max(m.gap, 0.02f * m.screen.x);
    const float across = 2.0f * width + apart + 2.0f * m.gap;
    e.panel = {0.5f * (m.screen.x - across), y + banner + under, across, panel};
    e.newGame = {e.panel.x + m.gap, e.panel.y + m.gap, width, button};
    e.mainMenu = {e.newGame.x + width + apart, e.newGame.y, width, button};
    const float below = e.panel.y + e.panel.w + m.gap;
    e.lowerBand = {m.margin, below, m.screen.x - 2.0f * m.margin, std::max(0.0f, m.screen.y - m.margin - below)};
    return e;
}

HelpPage helpPage(const Metrics& m) {
    const float top = topRows(m).bottom + m.gap, bottom = m.screen.y - m.margin;
    const float width = m.tall ? m.screen.x - 2.0f * m.margin : std::max(0.62f * m.screen.x, 0.5f * m.screen.y);
    HelpPage h;
    h.page = {0.5f * (m.screen.x - width), top, width, bottom - top};
    const float close = m.button(1.4f);
    const float closeWidth = std::max(0.12f * m.screen.x, Metrics::width("Close", m.text(1.4f)) + 4.0f * m.gap);
    h.close = {0.5f * (m.screen.x - closeWidth), bottom - m.margin - close, closeWidth, close};
    h.text = {h.page.x + m.margin, top + m.margin, width - 2.0f * m.margin, h.close.y - m.gap - top - m.margin};
    return h;
}

glm::vec4 textBox(glm::vec4 around, std::string_view text, float pixels) {
    const float w = std::min(around.z, Metrics::width(text, pixels)), h = std::min(around.w, pixels * 1.2f);
    return {around.x + 0.5f * (around.z - w), around.y + 0.5f * (around.w - h), w, h};
}

namespace {

// The share of the largest disc elsewhere that a disc at home's middle must
// keep for the ball to stay there.
constexpr float kStayShare = 0.9f;

// How far a point is from a rect (0 inside it).
float distance(glm::vec2 p, const glm::vec4& r) {
    const glm::vec2 nearest = glm::clamp(p, glm::vec2(r.x, r.y), glm::vec2(r.x + r.z, r.y + r.w));
    return glm::length(p - nearest);
}

// The largest radius a disc round `centre` may have: `edge` from the
// window's edges and `clear` from every obstacle.
float room(const Metrics& m, glm::vec2 centre, std::span<const glm::vec4> obstacles, float edge, float clear) {
    float r = std::min({centre.x, centre.y, m.screen.x - centre.x, m.screen.y - centre.y}) - edge;
    for (const glm::vec4& o : obstacles) r = std::min(r, distance(centre, o) - clear);
    return r;
}

}  // namespace

Disc clearDisc(const Metrics& m, const Disc& home, std::span<const glm::vec4> obstacles) {
    // The whole ball a twentieth of the window's shorter side from its edges.
    const float edge = std::max(m.margin, 0.05f * m.shorter);
    if (room(m, home.centre, obstacles, edge, 0.0f) >= home.radius) return home;
    // Over a grid of middles, then finer round the best: the largest radius
    // up to home's, a margin from the obstacles, and of those the one with
    // the most room round it, so that the ball stands in the middle of the
    // room it has. In a tall window, where all else stands above and below
    // it, its middle stays under home's.
    Disc best{home.centre, -std::numeric_limits<float>::max()};
    float bestRoom = 0.0f;
    auto consider = [&](glm::vec2 c) {
        if (m.tall) c.x = home.centre.x;
        const float free = std::floor(room(m, c, obstacles, edge, m.margin));
        const float r = std::min(free, std::floor(home.radius));
        if (r > best.radius || (r == best.radius && free > bestRoom)) {
            best = {c, r};
            bestRoom = free;
        }
    };
    constexpr int kSteps = 48;
    glm::vec2 step = m.screen / static_cast<float>(kSteps);
    for (int j = 0; j <= kSteps; ++j)
        for (int i = 0; i <= kSteps; ++i) consider(glm::vec2(i, j) * step);
    for (int round = 0; round < 3; ++round) {
        const glm::vec2 around = best.centre;
        step *= 0.25f;
        for (int j = -4; j <= 4; ++j)
            for (int i = -4; i <= 4; ++i) consider(around + glm::vec2(i, j) * step);
    }
    best.radius = std::max(best.radius, 1.0f);
    // Home's middle, the disc smaller to keep the margin, unless that makes
    // it much smaller than the room elsewhere allows: the ball moves off the
    // middle only for a good deal more of it.
    const float stay = std::min(std::floor(room(m, home.centre, obstacles, edge, m.margin)), std::floor(home.radius));
    if (stay >= kStayShare * best.radius) return {home.centre, std::max(stay, 1.0f)};
    return best;
}

void Placer::start() {
    placed_ = glm::vec2(engine().screenSize());
    place_(Metrics(placed_));
}

void Placer::update() {
    const glm::vec2 screen(engine().screenSize());
    if (screen == placed_) return;
    placed_ = screen;
    place_(Metrics(screen));
}

void BallFrame::start() {
    Scene* s = engine().scene();
    cameras_[0] = s ? s->find("regcam") : nullptr;
    cameras_[1] = s ? s->find("biggercam") : nullptr;
    if (cameras_[0]) home_ = cameras_[0]->worldMatrix();
    framed_ = glm::vec2(0.0f);
    update();
}

void BallFrame::update() {
    const glm::vec2 screen(engine().screenSize());
    if (screen == framed_ || !cameras_[0] || !cameras_[0]->camera) return;
    framed_ = screen;
    Camera& main = *cameras_[0]->camera;
    main.lensZoom = 1.0f;
    main.lensShift = glm::vec2(0.0f);
    const std::optional<ScreenDisc> seen = sphereOnScreen(*cameras_[0], home_, glm::vec3(0.0f), ball::kRadius, screen);
    if (!seen) return;
    const Metrics m(screen);
    const std::vector<glm::vec4> obstacles = obstacles_(m);
    const Disc home{seen->centre, seen->radius};
    const Disc target = clearDisc(m, home, obstacles);
    // In the window's halves, y upward: the home disc's middle goes to the
    // target's, scaled about the window's middle.
    auto halves = [&](glm::vec2 p) { return glm::vec2(2.0f * p.x / screen.x - 1.0f, 1.0f - 2.0f * p.y / screen.y); };
    const float zoom = target.radius / home.radius;
    const glm::vec2 shift = halves(target.centre) - zoom * halves(home.centre);
    for (Object* cam : cameras_)
        if (cam && cam->camera) {
            cam->camera->lensZoom = zoom;
            cam->camera->lensShift = shift;
        }
}

}  // namespace orb
