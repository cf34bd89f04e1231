#pragma once

#include "view/scan.h"

namespace orb::highlight {

// The destination scan: its sections in their order, each opened by the
// kind words of the selected piece's key.
void spaceHighlight(Scan& s);

}  // namespace orb::highlight
