/*
 * Chooses which of the ray's hits a click means, by walking them in order past pieces of the
 * selected side until another object decides.
 */
#include "view/pick.h"

#include "board/cell_names.h"
#include "board/piece_lookup.h"
#include "board/registry.h"
#include "engine/engine.h"
#include "view/looks.h"

namespace orb {

namespace {

// Whether the object hit is a lit cell, or a piece standing on one.
bool onLitCell(const Position& p, SceneRefs& scene, const std::string& name, const std::optional<PieceId>& piece) {
    std::optional<ball::Cell> cell = cellFromName(name);
    if (!cell && piece) {
        const Entry* e = p.registry().at(*piece);
        // A taken piece stands on no cell, so it never counts as lit.
        if (e && e->alive()) cell = ball::Cell{e->row(), e->col()};
    }
    if (!cell) return false;
    return glows(cellObject(scene, cell->row, cell->col));
}

}  // namespace

std::optional<Hit> pickTarget(const Position& p, const std::optional<PieceId>& selection, SceneRefs& scene,
                              const Ray& ray) {
    const std::vector<Hit> hits = scene.engine.raycastAll(ray);
    if (hits.empty()) return std::nullopt;
    if (!selection) return hits.front();
    for (const Hit& hit : hits) {
        const std::string& name = hit.object->name();
        const std::optional<PieceId> piece = findPiece(p, name);
        if (piece && piece->side == selection->side) continue;
        if (onLitCell(p, scene, name, piece)) return hit;
        // The first hit that is not an own piece settles it: the hits own piece, dark cell, lit
        // cell give the own piece, since the lit cell is never looked at.
        break;
    }
    return hits.front();
}

}  // namespace orb
