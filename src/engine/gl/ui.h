#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <string>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "engine/color.h"

struct ImFont;

namespace orb {

class Scene;
class GamesService;
class Log;
struct Mesh;
struct UiElement;

namespace gl {

// A model element's mesh as the element turns it and colours it, worked out
// once: its corners turned and lit, its middle and size across the view, and
// the triangles that face the viewer, those whose farthest corner lies
// farthest first. Only placing it in the element's rect is left to each frame.
struct TurnedModel {
    const Mesh* mesh = nullptr;
    glm::vec2 turn{0.0f};
    Color color;
    std::vector<glm::vec3> at;     // the corners, turned
    std::vector<uint32_t> shades;  // each corner's colour, lit
    std::vector<size_t> order;     // the front triangles, in drawing order
    glm::vec2 centre{0.0f}, span{0.0f};
};

// Shows the UiElements of a scene with Dear ImGui: labels, filled panels and
// buttons, each at its rect (screen fractions), stacked in creation order.
// Needs a current ImGui context; build() runs between ImGui::NewFrame() and
// ImGui::Render().
class UiLayer {
public:
    // The TrueType font the interface draws in, as the system has it; the
    // built-in font stands in when it is not installed.
    static constexpr const char* kFontFile = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
    // The font installed with the game (share/orbchess under its prefix,
    // found from the game's own folder) when it is there, else kFontFile.
    static std::string gameFontFile();

    // Adds the font to the ImGui atlas, at a few sizes so that text of any
    // size is drawn from a sharp one; says in the log which font it took.
    explicit UiLayer(Log* log = nullptr, const char* fontFile = kFontFile);

    // Shows the scenes' elements, each scene over the ones before it.
    void build(std::initializer_list<const Scene*> scenes, glm::vec2 displaySize);
    void build(const Scene* scene, glm::vec2 displaySize) { build({scene}, displaySize); }
    // Whether the TrueType font was loaded.
    bool trueType() const { return trueType_; }
    // The games service's leaderboard screen, over everything, while it is open.
    void buildLeaderboard(GamesService& games, glm::vec2 displaySize);
    // Calls the button callbacks build() collected. They run outside the
    // object walk, so they may change the scene freely.
    void runCallbacks();
    // Whether a point (screen fractions) is on a panel or button shown by the last build().
    bool covers(glm::vec2 point) const;

private:
    ImFont* fontFor(float pixels) const;
    void buildScene(const Scene& scene, glm::vec2 displaySize);
    // The element's mesh turned, from the ones worked out before when it is there.
    const TurnedModel& turnedModel(const UiElement& ui, const Mesh& mesh, uint64_t meshAdditions);

    std::vector<ImFont*> fonts_;  // by rising size
    bool trueType_ = false;
    std::vector<glm::vec4> covering_;
    std::vector<std::function<void()>> pending_;
    std::vector<TurnedModel> models_;
    uint64_t modelMeshes_ = 0;  // the mesh library's additions when models_ was begun
};

}  // namespace gl
}  // namespace orb
