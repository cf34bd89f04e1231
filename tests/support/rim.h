#pragma once

#include <cmath>
#include <string>
#include <tuple>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "board/cell_names.h"
#include "engine/raycast.h"
#include "support/board.h"
#include "view/looks.h"

namespace orb::test {

// Where a world point shows on the screen through the active camera, in
// pixels from the top left.
inline glm::vec2 screenPoint(Engine& e, const glm::vec3& world) {
    const Object& camera = *e.scene()->activeCamera();
    const glm::vec2 size = e.screenSize();
    const glm::vec4 clip = projectionMatrix(camera, size.x / size.y) * viewMatrix(camera) * glm::vec4(world, 1.0f);
    return {(clip.x / clip.w + 1.0f) * 0.5f * size.x, (1.0f - clip.y / clip.w) * 0.5f * size.y};
}

// Near the rim of the ball, seen from the camera's home, a piece's model
// leans over the next cell outward. The screen points round a piece, every
// second pixel, where a plain ray cast meets that piece first and the cell
// behind it next.
struct Rim {
    std::vector<glm::vec2> overCell;  // the piece's model over the given cell
    std::vector<glm::vec2> overOwn;   // over another cell, its own
};

inline Rim findRim(SceneBoard& b, const std::string& piece, int row, int col) {
    Engine& e = b.game().engine();
    const Object& camera = *e.scene()->activeCamera();
    const glm::vec2 at = screenPoint(e, b.game().object(piece).worldPosition());
    Rim rim;
    for (float y = std::round(at.y) - 60.0f; y < at.y + 60.0f; y += 2.0f)
        for (float x = std::round(at.x) - 60.0f; x < at.x + 60.0f; x += 2.0f) {
            const std::vector<Hit> hits = e.raycastAll(screenRay(camera, {x, y}, e.screenSize()));
            if (hits.size() < 2 || hits[0].object->name() != piece) continue;
            if (hits[1].object->name() == cellName(row, col)) rim.overCell.push_back({x, y});
            else if (cellFromName(hits[1].object->name())) rim.overOwn.push_back({x, y});
        }
    return rim;
}

// The screen points, every fourth pixel within 48 of a piece's pivot, where
// the first thing a plain ray cast meets is the cell the piece stands on:
// the cell round the piece's foot, outside its model.
inline std::vector<glm::vec2> aroundTheFoot(Engine& e, const std::string& piece, int row, int col) {
    const Object& camera = *e.scene()->activeCamera();
    const Object* model = e.scene()->find(piece);
    const glm::vec2 at = screenPoint(e, model->worldPosition());
    std::vector<glm::vec2> points;
    for (float y = std::round(at.y) - 48.0f; y < at.y + 48.0f; y += 4.0f)
        for (float x = std::round(at.x) - 48.0f; x < at.x + 48.0f; x += 4.0f) {
            const std::vector<Hit> hits = e.raycastAll(screenRay(camera, {x, y}, e.screenSize()));
            if (!hits.empty() && hits[0].object->name() == cellName(row, col)) points.push_back({x, y});
        }
    return points;
}

// A white queen on (6,10) may step to (7,9); a white pawn on (7,10), nearer
// the middle of the view, leans over (7,9) towards the rim. A black pawn far
// away. The models stand on their cells.
inline constexpr std::tuple<const char*, int, int> kRimPieces[] = {
    {"whitequeen0", 6, 10}, {"whitepawn1", 7, 10}, {"blackpawn1", 3, 3}};
inline void rimPosition(SceneBoard& b) {
    for (const auto& [key, r, col] : kRimPieces) {
        b.put(key, r, col);
        placePivot(b.c().scene, b.c().position, b.id(key), r, col);
    }
}

}  // namespace orb::test
