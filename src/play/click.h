#pragma once

#include <optional>
#include <string>

#include "board/controller.h"

namespace orb {

// One click: casts the ray through the pointer and sorts the hit into an
// enemy click, a piece selection or a cell click. A hit that is neither a
// cell nor a piece does nothing.
void phoneClick(Controller& c);
// Makes the piece that was hit the selection and lights its destinations.
void SelectPiece(Controller& c, const std::string& hit);

}  // namespace orb
