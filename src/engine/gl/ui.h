#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <string>
#include <unordered_map>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "engine/color.h"

struct ImFont;

namespace orb {

class Object;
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

// What one element of the last build drew, in the display's pixels: what
// the driver's `layout` prints and the tests check the interface by.
struct DrawnElement {
    std::string name;
    // "label", "button", "panel", "field" or "model"; the leaderboard
    // screen is a "screen", and its Close a "button".
    std::string kind;
    // The layer it is drawn in, from 0: each scene's own elements, scene by
    // scene, then each stack of panels over them (UiElement::stack), and in
    // a stack each panel in the order it was opened, the leaderboard screen
    // among them. A later layer lies over every earlier one and takes the
    // pointer first.
    int layer = 0;
    glm::vec4 rect{0.0f};
    float textPixels = 0.0f;  // the height its text is drawn at; 0: it has none
    glm::vec4 textBox{0.0f};  // what its text covers
    bool textFits = true;     // its text lies inside its rect
    float fill = 0.0f;        // the opacity of its background; 0: none drawn
};

// Text fitted into a rect: its size, and its lines (offsets into the text).
struct FittedText {
    float pixels = 0.0f;
    std::vector<std::pair<size_t, size_t>> lines;
    std::vector<float> widths;
    glm::vec2 size{0.0f};  // the widest line by the lines' height
};

// The games service's leaderboard screen as an interface build shows it:
// while it is open, among the panels of kScreenStack, as opened at `opened`
// (a number from nextOpening()).
struct LeaderboardScreen {
    GamesService* games = nullptr;
    uint64_t opened = 0;
};

// Shows the UiElements of a scene with Dear ImGui: labels, filled panels and
// buttons, each at its rect (screen fractions), the stacks of panels over
// one another, in a stack each panel over those opened before it, and a
// panel's elements in creation order.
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

    // Shows the scenes' elements, each scene over the ones before it in a
    // stack, and the leaderboard screen.
    void build(std::initializer_list<const Scene*> scenes, glm::vec2 displaySize, LeaderboardScreen screen = {});
    void build(const Scene* scene, glm::vec2 displaySize, LeaderboardScreen screen = {}) {
        build({scene}, displaySize, screen);
    }
    // Whether the TrueType font was loaded.
    bool trueType() const { return trueType_; }
    // Calls the button callbacks build() collected. They run outside the
    // object walk, so they may change the scene freely.
    void runCallbacks();
    // Whether a point (screen fractions) is on a panel or button shown by the last build().
    bool covers(glm::vec2 point) const;
    // Everything the last build() drew, in drawing order.
    const std::vector<DrawnElement>& drawn() const { return drawn_; }

private:
    // Where the leaderboard screen stands and at what size: its text, its
    // rect and the band it stands in (pixels), whether it is the compact
    // form, its notes and their lines as wrapped at its width, and whether
    // it fits its band.
    struct ScreenPlan {
        float pixels = 0.0f;
        ImFont* font = nullptr;
        glm::vec4 rect{0.0f}, band{0.0f};
        bool compact = false;
        std::string notes;
        std::vector<std::pair<size_t, size_t>> lines;
        bool fits = false;
    };
    ScreenPlan planLeaderboard(GamesService& games, glm::vec2 displaySize);
    // The leaderboard screen, in that layer.
    void buildLeaderboard(GamesService& games, glm::vec2 displaySize, int layer);
    // Draws the screen's heading, table, notes and Close; Close's rect.
    glm::vec4 leaderboardContents(GamesService& games, const ScreenPlan& plan);
    ImFont* fontFor(float pixels) const;
    // An element the build shows: the stack it is drawn in, when its panel
    // was opened, and where it is.
    struct Placed {
        int stack = 0;
        uint64_t opened = 0;
        const Scene* scene = nullptr;
        Object* object = nullptr;  // a field's text is edited in place
    };
    // The elements the scenes show, in the order they are drawn.
    const std::vector<Placed>& drawingOrder(std::initializer_list<const Scene*> scenes);
    void buildElement(const Scene& scene, Object& o, glm::vec2 displaySize, int layer);
    // The element's text fitted into its rect, as the last frame fitted it
    // when nothing it depends on has changed.
    const FittedText& fitted(const Object& o, ImFont* font, float pixels, glm::vec2 extent);
    // Draws the element's text centred in the current window and records it.
    void centredText(const Object& o, ImFont* font, float pixels, DrawnElement& record);
    // The element's mesh turned, from the ones worked out before when it is there.
    const TurnedModel& turnedModel(const UiElement& ui, const Mesh& mesh, uint64_t meshAdditions);

    std::vector<ImFont*> fonts_;  // by rising size
    bool trueType_ = false;
    std::vector<glm::vec4> covering_;
    std::vector<std::function<void()>> pending_;
    std::vector<TurnedModel> models_;
    uint64_t modelMeshes_ = 0;  // the mesh library's additions when models_ was begun
    std::vector<DrawnElement> drawn_;
    std::vector<Placed> order_;
    struct Fit {
        std::string text;
        const ImFont* font = nullptr;
        float pixels = 0.0f;
        glm::vec2 extent{0.0f};
        FittedText result;
        bool used = false;  // by the current frame
    };
    std::unordered_map<const Object*, Fit> fits_;
};

}  // namespace gl
}  // namespace orb
