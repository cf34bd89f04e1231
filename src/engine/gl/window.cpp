#include "engine/gl/window.h"

#include <algorithm>
#include <cfloat>
#include <chrono>
#include <iostream>
#include <string>
#include <thread>

#include <glm/common.hpp>

#include <SDL2/SDL.h>
#include <imgui.h>
#include <backends/imgui_impl_opengl3.h>
#include <backends/imgui_impl_sdl.h>

#include "engine/engine.h"
#include "engine/gl/audio_device.h"
#include "engine/gl/draw_list.h"
#include "engine/gl/events.h"
#include "engine/gl/frame_pacing.h"
#include "engine/gl/frame_stats.h"
#include "engine/gl/hash.h"
#include "engine/gl/multisample.h"
#include "engine/gl/renderer.h"
#include "engine/gl/screenshot.h"
#include "engine/gl/ui.h"
#include "engine/gl/window_size.h"

namespace orb {

namespace {

constexpr double kMaxFrameSeconds = 0.1;

using SteadyClock = std::chrono::steady_clock;

double seconds(SteadyClock::time_point t) { return std::chrono::duration<double>(t.time_since_epoch()).count(); }

// Whether an OpenGL renderer string names one of Mesa's software rasterisers.
bool softwareRenderer(const std::string& renderer) {
    for (const char* name : {"llvmpipe", "softpipe", "swrast", "Software Rasterizer"})
        if (renderer.find(name) != std::string::npos) return true;
    return false;
}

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
    bool open(const WindowOptions& options, Log& log) {
        if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) return fail("cannot start SDL video");
        if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) != 0)
            std::cerr << "orbchess: no game controllers: " << SDL_GetError() << "\n";
        // The window's own framebuffer is never multisampled: asking a
        // software driver for it costs a slow failed try, and the setting
        // depends on the renderer, known only once the context exists.
        if (!createWindow(options, log)) return fail("cannot open an OpenGL 3.3 window");
        SDL_GL_MakeCurrent(window_, context_);
        // A software renderer's threads first touch the framebuffer's memory
        // when they clear it: sent now, that happens while the rest starts.
        glClearColor(0.015f, 0.016f, 0.024f, 1.0f);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        glFlush();
        vsync_ = SDL_GL_SetSwapInterval(1) == 0;
        SDL_DisplayMode mode{};
        if (SDL_GetWindowDisplayMode(window_, &mode) == 0) refreshHz_ = mode.refresh_rate;

        const auto* name = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
        const std::string renderer = name ? name : "unknown";
        const bool software = softwareRenderer(renderer);
        samples_ = options.multisample.value_or(software ? 0 : 4);
        log.info("window: " + renderer + (software ? " (software)" : "") + ", " +
                 (samples_ > 0 ? std::to_string(samples_) + "x multisampling" : "no multisampling") + ", vsync " +
                 (vsync_ ? "requested" : "not available") + ", refresh " +
                 (refreshHz_ > 0 ? std::to_string(refreshHz_) + " Hz" : "unknown"));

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
    int samples() const { return samples_; }
    gl::FramePacer pacer() const { return gl::FramePacer::forDisplay(refreshHz_, vsync_); }

private:
    bool createWindow(const WindowOptions& options, Log& log) {
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
        SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
        SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
        SDL_GL_SetAttribute(SDL_GL_MULTISAMPLEBUFFERS, 0);
        SDL_GL_SetAttribute(SDL_GL_MULTISAMPLESAMPLES, 0);
        const gl::WindowPlace place = windowPlace(options, log);
        window_ = SDL_CreateWindow(options.title.c_str(), place.position.x, place.position.y, place.size.x,
                                   place.size.y, SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
        if (!window_) return false;
        SDL_SetWindowMinimumSize(window_, kSmallestWindow.x, kSmallestWindow.y);
        context_ = SDL_GL_CreateContext(window_);
        return context_ != nullptr;
    }

    // The size asked for, centred; else one that fits the first display's
    // usable area with the window's frame, in its middle.
    static gl::WindowPlace windowPlace(const WindowOptions& options, Log& log) {
        const gl::WindowPlace centred{options.size.value_or(gl::kPreferredSize),
                                      {SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED}};
        if (options.size) return centred;
        SDL_Rect usable{};
        if (SDL_GetDisplayUsableBounds(0, &usable) != 0) {
            log.warn(std::string("window: the display's usable area is unknown (") + SDL_GetError() + ")");
            return centred;
        }
        const gl::WindowPlace place = gl::defaultWindowPlace({usable.x, usable.y}, {usable.w, usable.h}, kSmallestWindow);
        auto size = [](int w, int h) { return std::to_string(w) + "x" + std::to_string(h); };
        log.info("window: " + size(place.size.x, place.size.y) + ", chosen for a usable area of " +
                 size(usable.w, usable.h));
        return place;
    }

    static bool fail(const char* what) {
        std::cerr << "orbchess: " << what << ": " << SDL_GetError() << "\n";
        return false;
    }

    SDL_Window* window_ = nullptr;
    SDL_GLContext context_ = nullptr;
    bool imguiSdl_ = false;
    bool imguiGl_ = false;
    bool vsync_ = false;
    int refreshHz_ = 0;
    int samples_ = 0;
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
        app.onWarpCursorGlobal = [](glm::vec2 pixels) {
            return SDL_WarpMouseGlobal(static_cast<int>(pixels.x), static_cast<int>(pixels.y)) == 0;
        };
    }
    ~AppHooks() {
        app_.onCursorVisible = nullptr;
        app_.onWarpCursor = nullptr;
        app_.onWarpCursorGlobal = nullptr;
    }
    AppHooks(const AppHooks&) = delete;
    AppHooks& operator=(const AppHooks&) = delete;

