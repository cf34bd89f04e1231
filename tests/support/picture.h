#pragma once

#include <string>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include <stb/stb_image.h>

namespace orb::test {

// A screenshot read back as 8-bit RGB.
struct Picture {
    int width = 0, height = 0;
    std::vector<unsigned char> rgb;
    bool loaded() const { return !rgb.empty(); }
    bool contains(int x, int y) const { return x >= 0 && y >= 0 && x < width && y < height; }
    // One pixel, 0..255 a channel; black off the picture.
    glm::vec3 at(int x, int y) const {
        if (!contains(x, y)) return glm::vec3(0.0f);
        const unsigned char* p = &rgb[static_cast<size_t>((y * width + x) * 3)];
        return {p[0], p[1], p[2]};
    }
    // The mean colour round a point, (2r+1) pixels a side.
    glm::vec3 around(glm::vec2 point, int r) const {
        glm::vec3 sum(0.0f);
        for (int y = -r; y <= r; ++y)
            for (int x = -r; x <= r; ++x) sum += at(static_cast<int>(point.x) + x, static_cast<int>(point.y) + y);
        return sum / static_cast<float>((2 * r + 1) * (2 * r + 1));
    }
    // The mean brightness of a rect in screen fractions.
    double brightness(float x0, float y0, float x1, float y1) const {
        double sum = 0;
        int n = 0;
        for (int y = static_cast<int>(y0 * height); y < static_cast<int>(y1 * height); ++y)
            for (int x = static_cast<int>(x0 * width); x < static_cast<int>(x1 * width); ++x, ++n) {
                const glm::vec3 p = at(x, y);
                sum += (p.x + p.y + p.z) / 3.0;
            }
        return n ? sum / n : 0;
    }
};

inline Picture loadPicture(const std::string& path) {
    Picture p;
    int channels = 0;
    unsigned char* data = stbi_load(path.c_str(), &p.width, &p.height, &channels, 3);
    if (!data) return p;
    p.rgb.assign(data, data + static_cast<size_t>(p.width * p.height * 3));
    stbi_image_free(data);
    return p;
}

}  // namespace orb::test
