#include "engine/gl/window.h"

#include <algorithm>
#include <iostream>
#include <string>

#include <SDL2/SDL.h>
#include <imgui.h>
#include <backends/imgui_impl_opengl3.h>
#include <backends/imgui_impl_sdl.h>

#include "engine/engine.h"
#include "engine/gl/audio_device.h"
#include "engine/gl/events.h"
#include "engine/gl/frame_stats.h"
#include "engine/gl/renderer.h"
#include "engine/gl/screenshot.h"
#include "engine/gl/ui.h"

namespace orb {

namespace {

constexpr double kMaxFrameSeconds = 0.1;

// SDL, the window, its GL context and ImGui, torn down in reverse order.
class Session {
public:
    ~Session() {
        if (imguiGl_) ImGui_ImplOpenGL3_Shutdown();
        if (imguiSdl_) ImGui_ImplSDL2_Shutdown();
        if (ImGui::GetCurrentContext()) ImGui::DestroyContext();
        if (context_) SDL_GL_DeleteContext(context_);
        if (window_) SDL_DestroyWindow(window_);
        SDL_Quit();
    }

    // False (with a message on stderr) when any part cannot start.
    bool open(const WindowOptions& options) {
        if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) return fail("cannot start SDL video");
        if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) != 0)
            std::cerr << "orbchess: no game controllers: " << SDL_GetError() << "\n";
        // Four-sample antialiasing where the driver has it, plain otherwise.
        if (!createWindow(options, 4) && !createWindow(options, 0)) return fail("cannot open an OpenGL 3.3 window");
        SDL_GL_MakeCurrent(window_, context_);
        SDL_GL_SetSwapInterval(1);

        IMGUI_CHECKVERSION();
        ImGui::CreateContext();
        ImGui::GetIO().IniFilename = nullptr;
        ImGui::StyleColorsDark();
        imguiSdl_ = ImGui_ImplSDL2_InitForOpenGL(window_, context_);
        imguiGl_ = imguiSdl_ && ImGui_ImplOpenGL3_Init("#version 330 core");
        if (!imguiGl_) return fail("cannot start Dear ImGui");
        return true;
    }

    SDL_Window* window() const { return window_; }

private:
    bool createWindow(const WindowOptions& options, int samples) {
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
        SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
        SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
        SDL_GL_SetAttribute(SDL_GL_MULTISAMPLEBUFFERS, samples > 0 ? 1 : 0);
        SDL_GL_SetAttribute(SDL_GL_MULTISAMPLESAMPLES, samples);
        window_ = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, options.width,
                                   options.height, SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
        if (window_) context_ = SDL_GL_CreateContext(window_);
        if (context_) return true;
        if (window_) SDL_DestroyWindow(window_);
        window_ = nullptr;
        return false;
    }

    static bool fail(const char* what) {
        std::cerr << "orbchess: " << what << ": " << SDL_GetError() << "\n";
        return false;
    }

    SDL_Window* window_ = nullptr;
    SDL_GLContext context_ = nullptr;
    bool imguiSdl_ = false;
    bool imguiGl_ = false;
};

glm::ivec2 drawableSize(SDL_Window* window) {
    int w = 0, h = 0;
    SDL_GL_GetDrawableSize(window, &w, &h);
    return {std::max(w, 1), std::max(h, 1)};
}

glm::vec2 pixelsPerPoint(SDL_Window* window) {
    int w = 0, h = 0;
    SDL_GetWindowSize(window, &w, &h);
    return glm::vec2(drawableSize(window)) / glm::vec2(std::max(w, 1), std::max(h, 1));
}