private:
    AppServices& app_;
};

// Window events after which what is on screen must be drawn again.
bool uncovers(const SDL_Event& e) {
    if (e.type != SDL_WINDOWEVENT) return false;
    switch (e.window.event) {
        case SDL_WINDOWEVENT_SHOWN:
        case SDL_WINDOWEVENT_EXPOSED:
        case SDL_WINDOWEVENT_RESIZED:
        case SDL_WINDOWEVENT_SIZE_CHANGED:
        case SDL_WINDOWEVENT_MAXIMIZED:
        case SDL_WINDOWEVENT_RESTORED: return true;
        default: return false;
    }
}

// A hash of everything ImGui is about to draw: its vertices, indices and commands.
uint64_t interfaceSignature(const ImDrawData& data) {
    gl::Hash hash;
    hash.word(static_cast<uint64_t>(data.CmdListsCount));
    hash.bytes(&data.DisplayPos, sizeof data.DisplayPos);
    hash.bytes(&data.DisplaySize, sizeof data.DisplaySize);
    for (int i = 0; i < data.CmdListsCount; ++i) {
        const ImDrawList& list = *data.CmdLists[i];
        hash.bytes(list.VtxBuffer.Data, static_cast<size_t>(list.VtxBuffer.Size) * sizeof(ImDrawVert));
        hash.bytes(list.IdxBuffer.Data, static_cast<size_t>(list.IdxBuffer.Size) * sizeof(ImDrawIdx));
        for (const ImDrawCmd& cmd : list.CmdBuffer) {
            hash.bytes(&cmd.ClipRect, sizeof cmd.ClipRect);
            hash.word(reinterpret_cast<uintptr_t>(cmd.TextureId));
            hash.word(static_cast<uint64_t>(cmd.VtxOffset) << 32 | cmd.IdxOffset);
            hash.word(cmd.ElemCount);
            hash.word(reinterpret_cast<uintptr_t>(cmd.UserCallback));
        }
    }
    return hash.value;
}

// Waits until the GPU has finished everything sent so far: with the swap
// before it, the frame is on screen and nothing of it stays queued.
void waitForGpu() {
    GLsync fence = glFenceSync(GL_SYNC_GPU_COMMANDS_COMPLETE, 0);
    if (!fence) return;
    constexpr GLuint64 kStep = 100'000'000;  // ns; a second in all before giving up
    for (int i = 0; i < 10; ++i)
        if (glClientWaitSync(fence, GL_SYNC_FLUSH_COMMANDS_BIT, kStep) != GL_TIMEOUT_EXPIRED) break;
    glDeleteSync(fence);
}

// The least size the interface is laid out at, in pixels.
glm::ivec2 leastDrawable(SDL_Window* window) {
    return glm::ivec2(glm::ceil(glm::vec2(kSmallestWindow) * pixelsPerPoint(window) - 0.01f));
}

// A window manager keeps the window's least size; without one the window
// can be made smaller all the same, and is then asked for it again.
void keepLeastSize(SDL_Window* window) {
    int w = 0, h = 0;
    SDL_GetWindowSize(window, &w, &h);
    if (w >= kSmallestWindow.x && h >= kSmallestWindow.y) return;
    SDL_SetWindowSize(window, std::max(w, kSmallestWindow.x), std::max(h, kSmallestWindow.y));
}

