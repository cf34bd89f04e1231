#pragma once

#include "view/scan.h"

namespace orb::highlight {

// The destination scan: its sections in their order, each opened by the
// loaded piece's kind.
void spaceHighlight(Scan& s);

}  // namespace orb::highlight
