/*
 * Computes where the menu screens put their texts, buttons and panels, from the window's metrics
 * alone and with no state kept between calls. A rect is a vec4 of left, top, width and height,
 * with y growing downward. Widths mostly take the larger of a share of the window and the measured
 * label, so text fits in small windows, and m.tall or a fit test picks between two arrangements.
 * menuPanelPlaces comes before the credits, pieces and leaderboard layouts, which divide up the
 * area it leaves free.
 */
#include "shell/menu_layout.h"

#include <algorithm>
#include <cmath>

#include "shell/view_controls.h"

namespace orb {

namespace {

// The vec4's w is a height, so the lower edge is y + w.
float bottom(const glm::vec4& r) { return r.y + r.w; }

// A rect of that width centred across [x, x + across].
glm::vec4 centred(float x, float across, float y, float w, float h) { return {x + 0.5f * (across - w), y, w, h}; }

}  // namespace

// The name and line here are the boxes of the text itself, not the full-width rows they are set
// in.
std::vector<glm::vec4> TitlePlaces::obstacles() const { return {name, line, start, hint}; }

// Built from both ends: the name and line run down from the top, the hint sits on the bottom
// margin, and the start button stands on the hint, so the hint must be placed first.
TitlePlaces titlePlaces(const Metrics& m) {
    const float w = m.screen.x, h = m.screen.y;
    TitlePlaces t;
    const float name = 1.3f * m.text(6.0f), line = 1.5f * m.text(2.0f);
    // In a window 1000 high the row starts at 60, or at the margin if that is larger.
    const glm::vec4 nameRow{0.0f, std::max(m.margin, 0.06f * h), w, name};
    t.name = textBox(nameRow, "orbchess", m.text(6.0f));
    t.line = textBox({0.0f, bottom(nameRow), w, line}, "chess on a ball", m.text(2.0f));
    const float hint = 1.5f * m.text(1.2f);
    // The share of the window gives way to the measured text: at a width of 1000 the hint gets
    // 400, unless its words and two gaps need more.
    const float hintWidth = std::max(0.4f * w, Metrics::width("or press A on a gamepad", m.text(1.2f)) + 2.0f * m.gap);
    t.hint = centred(0.0f, w, h - m.margin - hint, hintWidth, hint);
    const float start = 2.1f * m.text(2.0f);
    const float startWidth = std::max(0.2f * w, Metrics::width("Start", m.text(2.0f)) + 4.0f * m.gap);
    t.start = centred(0.0f, w, t.hint.y - m.gap - start, startWidth, start);
    return t;
}

// Starts from the view pads' rects and adds what the menu itself draws, including the Menu button,
// which topRows places.
std::vector<glm::vec4> MainMenuPlaces::obstacles(const Metrics& m) const {
    std::vector<glm::vec4> out = padRects(m);
    out.push_back(titleText);
    out.push_back(topRows(m).menu);
    out.insert(out.end(), modes.begin(), modes.end());
    out.insert(out.end(), links.begin(), links.end());
    return out;
}

// Lays out six mode buttons and the given number of links. A wide window gets a column on each
// side; a tall one gets pairs, stacked upward from the pads' hint.
MainMenuPlaces mainMenuPlaces(const Metrics& m, int links) {
    const float w = m.screen.x, h = m.screen.y;
    const float text = m.text(1.4f);
    // One width for the six mode buttons, taken from this label so that they line up.
    const float longest = Metrics::width("Infinity against the computer", text) + 2.0f * m.gap;
    MainMenuPlaces p;
    p.title = {0.0f, m.margin, w, 1.3f * m.text(4.5f)};
    p.titleText = textBox(p.title, "orbchess", m.text(4.5f));
    if (!m.tall) {
        // Down the left, and the links down the right under the Menu button.
        // Above the turning pad's caption: closer, and as low as a button of
        // one line, where six of them would not fit there.
        const float top = bottom(p.title) + m.gap;
        const float floor = padRects(m).front().y - m.gap;
        float high = 1.15f * m.button(1.4f), between = std::max(m.gap, 0.015f * h);
        // Six buttons and five spaces must fit between the title and the floor. With heights of 46
        // and spaces of 15 they need 351; given 300 and a gap of 10, the spaces shrink to 10 and
        // the height becomes (300 - 50) / 6, about 41.7. It never goes below the height of a
        // one-line button.
        if (top + 6.0f * high + 5.0f * between > floor) {
            between = m.gap;
            high = std::max(m.button(1.4f), (floor - top - 5.0f * between) / 6.0f);
        }
        const float width = std::max(0.26f * w, longest), step = high + between;
        for (size_t i = 0; i < p.modes.size(); ++i)
            p.modes[i] = {2.0f * m.margin, top + static_cast<float>(i) * step, width, high};
        const float linkWidth = std::max(0.22f * w, Metrics::width("Expansion edition", text) + 2.0f * m.gap);
        const glm::vec4 menu = topRows(m).menu;
        // The links reuse the modes' height and step, so both columns keep the same rhythm, though
        // they start at different heights.
        for (int k = 0; k < links; ++k)
            p.links.push_back(
                {w - 2.0f * m.margin - linkWidth, bottom(menu) + 2.0f * m.gap + static_cast<float>(k) * step, linkWidth, high});
        return p;
    }
    // In pairs above the view pads' hint, the links under the start buttons.
    const glm::vec4 hint = padHintRect(m.screen, padPlace(m.screen)) * glm::vec4(m.screen, m.screen);
    // The hint came as fractions of the window and was scaled by its width and height above, so it
    // can be mixed with the margins here.
    const float floor = hint.y - m.margin;
    // Two columns with one gap between them: a width of 400 with margins of 10 and a gap of 8
    // gives 186 each.
    const float column = 0.5f * (w - 2.0f * m.margin - m.gap);
    // Where the longest label is wider than a column, the buttons grow to hold two lines.
    const float high = longest <= column ? m.button(1.4f) : m.lines(1.4f, 2) + m.gap;
    // Counts across, then down: index 5 is the right cell of the third row.
    auto cell = [&](float top, int i) {
        return glm::vec4(m.margin + static_cast<float>(i % 2) * (column + m.gap),
                         top + static_cast<float>(i / 2) * (high + m.gap), column, high);
    };
    // Rounds up, so three links take two rows.
    const int linkRows = (links + 1) / 2;
    // The added gap takes back the one counted under the last row. Two rows of 40 with a gap of 8
    // start 88 above the floor.
    const float linkTop = floor - static_cast<float>(linkRows) * (high + m.gap) + m.gap;
    for (int k = 0; k < links; ++k) p.links.push_back(cell(linkTop, k));
    // Without links the mode buttons move down to the floor itself.
    const float modesBottom = links > 0 ? linkTop - m.margin : floor;
    const float modesTop = modesBottom - 3.0f * high - 2.0f * m.gap;
    for (size_t i = 0; i < p.modes.size(); ++i) p.modes[i] = cell(modesTop, static_cast<int>(i));
    return p;
}

// Tabs of equal width from the left edge, with count at least 1 since it divides. In a row of 600
// with gaps of 10, three tabs can have 193.3 each; they take less when the share and the measured
// label are both smaller, so the row need not be filled.
std::vector<glm::vec4> MenuPanelPlaces::tabRow(const Metrics& m, int count, float fill) const {
    const float split = (tabs.z - static_cast<float>(count - 1) * m.gap) / static_cast<float>(count);
    const float width = std::min(split, std::max(fill * m.screen.x, Metrics::width("Runtime and font", m.text(1.4f))));
    std::vector<glm::vec4> out;
    for (int i = 0; i < count; ++i)
        out.push_back({tabs.x + static_cast<float>(i) * (width + m.gap), tabs.y, width, tabs.w});
    return out;
}

// Places the entries first, then the pointer's panel up from the bottom edge, and gives the pages
// what is left between. Each arrangement sets left, right, top and edge, which the later steps
// share.
MenuPanelPlaces menuPanelPlaces(const Metrics& m) {
    constexpr int kEntries = MenuPanelPlaces::kEntries, kHighlight = MenuPanelPlaces::kHighlight,
                  kView = MenuPanelPlaces::kView;
    const float w = m.screen.x, h = m.screen.y;
    const float entry = m.button(1.4f);
    MenuPanelPlaces p;
    const float switchButton = Metrics::width("Highlight", m.text(1.4f)) + 2.0f * m.gap;
    float left = 0.0f, right = 0.0f, top = 0.0f, edge = 0.0f;
    if (!m.tall) {
        // The entries down the left, the switches' labels beside their buttons.
        edge = 2.0f * m.margin;
        // Wide enough for a switch button and its label side by side, as those two entries share
        // their row with a label.
        const float column =
            std::max(0.2f * w, switchButton + m.gap + Metrics::width("Touch Swipe", m.text(1.3f)) + m.gap);
        // The switch button takes half the column or what its text needs; the label gets the rest
        // less one gap.
        const float button = std::max(0.5f * column, switchButton);
        const float step = entry + std::max(m.gap, 0.015f * h);
        for (int i = 0; i < kEntries; ++i) {
            const float y = edge + static_cast<float>(i) * step;
            const bool withSwitch = i == kHighlight || i == kView;
            p.entries[static_cast<size_t>(i)] = {edge, y, withSwitch ? button : column, entry};
            if (withSwitch)
                (i == kHighlight ? p.highlightLabel : p.viewLabel) = {edge + button + m.gap, y, column - button - m.gap,
                                                                       entry};
        }
        left = edge + column + 2.0f * m.margin;
        right = w - edge;
        top = edge;
    } else {
        // Four to a row: the pages' entries, then the panel's, then the two switches with their labels.
        edge = m.margin;
        // Four cells have three gaps between them: a width of 430 with edges and gaps of 10 leaves
        // 95 for each.
        const float cell = (w - 2.0f * edge - 3.0f * m.gap) / 4.0f;
        auto at = [&](int row, int col) {
            return glm::vec4(edge + static_cast<float>(col) * (cell + m.gap),
                             edge + static_cast<float>(row) * (entry + m.gap), cell, entry);
        };
        // Entry i stands at row kRow[i], column kCol[i]. Entries 5 and 6 take columns 0 and 2 of
        // the last row, which leaves columns 1 and 3 for the labels set below; entries 4, 7, 8 and
        // 9 fill the middle row.
        constexpr int kRow[kEntries] = {0, 0, 0, 0, 1, 2, 2, 1, 1, 1};
        constexpr int kCol[kEntries] = {0, 1, 2, 3, 0, 0, 2, 1, 2, 3};
        for (int i = 0; i < kEntries; ++i) p.entries[static_cast<size_t>(i)] = at(kRow[i], kCol[i]);
        p.highlightLabel = at(2, 1);
        p.viewLabel = at(2, 3);
        left = edge;
        right = w - edge;
        top = bottom(at(2, 0)) + m.gap;
    }
    // The pointer's row: its label, the two fields and the two buttons on
    // one line where they fit, else the buttons on a second.
    const float text = m.text(1.2f);
    // Not const: the arrangement on two lines lowers it.
    float line = 2.2f * text;
    const float label = Metrics::width("Place the pointer at x, y", text);
    // Room for five digits and some padding.
    const float field = Metrics::width("00000", text) + 0.6f * text;
    const float button = Metrics::width("on the desktop", text) + 2.0f * m.gap;
    const float across = right - left, inner = across - 2.0f * m.gap;
    // Five parts in a row have four gaps between them.
    const float need = label + 2.0f * field + 2.0f * button + 4.0f * m.gap;
    if (need <= inner) {
        // The spare width is handed out in full: 0.3 to the label, 0.05 to each field and 0.3 to
        // each button add up to 1. A spare 100 gives 30, 5, 5, 30 and 30, so the row ends exactly
        // at the panel's inner edge.
        const float more = inner - need;
        const float labelWidth = label + 0.3f * more, fieldWidth = field + 0.05f * more, buttonWidth = button + 0.3f * more;
        p.pointerPanel = {left, h - edge - line - 2.0f * m.gap, across, line + 2.0f * m.gap};
        const float y = p.pointerPanel.y + m.gap;
        float x = left + m.gap;
        // The order of the list is the order on screen, as x moves on past each rect; the address
        // of the rect selects its width.
        for (glm::vec4* r : {&p.pointerLabel, &p.pointerX, &p.pointerY, &p.pointerWindow, &p.pointerDesktop}) {
            const float width = r == &p.pointerLabel ? labelWidth : (r == &p.pointerX || r == &p.pointerY) ? fieldWidth : buttonWidth;
            *r = {x, y, width, line};
            x += width + m.gap;
        }
    } else {
        line = 2.0f * text;
        // Two lines need three gaps: above, between and below.
        p.pointerPanel = {left, h - edge - 2.0f * line - 3.0f * m.gap, across, 2.0f * line + 3.0f * m.gap};
        const float y = p.pointerPanel.y + m.gap;
        // The fields keep their measured width, and the label takes what remains of the first
        // line.
        const float labelWidth = inner - 2.0f * field - 2.0f * m.gap;
        p.pointerLabel = {left + m.gap, y, labelWidth, line};
        p.pointerX = {left + m.gap + labelWidth + m.gap, y, field, line};
        p.pointerY = {p.pointerX.x + field + m.gap, y, field, line};
        const float half = 0.5f * (inner - m.gap);
        p.pointerWindow = {left + m.gap, y + line + m.gap, half, line};
        p.pointerDesktop = {left + m.gap + half + m.gap, y + line + m.gap, half, line};
    }
    // A tall window's rows of entries and of the pointer stand closer to the pages.
    p.area = {left, top, across, p.pointerPanel.y - (m.tall ? m.gap : m.margin) - top};
    // The tabs and the page split the area: the page starts one gap under the tabs and ends at the
    // area's lower edge. Screens that need no such split work from the area itself.
    p.tabs = {left, top, across, entry};
    p.page = {left, top + entry + m.gap, across, bottom(p.area) - (top + entry + m.gap)};
    return p;
}

// Limits the line length to 46 times the text size and centres what is left. With a text size of
// 16, a rect 1000 wide becomes 736 wide and moves right by 132; a narrower one than the limit
// stays as it is.
glm::vec4 readingRect(const Metrics& m, glm::vec4 r, float scale) {
    return centred(r.x, r.z, r.y, std::min(r.z, 46.0f * m.text(scale)), r.w);
}

// Stacks title, intro, tabs and text from the top of the area, each starting from the one before,
// so a longer intro pushes the rest down and shortens the text.
CreditsPlaces creditsPlaces(const Metrics& m, const MenuPanelPlaces& p, int tabs) {
    const glm::vec4& a = p.area;
    CreditsPlaces c;
    c.title = {a.x, a.y, a.z, 1.25f * m.text(2.4f)};
    // The line about the game, some 150 letters, on as many lines as it takes.
    const float text = m.text(1.2f);
    const glm::vec4 across = readingRect(m, a, 1.2f);
    // Estimates the lines from 150 letters of one width and rounds up: 1200 of text across 500 is
    // 2.4, so three lines.
    const int lines = static_cast<int>(std::ceil(Metrics::width(std::string(150, 'x'), text) / across.z));
    c.intro = {across.x, bottom(c.title), across.z, m.lines(1.2f, lines)};
    // A copy with its tab row moved below the intro, so that tabRow can be reused while the
    // caller's places stay unchanged.
    MenuPanelPlaces row = p;
    row.tabs.y = bottom(c.intro) + m.gap;
    c.tabs = row.tabRow(m, tabs);
    const float top = row.tabs.y + row.tabs.w + m.gap;
    c.text = readingRect(m, {a.x, top, a.z, bottom(a) - top}, 1.25f);
    return c;
}

// Twelve buttons in two rows of six, or three rows of four in a tall window; the model and its
// text share the room beneath.
PiecesPlaces piecesPlaces(const Metrics& m, const MenuPanelPlaces& p) {
    const glm::vec4& a = p.area;
    const int columns = m.tall ? 4 : 6, rows = 12 / columns;
    const float width = (a.z - static_cast<float>(columns - 1) * m.gap) / static_cast<float>(columns);
    const float high = m.button(1.4f);
    PiecesPlaces s;
    // Button 7 falls in column 1 of the second row with six columns, and in column 3 of it with
    // four.
    for (int i = 0; i < 12; ++i)
        s.buttons[static_cast<size_t>(i)] = {a.x + static_cast<float>(i % columns) * (width + m.gap),
                                             a.y + static_cast<float>(i / columns) * (high + m.gap), width, high};
    const float top = a.y + static_cast<float>(rows) * (high + m.gap) + m.gap, room = bottom(a) - top;
    // The model on the left, its name and moves beside it.
    s.model = {a.x, top, 0.34f * a.z, room};
    // The model ends at 0.34 of the width and the text starts at 0.37, which leaves a strip
    // between them and 0.63 for the text.
    const float x = a.x + 0.37f * a.z, across = a.x + a.z - x;
    s.title = {x, top + 0.12f * room, across, 1.6f * m.text(2.6f)};
    const float textTop = bottom(s.title) + m.gap;
    // Ends at 0.9 of the room, however tall the title above it is.
    s.text = {x, textTop, across, top + 0.9f * room - textTop};
    return s;
}

// Tabs go at the top and the Close button at the bottom of the area; the title and score are then
// set in the room between.
LeaderPlaces leaderPlaces(const Metrics& m, const MenuPanelPlaces& p) {
    const glm::vec4& a = p.area;
    LeaderPlaces l;
    // Reaches one gap beyond the area on each side, so the contents, which keep to the area, do
    // not touch its border.
    l.panel = {a.x - m.gap, a.y - m.gap, a.z + 2.0f * m.gap, a.w + 2.0f * m.gap};
    const int columns = m.tall ? 2 : 4;
    const float width = (a.z - static_cast<float>(columns - 1) * m.gap) / static_cast<float>(columns);
    const float high = m.button(1.4f);
    for (int j = 0; j < 4; ++j)
        l.tabs[static_cast<size_t>(j)] = {a.x + static_cast<float>(j % columns) * (width + m.gap),
                                          a.y + static_cast<float>(j / columns) * (high + m.gap), width, high};
    const float closeWidth = std::max(0.12f * m.screen.x, Metrics::width("Close", m.text(1.4f)) + 4.0f * m.gap);
    l.close = centred(a.x, a.z, bottom(a) - high, closeWidth, high);
    // The fourth tab is in the last row in both arrangements, one row of four or two of two, so
    // its lower edge ends the tabs.
    const float top = bottom(l.tabs[3]) + m.gap, room = l.close.y - m.gap - top;
    l.title = {a.x, top + 0.2f * room, a.z, 1.5f * m.text(2.2f)};
    l.score = {a.x, bottom(l.title) + m.gap, a.z, 1.5f * m.text(1.8f)};
    return l;
}

// The box must hold both the question and the two buttons, so its width is the largest of a share
// of the window, the question with its margins, and the buttons with theirs.
SurePlaces surePlaces(const Metrics& m) {
    const float text = m.text(2.0f), high = 1.15f * m.button(1.4f);
    const float button = std::max(0.15f * m.screen.x, Metrics::width("Leave", m.text(1.4f)) + 4.0f * m.gap);
    const float between = std::max(m.gap, 0.04f * m.screen.x);
    const float width = std::max({0.4f * m.screen.x, Metrics::width("Leave orbchess?", text) + 4.0f * m.margin,
                                  2.0f * button + between + 4.0f * m.margin});
    const float tall = std::max(0.3f * m.screen.y, 1.6f * text + high + 4.0f * m.margin);
    SurePlaces s;
    s.box = {0.5f * (m.screen.x - width), 0.5f * (m.screen.y - tall), width, tall};
    s.text = {s.box.x, s.box.y + m.margin, width, 1.6f * text};
    // The buttons are set from the box's bottom and spread evenly about its middle. With 40
    // between and buttons of 150, yes runs from 170 to 20 left of the middle and no starts 20 to
    // its right.
    const float y = bottom(s.box) - m.margin - high, middle = s.box.x + 0.5f * width;
    s.yes = {middle - 0.5f * between - button, y, button, high};
    s.no = {middle + 0.5f * between, y, button, high};
    return s;
}

// The host and join sections stand side by side where both fit, else one under the other. Both
// cases use the same fill, so a section looks alike in each; the form's height is worked out
// separately and must follow any change to fill.
LobbyPlaces lobbyPlaces(const Metrics& m) {
    const float w = m.screen.x, h = m.screen.y;
    LobbyPlaces l;
    l.title = {m.margin, std::max(m.margin, 0.08f * h), w - 2.0f * m.margin, 1.5f * m.text(3.0f)};
    const float text = m.text(1.4f), row = m.button(1.4f), heading = 1.6f * m.text(1.8f);
    const float label = Metrics::width("Address", text) + m.gap;
    // Sized for the longest dotted IPv4 address plus padding, or a fifth of the window if that is
    // more.
    const float field = std::max(0.2f * w, Metrics::width("255.255.255.255", text) + 0.6f * text);
    const float section = label + m.gap + field;
    const float pad = 2.0f * m.margin;
    const float formTop = std::max(bottom(l.title) + m.margin, 0.25f * h);
    // One section: its title, its rows of a label and a field, and its button under the field.
    auto fill = [&](float x, float y, glm::vec4& title, std::initializer_list<std::pair<glm::vec4*, glm::vec4*>> rows,
                        glm::vec4& button, int buttonRow) {
        title = {x, y, section, heading};
        float at = y + heading + m.gap;
        for (const auto& [labelRect, fieldRect] : rows) {
            *labelRect = {x, at, label, row};
            *fieldRect = {x + label + m.gap, at, field, row};
            at += row + m.gap;
        }
        // The button's row is passed in, not counted from the rows, so a section with fewer fields
        // can leave a row empty.
        button = {x + label + m.gap, y + heading + m.gap + static_cast<float>(buttonRow) * (row + m.gap), field,
                  1.15f * row};
    };
    // Three pads are needed: one at each side of the form and one between the sections.
    if (!m.tall && 2.0f * section + 3.0f * pad <= w - 2.0f * m.margin) {
        const float width = std::max(0.84f * w, 2.0f * section + 3.0f * pad);
        // Room for the heading, two rows and the taller button, with a pad above and below.
        l.form = {0.5f * (w - width), formTop, width, heading + m.gap + 2.0f * (row + m.gap) + 1.15f * row + 2.0f * pad};
        const float y = formTop + pad;
        // Host has one field, yet its button goes to row 2, level with the join button.
        fill(l.form.x + pad, y, l.hostTitle, {{&l.hostPortLabel, &l.hostPort}}, l.hostButton, 2);
        fill(l.form.x + l.form.z - pad - section, y, l.joinTitle,
                 {{&l.joinAddressLabel, &l.joinAddress}, {&l.joinPortLabel, &l.joinPort}}, l.joinButton, 2);
    } else {
        const float width = std::min(w - 2.0f * m.margin, section + 2.0f * pad);
        // Comes to half of the window's width less the section's, so the section is centred in the
        // form.
        const float x = 0.5f * (w - width) + 0.5f * (width - section);
        // Counts the button as one more row plus its extra 0.15: two rows for host and three for
        // join.
        const float host = heading + m.gap + 2.0f * (row + m.gap) + 0.15f * row;
        const float join = heading + m.gap + 3.0f * (row + m.gap) + 0.15f * row;
        l.form = {0.5f * (w - width), bottom(l.title) + m.margin, width, host + m.margin + join + 2.0f * m.margin};
        const float y = l.form.y + m.margin;
        // Stacked, the sections need not line up, so the host button follows its single field
        // directly.
        fill(x, y, l.hostTitle, {{&l.hostPortLabel, &l.hostPort}}, l.hostButton, 1);
        fill(x, y + host + m.margin, l.joinTitle,
                 {{&l.joinAddressLabel, &l.joinAddress}, {&l.joinPortLabel, &l.joinPort}}, l.joinButton, 2);
    }
    // Hangs under the form in either arrangement, with room for two lines of text.
    l.status = {m.margin, bottom(l.form) + m.margin, w - 2.0f * m.margin, m.lines(1.6f, 2)};
    return l;
}

}  // namespace orb
