#include "play/promotion.h"

#include "board/setup.h"

namespace orb {

void setPromotePieces(Controller& c) {
    for (Side s : kSides)
        for (int n = 1; n <= 14; ++n) parkPivot(c, {s, Kind::Queen, n});
    if (!c.profile.infinity()) return;
    for (Side s : kSides)
        for (int n = 1; n <= 9; ++n) parkPivot(c, {s, Kind::Genie, n});
}

}  // namespace orb
