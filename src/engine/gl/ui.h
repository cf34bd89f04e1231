#pragma once

#include <functional>
#include <initializer_list>
#include <string>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

struct ImFont;

namespace orb {

class Scene;
class GamesService;
class Log;

namespace gl {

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

    std::vector<ImFont*> fonts_;  // by rising size
    bool trueType_ = false;
    std::vector<glm::vec4> covering_;
    std::vector<std::function<void()>> pending_;
};

}  // namespace gl
}  // namespace orb
