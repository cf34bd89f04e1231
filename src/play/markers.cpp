#include "play/markers.h"

#include <cstdint>
#include <cstdlib>
#include <span>
#include <string>

#include "board/cell_names.h"
#include "view/colouring.h"
#include "view/looks.h"

namespace orb {

namespace {

// The colour of a side's move markers: white's grey, black's yellow.
const Color& markerColour(Side s) { return s == Side::Black ? kMarkerYellow : kMarkerGrey; }

// A marker's paint goes to the object of its cell (the start's (0, 0) too).
void paint(SceneRefs& scene, ball::Cell marker, const Color& colour) {
    setColor(scene, cellName(marker.row, marker.col), colour);
}

// One step of a marking: a marker takes a cell of the move, or keeps the
// one it names, and that cell is painted, or not. The steps of a marking
// run in their order, so that where two name one cell the later paint shows.
enum class Takes : uint8_t { From, To, Kept };
enum class Paint : uint8_t { None, Mover, Own, Yellow };  // Mover and Own: by this device's side, in this order
struct Step {
    ball::Cell HighlightProbes::* marker;
    Takes takes;
    Paint paint = Paint::None;
};

constexpr Step kWhiteMove[] = {{&HighlightProbes::highLightMarker2, Takes::To},
                               {&HighlightProbes::highLightMarker3, Takes::From}};
constexpr Step kBlackMove[] = {{&HighlightProbes::highLightMarker4, Takes::To},
                               {&HighlightProbes::highLightMarker5, Takes::From}};
// This device's own move, online.
constexpr Step kOwnMove[] = {{&HighlightProbes::highLightMarker4, Takes::From, Paint::Own},
                             {&HighlightProbes::highLightMarker5, Takes::To, Paint::Own}};
// The other device's move in its colour, and this device's own last move again in its own.
constexpr Step kReceivedByDevice[] = {{&HighlightProbes::highLightMarker3, Takes::From, Paint::Mover},
                                      {&HighlightProbes::highLightMarker5, Takes::Kept, Paint::Own},
                                      {&HighlightProbes::highLightMarker2, Takes::To, Paint::Mover},
                                      {&HighlightProbes::highLightMarker4, Takes::Kept, Paint::Own}};
// A received move offline: both its cells yellow.
constexpr Step kReceived[] = {{&HighlightProbes::highLightMarker3, Takes::From, Paint::Yellow},
                              {&HighlightProbes::highLightMarker2, Takes::To, Paint::Yellow}};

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

// The board repainted when the marking does, then its steps with the move's
// cells; the steps that paint by device have this device's side.
void mark(SceneRefs& scene, HighlightProbes& h, std::optional<Side> device, bool repaints,
          std::span<const Step> steps, ball::Cell from, ball::Cell to) {
    const Side own = device.value_or(Side::White);
    const Color* paints[] = {nullptr, &markerColour(otherSide(own)), &markerColour(own), &kMarkerYellow};
    if (repaints) setColors(scene);
    for (const Step& s : steps) {
        ball::Cell& marker = h.*s.marker;
        if (s.takes != Takes::Kept) marker = s.takes == Takes::From ? from : to;
        if (const Color* colour = paints[static_cast<size_t>(s.paint)]) paint(scene, marker, *colour);
    }
}

}  // namespace

void markMove(SceneRefs& scene, HighlightProbes& h, std::optional<Side> device, const Move& m, Marks marks) {
    const Marking k = markingOf(marks, m.piece.side);
    const bool marked = !k.needsSide || device;
    mark(scene, h, device, k.repaints, marked ? k.steps : std::span<const Step>{}, m.from, m.to);
}

void showLastMove(MoveUnderTest& m, HighlightProbes& h, SceneRefs& scene) {
    for (ball::Cell* cell : {&m.tryPosition, &m.currentPosition}) *cell = {std::abs(cell->row), std::abs(cell->col)};
    const ball::Cell from = m.currentPosition, to = m.tryPosition;
    // The device plays no part in the marks by side.
    const bool white = m.turncolor == Side::White;
    mark(scene, h, std::nullopt, true, white ? std::span<const Step>(kWhiteMove) : std::span<const Step>{}, from, to);
    if (m.turncolor == Side::Black) mark(scene, h, std::nullopt, false, kBlackMove, from, to);
}

void paintMarkers(const HighlightProbes& c, SceneRefs& scene) {
    const Color& white = markerColour(Side::White);
    const Color& black = markerColour(Side::Black);
    paint(scene, c.highLightMarker2, white);
    paint(scene, c.highLightMarker3, white);
    paint(scene, c.highLightMarker4, black);
    paint(scene, c.highLightMarker5, black);
}

}  // namespace orb
