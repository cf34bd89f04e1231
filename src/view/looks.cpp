/*
 * Finds scene objects by name and changes their shader, colour, angles, position or visibility.
 * The setters that take a name go through need, and for looks through material as well; either
 * returns null after logging, and the step drops out. Cells go through cellObject instead, whose
 * pointers are kept until the scene's serial changes. A model is stood on a cell by turning its
 * pivot, while the pivot's position only tells the centre from the park position.
 */
#include "view/looks.h"

#include "board/cell_angles.h"
#include "board/cell_names.h"
#include "board/layout.h"
#include "engine/engine.h"

namespace orb {

namespace {

Object* need(SceneRefs& c, const std::string& name) {
    Object* o = c.findObject(name);
    if (!o) c.engine.log().once("missing:" + name, LogLevel::Warning, "no scene object \"" + name + "\"; step skipped");
    return o;
}

Material* material(SceneRefs& c, const std::string& name) {
    Object* o = need(c, name);
    if (!o) return nullptr;
    if (!o->renderer || !o->renderer->material) {
        c.engine.log().once("material:" + name, LogLevel::Warning, "\"" + name + "\" has no material; step skipped");
        return nullptr;
    }
    return &*o->renderer->material;
}

void turnPivot(SceneRefs& c, const std::string& pivot, const glm::vec3& euler) {
    if (Object* o = need(c, pivot)) o->localEuler = euler;
}

void movePivot(SceneRefs& c, const std::string& pivot, float p) {
    if (Object* o = need(c, pivot)) o->setWorldPosition({p, p, p});
}

}  // namespace

Object* cellObject(SceneRefs& c, int row, int col, bool x) {
    if (!CellBits::onBoard(row, col)) return nullptr;
    Scene* scene = c.engine.scene();
    if (!scene) return nullptr;
    SceneRefs::CellObjects& cache = c.cellObjects;
    if (cache.scene != scene->serial()) {
        for (int n = 0; n < CellBits::kCells; ++n) {
            const std::string name = cellName(CellBits::rowOf(n), CellBits::colOf(n));
            // Plain cells take slots 0 to kCells - 1 and x-cells the kCells slots after them, so
            // number 5 has its x-cell at kCells + 5. A name not found is stored as null and not
            // searched for again under this serial.
            cache.objects[static_cast<size_t>(n)] = scene->find(name);
            cache.objects[static_cast<size_t>(CellBits::kCells + n)] = scene->find("x" + name);
        }
        cache.scene = scene->serial();
    }
    return cache.objects[static_cast<size_t>((x ? CellBits::kCells : 0) + CellBits::number(row, col))];
}

void setCellShader(SceneRefs& c, int row, int col, std::string_view shader) {
    Object* o = cellObject(c, row, col);
    if (o && o->renderer && o->renderer->material) {
        std::string& current = o->renderer->material->shader;
        if (current != shader) current = shader;  // most cells hold it already
        return;
    }
    // The view is copied into a string because it need not end in a zero, as c_str's result does;
    // the copy lives until the call returns.
    setShader(c, cellName(row, col), std::string(shader).c_str());  // logs what is missing
}

void setShader(SceneRefs& c, const std::string& name, const char* shader) {
    if (Material* m = material(c, name)) m->shader = shader;
}

void setShader(SceneRefs& c, const PieceId& piece, const char* shader) {
    setShader(c, objectName(c.profile, piece), shader);
}

void setColor(SceneRefs& c, const std::string& name, const Color& color) {
    if (Material* m = material(c, name)) m->color = color;
}

void setPivotEuler(SceneRefs& c, const PieceId& piece, const glm::vec3& euler) {
    turnPivot(c, pivotName(c.profile, piece), euler);
}

void setPivotPosition(SceneRefs& c, const PieceId& piece, float p) { movePivot(c, pivotName(c.profile, piece), p); }

void takePlace(SceneRefs& c, const PieceId& from, const PieceId& to, float park) {
    const std::string fromPivot = pivotName(c.profile, from), toPivot = pivotName(c.profile, to);
    movePivot(c, toPivot, 0.0f);
    // A missing `from` pivot leaves `to` with its old angles. When both name one pivot it ends
    // parked, since the park move comes last.
    if (const Object* was = c.findObject(fromPivot)) turnPivot(c, toPivot, was->localEuler);
    movePivot(c, fromPivot, park);
}

void show(Object* o, bool shown) {
    if (o) o->setActive(shown);
}

// Only the angles change, so a parked pivot stays at the park position until something moves it.
void placePivot(SceneRefs& c, const Position& p, const PieceId& id, int row, int col) {
    std::string name = pivotName(c.profile, id);
    Object* pivot = c.findObject(name);
    if (!pivot) {
        c.engine.log().warn("no model pivot \"" + name + "\" to place");
        return;
    }
    // The range test comes before the casts, which would turn a negative number into a huge index.
    // Row 0, or a grid row without entries, takes cellAngles instead; a filled row is indexed by
    // col directly, so it must reach index 24.
    if (row >= 1 && row <= 12 && col >= 0 && col <= 24 && !p.rowcol()[static_cast<size_t>(row)].empty())
        pivot->localEuler = p.rowcol()[static_cast<size_t>(row)][static_cast<size_t>(col)];
    else
        pivot->localEuler = cellAngles(row, col);
}

void parkPivot(SceneRefs& c, const PieceId& id) {
    std::string name = pivotName(c.profile, id);
    Object* pivot = c.findObject(name);
    if (!pivot) {
        c.engine.log().warn("no model pivot \"" + name + "\" to park");
        return;
    }
    float p = c.profile.parkPosition;
    pivot->setWorldPosition({p, p, p});
}

void startingBoneRotations(SceneRefs& c, const Position& position) {
    for (Side s : kSides) {
        for (const PieceId& id : surplusPieces(c.profile))
            if (id.side == s) parkPivot(c, id);
        for (const Placement& p : startingPlacements(c.profile))
            if (p.id.side == s) placePivot(c, position, p.id, p.row, p.col);
    }
}

void playSound(SceneRefs& c, const Clip* clip, float volume) {
    // Without a source or a clip nothing plays and nothing is logged.
    if (c.mySound && clip) c.mySound->playOneShot(*clip, volume);
}

}  // namespace orb
