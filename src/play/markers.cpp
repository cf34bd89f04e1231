#include "play/markers.h"

#include <cstdlib>

#include "board/setup.h"
#include "board/looks.h"
#include "view/colouring.h"

namespace orb {

void showLastMove(Controller& c) {
    setColors(c);
    for (int* v : {&c.tryPositionX, &c.tryPositionY, &c.currentPositionX, &c.currentPositionY}) *v = std::abs(*v);
    const std::string to = cellName(c.tryPositionX, c.tryPositionY);
    const std::string from = cellName(c.currentPositionX, c.currentPositionY);
    if (contains(c.turncolor, "white")) {
        c.highLightMarker2 = to;
        c.highLightMarker3 = from;
    }
    if (contains(c.turncolor, "black")) {
        c.highLightMarker4 = to;
        c.highLightMarker5 = from;
    }
}

void paintMarkers(Controller& c) {
    setColor(c, c.highLightMarker2, kMarkerGrey);
    setColor(c, c.highLightMarker3, kMarkerGrey);
    setColor(c, c.highLightMarker4, kMarkerYellow);
    setColor(c, c.highLightMarker5, kMarkerYellow);
}

}  // namespace orb
