#pragma once

#include <string>
#include <string_view>

#include "board/pieces.h"
#include "board/position.h"
#include "engine/color.h"
#include "engine/scene.h"
#include "view/scene_refs.h"

namespace orb {

// Marker colours of the last moves: white's grey, black's yellow.
inline constexpr Color kMarkerGrey{0.5f, 0.5f, 0.5f, 1.0f};
inline constexpr Color kMarkerYellow{1.0f, 235.0f / 255.0f, 4.0f / 255.0f, 1.0f};

// Looks of scene objects found by name. A missing object (or one without a
// material) is logged once and the step skipped.
void setShader(SceneRefs& s, const std::string& name, const char* shader);
// A piece's model, found by its object name.
void setShader(SceneRefs& s, const PieceId& piece, const char* shader);
void setColor(SceneRefs& s, const std::string& name, const Color& color);
// A piece's model pivot, found by its name (pivotName): turned to the
// angles, or moved to (p, p, p).
void setPivotEuler(SceneRefs& s, const PieceId& piece, const glm::vec3& euler);
void setPivotPosition(SceneRefs& s, const PieceId& piece, float p);
// The model of `to` takes the place of `from`'s: at the centre, turned as
// `from`'s is; `from`'s goes to the park position `park`.
void takePlace(SceneRefs& s, const PieceId& from, const PieceId& to, float park);
void show(Object* o, bool shown);

// The cell object "row<r>col<c>", or with `x` the x-cell "xrow<r>col<c>", of
// the loaded scene, as findObject finds it: looked up once per scene, again
// when the scene is replaced or gains or loses objects. Null when the scene
// has none, or off the board.
Object* cellObject(SceneRefs& s, int row, int col, bool x = false);
// setShader on a cell object's name, through cellObject.
void setCellShader(SceneRefs& s, int row, int col, std::string_view shader);
// Whether the object (a cell, say) is lit: drawn with the glow shader.
inline bool glows(const Object* o) {
    return o && o->renderer && o->renderer->material && o->renderer->material->shader == kShaderGlow;
}

// Model pivots: turn one onto a cell (by the position's cell-angle grid), or
// move it to the park position. A missing pivot is logged and skipped.
void placePivot(SceneRefs& scene, const Position& p, const PieceId& id, int row, int col);
void parkPivot(SceneRefs& scene, const PieceId& id);
// Stands every starting piece's model on its cell; in Infinity parks the surplus models.
void startingBoneRotations(SceneRefs& scene, const Position& p);

// Plays a clip once on the controller's sound source.
void playSound(SceneRefs& s, const Clip* clip, float volume);

}  // namespace orb
