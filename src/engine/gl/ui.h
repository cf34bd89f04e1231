#pragma once

#include <functional>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

namespace orb {

class Scene;
class GamesService;

namespace gl {

// Shows the UiElements of a scene with Dear ImGui: labels, filled panels and
// buttons, each at its rect (screen fractions), stacked in creation order.
// Needs a current ImGui context; build() runs between ImGui::NewFrame() and
// ImGui::Render().
class UiLayer {
public:
    UiLayer();  // adds the font to the ImGui atlas

    void build(const Scene* scene, glm::vec2 displaySize);
    // The games service's leaderboard screen, over everything, while it is open.
    void buildLeaderboard(GamesService& games, glm::vec2 displaySize);
    // Calls the button callbacks build() collected. They run outside the
    // object walk, so they may change the scene freely.
    void runCallbacks();
    // Whether a point (screen fractions) is on a panel or button shown by the last build().
    bool covers(glm::vec2 point) const;

private:
    std::vector<glm::vec4> covering_;
    std::vector<std::function<void()>> pending_;
};

}  // namespace gl
}  // namespace orb
