#include "play/movement.h"

#include <string>

#include "board/looks.h"

namespace orb {

namespace {

void turnTo(Controller& c, int row, int col) {
    const auto& grid = c.rowcol[static_cast<size_t>(row)];
    if (col < 0 || col >= static_cast<int>(grid.size())) return;
    glm::vec3 angles = grid[static_cast<size_t>(col)];
    setPivotEuler(c, "bone_" + c.selected, angles);
    c.setSynced(c.MoveX, angles, sync::MoveX);
}

}  // namespace

void movebone(Controller& c) {
    // Every row whose number occurs in the text turns the pivot; the last one
    // decides, so "row12col" ends on row 12 after rows 1 and 2.
    for (int n = 1; n <= 12; ++n)
        if (c.spays.find(std::to_string(n)) != std::string::npos) turnTo(c, n, c.spot3);
    if (c.profile.online()) c.logInfo("bone moved");
}

void movebone2(Controller& c) {
    if (c.tryPositionX >= 1 && c.tryPositionX <= 12) turnTo(c, c.tryPositionX, c.tryPositionY);
    if (c.profile.online()) c.logInfo("bone2 moved2");
}

}  // namespace orb