// The platform hooks point at the window only while it is open.
class AppHooks {
public:
    AppHooks(AppServices& app, SDL_Window* window) : app_(app) {
        app.onCursorVisible = [](bool visible) { SDL_ShowCursor(visible ? SDL_ENABLE : SDL_DISABLE); };
        app.onWarpCursor = [window](glm::vec2 pixels) {
            const glm::vec2 points = pixels / pixelsPerPoint(window);
            SDL_WarpMouseInWindow(window, static_cast<int>(points.x), static_cast<int>(points.y));
            return true;
        };
    }
    ~AppHooks() {
        app_.onCursorVisible = nullptr;
        app_.onWarpCursor = nullptr;
    }
    AppHooks(const AppHooks&) = delete;
    AppHooks& operator=(const AppHooks&) = delete;

private:
    AppServices& app_;
};

}  // namespace

int runWindow(Engine& engine, const WindowOptions& options) {
    Session session;
    if (!session.open(options)) return 1;
    SDL_Window* window = session.window();

    gl::SceneRenderer renderer(engine.log());
    if (!renderer.ready()) {
        std::cerr << "orbchess: the shaders do not build on this OpenGL driver\n";
        return 1;
    }
    gl::UiLayer ui;
    gl::AudioDevice audio(engine.audio(), engine.log());
    gl::EventRouter router(engine.input(), engine.log());
    AppHooks hooks(engine.app(), window);

    glm::ivec2 drawable = drawableSize(window);
    auto uiWantsPointer = [&](glm::vec2 pixel) {
        return ImGui::GetIO().WantCaptureMouse || ui.covers(pixel / glm::vec2(drawable));
    };
    const double ticks = static_cast<double>(SDL_GetPerformanceFrequency());
    Uint64 last = SDL_GetPerformanceCounter();
    gl::FrameStats stats;
    auto finish = [&](int status) {
        if (options.stats) std::cout << stats.report() << std::endl;
        return status;
    };
    auto frameDone = [&](Uint64 start) {
        stats.addFrame(static_cast<double>(SDL_GetPerformanceCounter() - start) / ticks);
        if (stats.frames() == 1) {
            stats.setFirstFrame(gl::FrameStats::secondsSinceProcessStart());
            stats.setCpuAtFirstFrame(gl::FrameStats::processCpuSeconds());
        }
    };
    for (int frame = 1;; ++frame) {
        const Uint64 start = SDL_GetPerformanceCounter();
        drawable = drawableSize(window);
        router.setPixelScale(pixelsPerPoint(window));
        router.setDrawableSize(glm::vec2(drawable));
        SDL_Event event;
        bool closed = false;
        while (SDL_PollEvent(&event)) {
            ImGui_ImplSDL2_ProcessEvent(&event);
            closed = closed || event.type == SDL_QUIT ||
                     (event.type == SDL_WINDOWEVENT && event.window.event == SDL_WINDOWEVENT_CLOSE);
            router.handle(event, uiWantsPointer);
        }
        if (closed) return finish(0);

        const Uint64 now = SDL_GetPerformanceCounter();
        const double dt = std::min(static_cast<double>(now - last) / ticks, kMaxFrameSeconds);
        last = now;
        engine.setScreenSize(drawable);
        engine.frame(dt);
        if (engine.app().quitRequested()) return finish(0);

        renderer.draw(engine.scene(), engine.meshes(), drawable);
        ImGui_ImplOpenGL3_NewFrame();
        ImGui_ImplSDL2_NewFrame();
        ImGui::NewFrame();
        const ImVec2 display = ImGui::GetIO().DisplaySize;
        ui.build(engine.scene(), {display.x, display.y});
        ui.buildLeaderboard(engine.games(), {display.x, display.y});
        ImGui::Render();
        ImGui_ImplOpenGL3_RenderDrawData(ImGui::GetDrawData());

        if (options.screenshot && frame >= options.screenshotFrames) {
            std::string error;
            const bool saved = gl::saveScreenshot(*options.screenshot, drawable.x, drawable.y, error);
            frameDone(start);
            if (saved) return finish(0);
            std::cerr << "orbchess: " << error << "\n";
            return finish(1);
        }
        SDL_GL_SwapWindow(window);
        frameDone(start);
        ui.runCallbacks();
    }
}

}  // namespace orb
