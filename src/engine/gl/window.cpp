#include "engine/gl/window.h"

#include <iostream>

namespace orb {

int runWindow(Engine&, const WindowOptions&) {
    std::cerr << "orbchess: the window front end is not built yet\n";
    return 1;
}

}  // namespace orb
