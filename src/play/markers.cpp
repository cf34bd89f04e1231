#include "play/markers.h"

#include <cstdint>
#include <cstdlib>
#include <span>
#include <string>

#include "board/setup.h"
#include "board/looks.h"
#include "view/colouring.h"

namespace orb {

namespace {

// The colour of a side's move markers, by side code: white's grey, black's yellow.
const Color& markerColour(int code) { return code == 2 ? kMarkerYellow : kMarkerGrey; }

// One step of a marking: a marker takes a cell of the move, or keeps the
// one it names, and that cell is painted, or not. The steps of a marking
// run in their order, so that where two name one cell the later paint shows.
enum class Takes : uint8_t { From, To, Kept };
enum class Paint : uint8_t { None, Mover, Own, Yellow };  // Mover and Own: by this device's side, in this order
struct Step {
    std::string Controller::* marker;
    Takes takes;
    Paint paint = Paint::None;
};

constexpr Step kWhiteMove[] = {{&Controller::highLightMarker2, Takes::To},
                               {&Controller::highLightMarker3, Takes::From}};
constexpr Step kBlackMove[] = {{&Controller::highLightMarker4, Takes::To},
                               {&Controller::highLightMarker5, Takes::From}};
// This device's own move, online.
constexpr Step kOwnMove[] = {{&Controller::highLightMarker4, Takes::From, Paint::Own},
                             {&Controller::highLightMarker5, Takes::To, Paint::Own}};
// The other device's move in its colour, and this device's own last move again in its own.
constexpr Step kReceivedByDevice[] = {{&Controller::highLightMarker3, Takes::From, Paint::Mover},
                                      {&Controller::highLightMarker5, Takes::Kept, Paint::Own},
                                      {&Controller::highLightMarker2, Takes::To, Paint::Mover},
                                      {&Controller::highLightMarker4, Takes::Kept, Paint::Own}};
// A received move offline: both its cells yellow.
constexpr Step kReceived[] = {{&Controller::highLightMarker3, Takes::From, Paint::Yellow},
                              {&Controller::highLightMarker2, Takes::To, Paint::Yellow}};

// How a move is marked: the board repainted first (which wipes earlier
// marker paint) or not, and the steps, which online need this device's side.
struct Marking {
    bool repaints;
    bool needsSide;
    std::span<const Step> steps;
};

Marking markingOf(Marks marks, Side mover) {
    switch (marks) {
        case Marks::None: break;
        case Marks::BySide: return {true, false, mover == Side::White ? kWhiteMove : kBlackMove};
        case Marks::OwnByDevice: return {false, true, kOwnMove};
        case Marks::ReceivedByDevice: return {true, true, kReceivedByDevice};
        case Marks::Received: return {true, false, kReceived};
    }
    return {false, false, {}};
}

// The board repainted when the marking does, then its steps with the move's cells.
void mark(Controller& c, bool repaints, std::span<const Step> steps, ball::Cell from, ball::Cell to) {
    const Color* paints[] = {nullptr, &markerColour(3 - c.whoami), &markerColour(c.whoami), &kMarkerYellow};
    if (repaints) setColors(c);
    for (const Step& s : steps) {
        std::string& marker = c.*s.marker;
        if (s.takes != Takes::Kept) {
            const ball::Cell cell = s.takes == Takes::From ? from : to;
            marker = cellName(cell.row, cell.col);
        }
        if (const Color* colour = paints[static_cast<size_t>(s.paint)]) setColor(c, marker, *colour);
    }
}

}  // namespace

void markMove(Controller& c, const Move& m, Marks marks) {
    const Marking k = markingOf(marks, m.piece.side);
    const bool marked = !k.needsSide || isSideCode(c.whoami);
    mark(c, k.repaints, marked ? k.steps : std::span<const Step>{}, m.from, m.to);
}

void showLastMove(Controller& c) {
    for (int* v : {&c.tryPositionX, &c.tryPositionY, &c.currentPositionX, &c.currentPositionY}) *v = std::abs(*v);
    const ball::Cell from{c.currentPositionX, c.currentPositionY}, to{c.tryPositionX, c.tryPositionY};
    const bool white = contains(c.turncolor, "white"), black = contains(c.turncolor, "black");
    mark(c, true, white ? std::span<const Step>(kWhiteMove) : std::span<const Step>{}, from, to);
    if (black) mark(c, false, kBlackMove, from, to);
}

void paintMarkers(Controller& c) {
    const Color& white = markerColour(sideCode(Side::White));
    const Color& black = markerColour(sideCode(Side::Black));
    setColor(c, c.highLightMarker2, white);
    setColor(c, c.highLightMarker3, white);
    setColor(c, c.highLightMarker4, black);
    setColor(c, c.highLightMarker5, black);
}

}  // namespace orb
