#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace orb::gl {

// RGBA pixels read bottom row first (as OpenGL returns them) turned into RGB
// rows top row first, as image files store them.
std::vector<uint8_t> rgbTopDown(const std::vector<uint8_t>& rgbaBottomUp, int width, int height);

// Writes RGB rows as a PNG file, checking every write and the close. False
// (and a message in `error`) when any of them fails.
bool writePng(const std::string& path, const std::vector<uint8_t>& rgb, int width, int height, std::string& error);

// Reads the default framebuffer's back buffer and writes it as a PNG file.
// False (and a message in `error`) when the file cannot be written.
bool saveScreenshot(const std::string& path, int width, int height, std::string& error);

}  // namespace orb::gl
