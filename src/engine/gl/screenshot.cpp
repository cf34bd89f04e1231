/*
 * Takes a frame from OpenGL to disk: saveScreenshot reads the pixels, rgbTopDown flips them and
 * drops alpha, and writePng encodes and stores the result.
 */
#include "engine/gl/screenshot.h"

#include <cerrno>
#include <cstdio>
#include <cstring>

#include <GL/gl.h>
#include <stb/stb_image_write.h>

namespace orb::gl {

std::vector<uint8_t> rgbTopDown(const std::vector<uint8_t>& rgba, int width, int height) {
    std::vector<uint8_t> rgb(static_cast<size_t>(width) * static_cast<size_t>(height) * 3);
    for (int y = 0; y < height; ++y) {
        // With a height of 3, output row 0 comes from source row 2 and row 2 from row 0.
        const uint8_t* src = rgba.data() + static_cast<size_t>(height - 1 - y) * static_cast<size_t>(width) * 4;
        uint8_t* dst = rgb.data() + static_cast<size_t>(y) * static_cast<size_t>(width) * 3;
        for (int x = 0; x < width; ++x)
            for (int c = 0; c < 3; ++c) dst[x * 3 + c] = src[x * 4 + c];
    }
    return rgb;
}

bool writePng(const std::string& path, const std::vector<uint8_t>& rgb, int width, int height, std::string& error) {
    // Encoded in memory first, so that every write of the file can be checked.
    std::vector<uint8_t> png;
    auto append = [](void* out, void* data, int size) {
        auto* bytes = static_cast<uint8_t*>(data);
        static_cast<std::vector<uint8_t>*>(out)->insert(static_cast<std::vector<uint8_t>*>(out)->end(), bytes,
                                                        bytes + size);
    };
    // The last argument is the row stride: rows lie packed at width * 3 bytes, with no padding.
    if (!stbi_write_png_to_func(append, &png, width, height, 3, rgb.data(), width * 3)) {
        error = "cannot encode the screenshot " + path;
        return false;
    }
    auto fail = [&](const char* what) {
        error = "cannot write the screenshot " + path + ": " + what + ": " + std::strerror(errno);
        return false;
    };
    std::FILE* f = std::fopen(path.c_str(), "wb");
    if (!f) return fail("open");
    // Flushing here brings out errors on buffered bytes before the close; after a short write the
    // flush is skipped, so errno stays that of the write.
    const bool written = std::fwrite(png.data(), 1, png.size(), f) == png.size() && std::fflush(f) == 0;
    // The file is closed even after a failed write, and fclose may change errno, so the write's
    // value is kept for the message.
    const int savedErrno = errno;
    const bool closed = std::fclose(f) == 0;
    if (!written) {
        errno = savedErrno;
        return fail("write");
    }
    if (!closed) return fail("close");
    return true;
}

bool saveScreenshot(const std::string& path, int width, int height, std::string& error) {
    std::vector<uint8_t> rgba(static_cast<size_t>(width) * static_cast<size_t>(height) * 4);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    // Must run before the buffers are swapped, since a swap leaves the back buffer's contents
    // undefined.
    glReadBuffer(GL_BACK);
    glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
    return writePng(path, rgbTopDown(rgba, width, height), width, height, error);
}

}  // namespace orb::gl
