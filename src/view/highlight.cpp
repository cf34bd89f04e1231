#include "view/highlight.h"

#include <algorithm>

namespace orb {

void resetRanged(Controller& c) {
    c.REM = 0;
    // The online controllers clear only the first 100 entries.
    size_t n = std::min(c.rangedMoves.size(), size_t(c.profile.online() ? 100 : 120));
    std::fill_n(c.rangedMoves.begin(), n, 0);
}

}  // namespace orb
