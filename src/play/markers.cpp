#include "play/markers.h"

#include <cstdlib>

#include "board/setup.h"
#include "board/looks.h"
#include "view/colouring.h"

namespace orb {

namespace {

// The colour of a side's move markers, by side code: white's grey, black's yellow.
const Color& markerColour(int code) { return code == 2 ? kMarkerYellow : kMarkerGrey; }

// The board repainted, and the move's cells in white's markers, black's or both.
void bySide(Controller& c, bool white, bool black, ball::Cell from, ball::Cell to) {
    setColors(c);
    if (white) {
        c.highLightMarker2 = cellName(to.row, to.col);
        c.highLightMarker3 = cellName(from.row, from.col);
    }
    if (black) {
        c.highLightMarker4 = cellName(to.row, to.col);
        c.highLightMarker5 = cellName(from.row, from.col);
    }
}

// This device's move, coloured by its own side.
void ownByDevice(Controller& c, const Move& m) {
    if (!isSideCode(c.whoami)) return;
    const Color& color = markerColour(c.whoami);
    c.highLightMarker4 = cellName(m.from.row, m.from.col);
    setColor(c, c.highLightMarker4, color);
    c.highLightMarker5 = cellName(m.to.row, m.to.col);
    setColor(c, c.highLightMarker5, color);
}

// The received move in the mover's colour, and this device's own last move
// again in its own; offline both cells of the move yellow.
void received(Controller& c, const Move& m, bool byDevice) {
    setColors(c);
    const std::string from = cellName(m.from.row, m.from.col);
    const std::string to = cellName(m.to.row, m.to.col);
    if (!byDevice) {
        c.highLightMarker3 = from;
        setColor(c, from, kMarkerYellow);
        c.highLightMarker2 = to;
        setColor(c, to, kMarkerYellow);
        return;
    }
    if (!isSideCode(c.whoami)) return;
    const Color& mover = markerColour(3 - c.whoami);
    const Color& own = markerColour(c.whoami);
    c.highLightMarker3 = from;
    setColor(c, from, mover);
    setColor(c, c.highLightMarker5, own);
    c.highLightMarker2 = to;
    setColor(c, to, mover);
    setColor(c, c.highLightMarker4, own);
}

}  // namespace

void markMove(Controller& c, const Move& m, Marks marks) {
    switch (marks) {
        case Marks::None: return;
        case Marks::BySide: return bySide(c, m.piece.side == Side::White, m.piece.side == Side::Black, m.from, m.to);
        case Marks::OwnByDevice: return ownByDevice(c, m);
        case Marks::ReceivedByDevice: return received(c, m, true);
        case Marks::Received: return received(c, m, false);
    }
}

void showLastMove(Controller& c) {
    for (int* v : {&c.tryPositionX, &c.tryPositionY, &c.currentPositionX, &c.currentPositionY}) *v = std::abs(*v);
    bySide(c, contains(c.turncolor, "white"), contains(c.turncolor, "black"), {c.currentPositionX, c.currentPositionY},
           {c.tryPositionX, c.tryPositionY});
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
