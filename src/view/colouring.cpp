/*
 * Colours the board in a fixed pattern: setColors walks both sets of 12 rows by 24 columns and
 * writes boardColor's answer into each cell's material, passing over cells it can't paint.
 */
#include "view/colouring.h"

#include "board/cell_names.h"
#include "engine/engine.h"
#include "view/looks.h"

namespace orb {

Color boardColor(int r, int c) {
    bool odd = r % 2 == 1;
    // The blue and orange columns shift by 12 with the row's parity and must be tested first: (8,
    // 13) has an odd sum and would otherwise be white, and (5, 1) would be red.
    if ((odd && c == 1) || (!odd && c == 13)) return board_colors::blue;
    if ((odd && c == 7) || (!odd && c == 19)) return board_colors::orange;
    if ((r + c) % 2 == 1) return board_colors::white;
    if (r == 5) return board_colors::red;
    if (r == 8) return board_colors::green;
    return board_colors::black;
}

void setColors(SceneRefs& c) {
    for (const char* prefix : {"", "x"}) {
        for (int r = 1; r <= 12; ++r) {
            for (int col = 1; col <= 24; ++col) {
                Object* o = cellObject(c, r, col, *prefix != 0);
                const char* missing = !o ? "object" : !o->renderer ? "renderer" : !o->renderer->material ? "material" : nullptr;
                if (missing) {
                    const std::string name = prefix + cellName(r, col);
                    c.engine.log().once("colour:" + name, LogLevel::Warning,
                                        "board colouring: no " + std::string(missing) + " for \"" + name +
                                            "\"; cell skipped");
                    continue;
                }
                o->renderer->material->color = boardColor(r, col);
            }
        }
    }
}

}  // namespace orb
