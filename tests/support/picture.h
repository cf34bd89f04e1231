#pragma once

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>
#include <stb/stb_image.h>

#include "support/scratch.h"

namespace orb::test {

// A screenshot as RGB pixels, read from its PNG.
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
    // The mean colour (0 to 255 a channel: x red, y green, z blue) of a rect in screen fractions.
    glm::vec3 mean(float x0, float y0, float x1, float y1) const {
        glm::vec3 sum(0.0f);
        int n = 0;
        for (int y = static_cast<int>(y0 * height); y < static_cast<int>(y1 * height); ++y)
            for (int x = static_cast<int>(x0 * width); x < static_cast<int>(x1 * width); ++x, ++n) {
                const unsigned char* p = &rgb[static_cast<size_t>((y * width + x) * 3)];
                sum += glm::vec3(p[0], p[1], p[2]);
            }
        return n ? sum / static_cast<float>(n) : sum;
    }
    // The share (0 to 1) of the pixels of a rect in screen fractions whose
    // colour (0 to 255 a channel) passes the test.
    template <class Test>
    double share(float x0, float y0, float x1, float y1, Test test) const {
        int n = 0, passed = 0;
        for (int y = static_cast<int>(y0 * height); y < static_cast<int>(y1 * height); ++y)
            for (int x = static_cast<int>(x0 * width); x < static_cast<int>(x1 * width); ++x, ++n) {
                const unsigned char* p = &rgb[static_cast<size_t>((y * width + x) * 3)];
                passed += test(glm::vec3(p[0], p[1], p[2])) ? 1 : 0;
            }
        return n ? static_cast<double>(passed) / n : 0.0;
    }
    // The mean difference (0 to 255) of each channel from another picture of
    // the same size, over a rect in screen fractions.
    double difference(const Picture& other, float x0, float y0, float x1, float y1) const {
        double sum = 0;
        int n = 0;
        for (int y = static_cast<int>(y0 * height); y < static_cast<int>(y1 * height); ++y)
            for (int x = static_cast<int>(x0 * width); x < static_cast<int>(x1 * width); ++x)
                for (int k = 0; k < 3; ++k, ++n) {
                    const size_t i = static_cast<size_t>((y * width + x) * 3 + k);
                    sum += std::abs(static_cast<int>(rgb[i]) - static_cast<int>(other.rgb[i]));
                }
        return n ? sum / n : 0;
    }
    // The mean brightness of a rect in screen fractions.
    double brightness(float x0, float y0, float x1, float y1) const {
        const glm::vec3 m = mean(x0, y0, x1, y1);
        return (m.x + m.y + m.z) / 3.0;  // red, green, blue
    }
};

// The middle of a rect in pixels (x, y, width, height) of a window of that
// size, as the screen fractions x0, y0, x1, y1 that Picture reads: a
// fraction `inset` of it off each side.
inline glm::vec4 inside(const glm::vec4& rect, glm::vec2 window, float inset = 0.15f) {
    const glm::vec2 low = glm::vec2(rect.x, rect.y) + inset * glm::vec2(rect.z, rect.w);
    const glm::vec2 high = glm::vec2(rect.x + rect.z, rect.y + rect.w) - inset * glm::vec2(rect.z, rect.w);
    return {low.x / window.x, low.y / window.y, high.x / window.x, high.y / window.y};
}

inline Picture loadPicture(const std::string& path) {
    Picture p;
    int channels = 0;
    unsigned char* data = stbi_load(path.c_str(), &p.width, &p.height, &channels, 3);
    if (!data) return p;
    p.rgb.assign(data, data + static_cast<size_t>(p.width * p.height * 3));
    stbi_image_free(data);
    return p;
}

// A window script that saves screenshots, each named, into a folder of its
// own (kept only when the test fails).
class ShotScript {
public:
    explicit ShotScript(const std::string& name) : dir_(name) {}
    void line(const std::string& l) { text_ += l + "\n"; }
    void shot(const std::string& name) {
        shots_.push_back(name);
        line("shot " + png(name));
    }
    // Writes the script and returns its path.
    std::string write(const std::string& name = "script.orb") const {
        const std::string file = dir_.path(name);
        std::ofstream(file) << text_;
        return file;
    }
    // The script so far, for a game that reads it as it is written.
    const std::string& text() const { return text_; }
    std::string png(const std::string& name) const { return dir_.path(name + ".png"); }
    Picture picture(const std::string& name) const { return loadPicture(png(name)); }
    const std::vector<std::string>& shots() const { return shots_; }

private:
    Scratch dir_;
    std::string text_;
    std::vector<std::string> shots_;
};

// Script lines that leave a game one move from its end: the black king,
// alone with the white king, taken by a white rook on the next cell.
inline void takeTheBlackKing(ShotScript& s) {
    for (const char* l : {"clear", "place whiteking 6 13", "place blackking 6 11", "place whiterook1 6 12",
                          "tap white_rook1", "tap black_king"})
        s.line(l);
}

}  // namespace orb::test