// One run of the window: its parts, and the steps of a frame.
class WindowRun {
public:
    WindowRun(Engine& engine, const WindowOptions& options, const Session& session, gl::SceneRenderer& renderer)
        : engine_(engine),
          options_(options),
          window_(session.window()),
          renderer_(renderer),
          multisample_(session.samples(), engine.log()),
          ui_(&engine.log(), gl::UiLayer::gameFontFile().c_str()),
          audio_(engine.audio(), engine.log()),
          router_(engine.input(), engine.log()),
          hooks_(engine.app(), window_),
          pacer_(session.pacer()),
          drawable_(layoutSize()) {}

    // A script: fixed frames, each drawn and shown; a closed window ends it
    // as a quit would.
    int script(const ScriptPlayer& play) {
        WindowControl control;
        control.frame = [this](double dt) {
            const SteadyClock::time_point start = SteadyClock::now();
            bool uncovered = false;
            if (!pollEvents(uncovered)) engine_.app().quit();
            update(dt);
            prepare();
            render();
            present(start);
            ui_.runCallbacks();
        };
        control.shot = [this](const std::string& file) -> std::optional<std::string> {
            prepare();
            render();
            waitForGpu();
            std::string error;
            if (!gl::saveScreenshot(file, drawable_.x, drawable_.y, error)) return error;
            return std::nullopt;
        };
        control.drawn = [this] {
            prepare();
            return ui_.drawn();
        };
        engine_.setScreenSize(drawable_);
        return finish(play(control));
    }

    // Until the window closes, the game quits or the frames asked for are
    // run: the game's update every iteration, a frame drawn where the
    // picture changed (every frame for a screenshot), paced to the display.
    int loop() {
        const int lastFrame = options_.frames.value_or(options_.screenshot ? 90 : 0);  // 0: run until closed
        SteadyClock::time_point last = SteadyClock::now();
        for (int frame = 1;; ++frame) {
            const SteadyClock::time_point start = SteadyClock::now();
            bool uncovered = false;
            if (!pollEvents(uncovered)) return finish(0);
            const double dt = std::min(std::chrono::duration<double>(start - last).count(), kMaxFrameSeconds);
            last = start;
            update(dt);
            if (engine_.app().quitRequested()) return finish(0);
            const uint64_t picture = prepare();
            const bool draw = options_.screenshot || uncovered || !shown_ || picture != onScreen_;
            if (draw) {
                render();
                if (options_.screenshot && frame >= lastFrame) return saveLastFrame(start);
                present(start);
                shown_ = true;
                onScreen_ = picture;
            }
            ui_.runCallbacks();
            if (frame == lastFrame) return finish(0);
            const double wake = pacer_.next(seconds(SteadyClock::now()), draw);
            std::this_thread::sleep_until(SteadyClock::time_point(std::chrono::duration_cast<SteadyClock::duration>(
                std::chrono::duration<double>(wake))));
        }
    }

private:
    // The size every screen is laid out and drawn at: the window's, never
    // under the least size (where the window has been made smaller, until
    // it has grown back).
    glm::ivec2 layoutSize() const { return glm::max(drawableSize(window_), leastDrawable(window_)); }

    // The events since the last iteration; `uncovered` is set when what is
    // on screen must be drawn again. False once the window is closed.
    bool pollEvents(bool& uncovered) {
        keepLeastSize(window_);
        drawable_ = layoutSize();
        router_.setPixelScale(pixelsPerPoint(window_));
        router_.setDrawableSize(glm::vec2(drawable_));
        // A press belongs to the interface when it lands on a panel or button
        // on screen, judged at the press's own point: the interface's idea of
        // where the pointer hovers dates from the last frame, and a tap may
        // come straight from a button to the ball without moving in between.
        auto uiWantsPointer = [this](glm::vec2 pixel) { return ui_.covers(pixel / glm::vec2(drawable_)); };
        SDL_Event event;
        bool closed = false;
        while (SDL_PollEvent(&event)) {
            ImGui_ImplSDL2_ProcessEvent(&event);
            closed = closed || event.type == SDL_QUIT ||
                     (event.type == SDL_WINDOWEVENT && event.window.event == SDL_WINDOWEVENT_CLOSE);
            uncovered = uncovered || uncovers(event);
            router_.handle(event, uiWantsPointer);
        }
        return !closed;
    }

    void update(double dt) {
        engine_.setScreenSize(drawable_);
        engine_.frame(dt);
        audio_.poll();
    }

    // What would be drawn now: the scene's draw list and the interface's
    // draw data; the signature of the picture they make.
    uint64_t prepare() {
        drawList_.build(engine_.scene(), engine_.meshes(), drawable_);
        ImGui_ImplOpenGL3_NewFrame();
        ImGui_ImplSDL2_NewFrame();
        ImGuiIO& io = ImGui::GetIO();
        // The interface sees the pointer where the events put it. The
        // backend reads SDL's global mouse state instead, which under X can
        // lag behind the events (it follows only some of them): a button
        // would then go on seeing the pointer over it after it has gone,
        // and take the next press meant for the ball.
        const std::optional<glm::vec2> pointer = router_.pointerPoints();
        io.MousePos = pointer ? ImVec2(pointer->x, pointer->y) : ImVec2(-FLT_MAX, -FLT_MAX);
        io.DisplaySize = ImVec2(std::max(io.DisplaySize.x, static_cast<float>(kSmallestWindow.x)),
                                std::max(io.DisplaySize.y, static_cast<float>(kSmallestWindow.y)));
        ImGui::NewFrame();
        const glm::vec2 display(io.DisplaySize.x, io.DisplaySize.y);
        ui_.build({engine_.scene(), engine_.keptIfAny()}, display, {&engine_.games(), engine_.screenOpened()});
        ImGui::Render();
        gl::Hash picture;
        picture.word(drawList_.signature());
        picture.word(interfaceSignature(*ImGui::GetDrawData()));
        return picture.value;
    }

    // The prepared picture into the back buffer.
    void render() {
        multisample_.bind(drawable_);
        renderer_.draw(drawList_, drawable_);
        multisample_.resolve();
        ImGui_ImplOpenGL3_RenderDrawData(ImGui::GetDrawData());
    }

    void present(SteadyClock::time_point start) {
        SDL_GL_SwapWindow(window_);
        waitForGpu();
        frameDone(start);
    }

    // A screenshot run's last frame: drawn once the GPU is done; reading it
    // back and writing the file are not part of it.
    int saveLastFrame(SteadyClock::time_point start) {
        waitForGpu();
        frameDone(start);
        std::string error;
        if (gl::saveScreenshot(*options_.screenshot, drawable_.x, drawable_.y, error)) return finish(0);
        std::cerr << "orbchess: " << error << "\n";
        return finish(1);
    }

    void frameDone(SteadyClock::time_point start) {
        stats_.addFrame(std::chrono::duration<double>(SteadyClock::now() - start).count());
        if (stats_.frames() == 1) {
            stats_.setFirstFrame(std::chrono::duration<double>(SteadyClock::now() - options_.started).count());
            stats_.setCpuAtFirstFrame(gl::FrameStats::processCpuSeconds());
        }
    }

    // The run's end: the frame figures when asked for; the exit status.
    int finish(int status) {
        if (!options_.stats) return status;
        std::cout << stats_.report() << std::endl;
        // What the last frame sent, for anyone counting: the scene's batches,
        // the backdrop and the interface's draw commands.
        int interfaceDraws = 0;
        if (const ImDrawData* data = ImGui::GetDrawData())
            for (int i = 0; i < data->CmdListsCount; ++i) interfaceDraws += data->CmdLists[i]->CmdBuffer.Size;
        engine_.log().info("last frame: " + std::to_string(drawList_.drawCalls()) + " scene draw calls, " +
                           std::to_string(drawList_.triangles()) + " scene triangles, " +
                           std::to_string(drawList_.considered() - drawList_.culled()) + " of " +
                           std::to_string(drawList_.considered()) + " objects drawn, 1 backdrop draw, " +
                           std::to_string(interfaceDraws) + " interface draw calls");
        return status;
    }

    Engine& engine_;
    const WindowOptions& options_;
    SDL_Window* window_;
    gl::SceneRenderer& renderer_;
    gl::MultisampleTarget multisample_;
    gl::UiLayer ui_;
    gl::AudioDevice audio_;
    gl::EventRouter router_;
    AppHooks hooks_;
    gl::DrawList drawList_;
    gl::FramePacer pacer_;
    gl::FrameStats stats_;
    glm::ivec2 drawable_;
    bool shown_ = false;  // something is on screen, and `onScreen_` is its signature
    uint64_t onScreen_ = 0;
};

}  // namespace

int runWindow(Engine& engine, const WindowOptions& options, const ScriptPlayer& play) {
    Session session;
    if (!session.open(options, engine.log())) return 1;
    gl::SceneRenderer renderer(engine.log());
    if (!renderer.ready()) {
        std::cerr << "orbchess: the shaders do not build on this OpenGL driver\n";
        return 1;
    }
    WindowRun run(engine, options, session, renderer);
    return play ? run.script(play) : run.loop();
}

}  // namespace orb
