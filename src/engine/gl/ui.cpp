#include "engine/gl/ui.h"

#include <algorithm>
#include <cfloat>
#include <cstdio>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include <SDL2/SDL.h>
#include <imgui.h>
#include <imgui_internal.h>

#include <glm/geometric.hpp>
#include <glm/gtc/matrix_transform.hpp>

#include "engine/engine.h"
#include "engine/games.h"
#include "engine/log.h"
#include "engine/mesh.h"
#include "engine/scene.h"
#include "engine/ui_text.h"

namespace orb::gl {

namespace {

// A field's text stands this far (of its height) from the field's sides.
constexpr float kFieldPadding = 0.3f;
// The built-in font is rasterised at twice its size so scaled-up text stays sharp.
constexpr float kAtlasPixels = 26.0f;
// The TrueType font's sizes in the atlas; text is drawn from the smallest
// that is at least nearly as large, so it is only ever scaled down a little.
constexpr float kFontPixels[] = {14.0f, 20.0f, 28.0f, 40.0f, 56.0f, 80.0f};
// Latin text, and the arrows, minus sign and triangles of the view buttons.
constexpr ImWchar kGlyphs[] = {0x0020, 0x00FF, 0x2190, 0x2193, 0x21BA, 0x21BB, 0x2212, 0x2212,
                               0x25B2, 0x25B2, 0x25B6, 0x25B6, 0x25BC, 0x25BC, 0x25C0, 0x25C0, 0};
ImU32 rgba(const Color& c) { return ImGui::ColorConvertFloat4ToU32(ImVec4(c.r, c.g, c.b, c.a)); }

Color shade(const Color& c, float factor, float lift, float minAlpha) {
    auto f = [&](float v) { return std::clamp(v * factor + lift, 0.0f, 1.0f); };
    return {f(c.r), f(c.g), f(c.b), std::max(c.a, minAlpha)};
}

// The text's own lines, without the blanks at their ends: offsets into it.
std::vector<std::pair<size_t, size_t>> ownLines(const std::string& text) {
    std::vector<std::pair<size_t, size_t>> lines;
    for (size_t at = 0;;) {
        const size_t stop = std::min(text.find('\n', at), text.size());
        size_t from = at, to = stop;
        while (from < to && text[from] == ' ') ++from;
        while (to > from && text[to - 1] == ' ') --to;
        lines.emplace_back(from, to);
        if (stop == text.size()) break;
        at = stop + 1;
    }
    return lines;
}

float lineWidth(ImFont* font, float pixels, const std::string& text, std::pair<size_t, size_t> line) {
    return font->CalcTextSizeA(pixels, FLT_MAX, 0.0f, text.data() + line.first, text.data() + line.second).x;
}

// The text's own lines, each broken at its spaces where it is wider than
// `wrap` (a word wider still stands alone).
std::vector<std::pair<size_t, size_t>> wrappedLines(ImFont* font, float pixels, const std::string& text, float wrap) {
    std::vector<std::pair<size_t, size_t>> lines;
    for (const auto& [from, to] : ownLines(text)) {
        size_t at = from;
        do {
            // The longest run of whole words from `at` that fits, at least one word.
            size_t cut = std::string::npos;
            for (size_t p = at; p <= to; ++p) {
                if (p != to && text[p] != ' ') continue;
                if (cut != std::string::npos && lineWidth(font, pixels, text, {at, p}) > wrap) break;
                cut = p;
            }
            size_t last = cut;
            while (last > at && text[last - 1] == ' ') --last;
            lines.emplace_back(at, last);
            at = cut;
            while (at < to && text[at] == ' ') ++at;
        } while (at < to);
    }
    return lines;
}

FittedText measured(ImFont* font, float pixels, const std::string& text, std::vector<std::pair<size_t, size_t>> lines) {
    FittedText f;
    f.pixels = pixels;
    f.lines = std::move(lines);
    for (const auto& line : f.lines) {
        f.widths.push_back(lineWidth(font, pixels, text, line));
        f.size.x = std::max(f.size.x, f.widths.back());
    }
    f.size.y = pixels * static_cast<float>(f.lines.size());
    return f;
}

// The text at the size it is drawn in a rect of that extent: its own lines,
// drawn a little smaller where they would not fit; else broken at their
// spaces, at the largest size whose lines fit; and never smaller than
// kMinTextPixels, at which they are broken where they are still too wide.
FittedText fitText(ImFont* font, float pixels, const std::string& text, glm::vec2 extent) {
    pixels = std::max(pixels, kMinTextPixels);
    const FittedText own = measured(font, pixels, text, ownLines(text));
    const float fit = std::min({1.0f, extent.x / std::max(own.size.x, 1.0f), extent.y / std::max(own.size.y, 1.0f)});
    // Lines kept whole when that costs them a fifth of their size at the most.
    if (fit >= 0.8f && pixels * fit >= kMinTextPixels) return measured(font, pixels * fit, text, ownLines(text));
    for (float size = pixels;; size = std::max(kMinTextPixels, 0.92f * size)) {
        FittedText wrapped = measured(font, size, text, wrappedLines(font, size, text, extent.x));
        const bool fits = wrapped.size.x <= extent.x + 0.5f && wrapped.size.y <= extent.y + 0.5f;
        // Whole lines shrunk further are the better where they are larger.
        if (pixels * fit >= kMinTextPixels && pixels * fit >= size) return measured(font, pixels * fit, text, ownLines(text));
        if (fits || size <= kMinTextPixels) return wrapped;
    }
}

// The element's text as an editable line filling the window; the width of
// that text as drawn.
float editField(UiElement& ui, ImVec2 size, ImFont* font, float pixels) {
    char buffer[UiElement::kFieldLength + 1] = {};
    ui.text.copy(buffer, UiElement::kFieldLength);
    ImGui::PushFont(font);
    // The window keeps its scale from frame to frame: scale from the font itself.
    ImGui::SetWindowFontScale(pixels / font->FontSize);
    ImGui::PushStyleVar(ImGuiStyleVar_FramePadding, ImVec2(kFieldPadding * pixels, std::max(0.0f, 0.5f * (size.y - pixels))));
    ImGui::PushStyleColor(ImGuiCol_Text, ImVec4(ui.color.r, ui.color.g, ui.color.b, ui.color.a));
    ImGui::SetNextItemWidth(size.x);
    if (ImGui::InputText("##field", buffer, sizeof buffer)) ui.text = buffer;
    ImGui::PopStyleColor();
    ImGui::PopStyleVar();
    ImGui::PopFont();
    return font->CalcTextSizeA(pixels, FLT_MAX, 0.0f, buffer).x;
}

// The element that opens the stack an element is drawn in: itself, else its
// nearest parent with a stack of its own; none for the scene's own elements.
const UiElement* panelOf(const Object& o) {
    for (const Object* p = &o; p; p = p->parent())
        if (p->ui && p->ui->stack != 0) return &*p->ui;
    return nullptr;
}

// Whether a model element can show the mesh.
bool viewable(const Mesh& mesh) {
    const size_t triangles = mesh.triangleCount();
    // Each triangle takes three vertices of its own; ImGui indexes 16 bits.
    return triangles != 0 && triangles * 3 <= 60000 && mesh.normals.size() == mesh.positions.size();
}

// The mesh turned as the element says, seen straight on without
// perspective, lit from the upper left. Only the triangles that face the
// viewer are drawn, those whose farthest corner lies farthest first: with no
// depth buffer, that order shows the parts of the models that pierce one
// another most cleanly.
TurnedModel turnModel(const UiElement& ui, const Mesh& mesh) {
    TurnedModel m;
    m.mesh = &mesh;
    m.turn = ui.modelTurn;
    m.color = ui.color;
    // The mesh's up (+z) to the view's up (+y), then the element's turn; the
    // viewer looks down -z.
    const glm::mat3 turn = glm::mat3(glm::rotate(glm::mat4(1.0f), glm::radians(ui.modelTurn.x), {1, 0, 0}) *
                                     glm::rotate(glm::mat4(1.0f), glm::radians(ui.modelTurn.y), {0, 1, 0}) *
                                     glm::rotate(glm::mat4(1.0f), glm::radians(-90.0f), {1, 0, 0}));
    std::vector<glm::vec3>& at = m.at;
    at.resize(mesh.positions.size());
    glm::vec2 low(FLT_MAX), high(-FLT_MAX);
    for (size_t i = 0; i < at.size(); ++i) {
        at[i] = turn * mesh.positions[i];
        low = glm::min(low, glm::vec2(at[i]));
        high = glm::max(high, glm::vec2(at[i]));
    }
    m.span = glm::max(high - low, glm::vec2(1e-6f));
    m.centre = 0.5f * (low + high);
    const glm::vec3 light = glm::normalize(glm::vec3(-0.45f, 0.6f, 0.65f));
    m.shades.resize(at.size());
    for (size_t v = 0; v < at.size(); ++v) {
        const float lit = 0.3f + 0.7f * std::max(0.0f, glm::dot(glm::normalize(turn * mesh.normals[v]), light));
        m.shades[v] = rgba(Color{ui.color.r * lit, ui.color.g * lit, ui.color.b * lit, ui.color.a});
    }

    const size_t triangles = mesh.triangleCount();
    std::vector<std::pair<float, size_t>> order;  // depth of the farthest corner, triangle
    order.reserve(triangles);
    for (size_t t = 0; t < triangles; ++t) {
        const glm::vec3 &a = at[mesh.indices[3 * t]], &b = at[mesh.indices[3 * t + 1]], &c = at[mesh.indices[3 * t + 2]];
        if (glm::cross(b - a, c - a).z <= 0.0f) continue;  // facing away
        order.emplace_back(std::min({a.z, b.z, c.z}), t);
    }
    std::sort(order.begin(), order.end());
    m.order.reserve(order.size());
    for (const auto& [depth, t] : order) m.order.push_back(t);
    return m;
}

// The turned mesh drawn into the window's rect, filling most of it.
void modelView(const TurnedModel& m) {
    const Mesh& mesh = *m.mesh;
    const ImVec2 origin = ImGui::GetWindowPos(), extent = ImGui::GetWindowSize();
    const float scale = 0.9f * std::min(extent.x / m.span.x, extent.y / m.span.y);
    auto screen = [&](const glm::vec3& p) {
        return ImVec2(origin.x + 0.5f * extent.x + (p.x - m.centre.x) * scale,
                      origin.y + 0.5f * extent.y - (p.y - m.centre.y) * scale);
    };
    ImDrawList* draw = ImGui::GetWindowDrawList();
    const ImVec2 white = ImGui::GetFontTexUvWhitePixel();
    draw->PrimReserve(static_cast<int>(m.order.size() * 3), static_cast<int>(m.order.size() * 3));
    for (const size_t t : m.order)
        for (int k = 0; k < 3; ++k) {
            const uint32_t v = mesh.indices[3 * t + static_cast<size_t>(k)];
            draw->PrimWriteIdx(static_cast<ImDrawIdx>(draw->_VtxCurrentIdx));
            draw->PrimWriteVtx(screen(m.at[v]), white, m.shades[v]);
        }
}

}  // namespace

std::string UiLayer::gameFontFile() {
    char* base = SDL_GetBasePath();  // the game's folder, with a trailing slash
    if (!base) return kFontFile;
    const std::filesystem::path installed =
        (std::filesystem::path(base) / ORB_DATA_FROM_BIN / "DejaVuSans.ttf").lexically_normal();
    SDL_free(base);
    std::error_code ec;
    return std::filesystem::is_regular_file(installed, ec) ? installed.string() : kFontFile;
}

UiLayer::UiLayer(Log* log, const char* fontFile) {
    ImFontAtlas& atlas = *ImGui::GetIO().Fonts;
    if (fontFile && std::filesystem::is_regular_file(fontFile)) {
        for (float pixels : kFontPixels) {
            ImFontConfig config;
            config.OversampleH = 2;
            config.OversampleV = 1;
            if (ImFont* f = atlas.AddFontFromFileTTF(fontFile, pixels, &config, kGlyphs)) fonts_.push_back(f);
        }
    }
    trueType_ = !fonts_.empty();
    if (trueType_) {
        ImGui::GetIO().FontDefault = fonts_[2];
        if (log) log->info(std::string("interface font: ") + fontFile);
        return;
    }
    ImFontConfig config;
    config.SizePixels = kAtlasPixels;
    fonts_.push_back(atlas.AddFontDefault(&config));
    if (log)
        log->warn(std::string("no TrueType font at ") + (fontFile ? fontFile : "(none)") +
                  " (install fonts-dejavu-core): the interface uses the built-in font");
}

ImFont* UiLayer::fontFor(float pixels) const {
    for (ImFont* f : fonts_)
        if (f->FontSize >= pixels * 0.9f) return f;
    return fonts_.back();
}

void UiLayer::build(std::initializer_list<const Scene*> scenes, glm::vec2 display, LeaderboardScreen screen) {
    covering_.clear();
    drawn_.clear();
    for (auto& [object, fit] : fits_) fit.used = false;
    ImGui::PushStyleVar(ImGuiStyleVar_WindowPadding, ImVec2(0, 0));
    ImGui::PushStyleVar(ImGuiStyleVar_WindowBorderSize, 0.0f);
    ImGui::PushStyleVar(ImGuiStyleVar_WindowRounding, 0.0f);
    ImGui::PushStyleVar(ImGuiStyleVar_WindowMinSize, ImVec2(1, 1));
    // Each element once, a layer for each panel of each scene, drawn in
    // order; the leaderboard screen a layer of its own among the panels of
    // its stack, over those opened before it.
    const bool showScreen = screen.games && screen.games->overlayVisible();
    auto overScreen = [&screen](const Placed& p) {
        return p.stack > kScreenStack || (p.stack == kScreenStack && p.opened > screen.opened);
    };
    int layer = -1;
    const Placed* previous = nullptr;
    bool screenDrawn = !showScreen;
    for (const Placed& p : drawingOrder(scenes)) {
        if (!screenDrawn && overScreen(p)) {
            buildLeaderboard(*screen.games, display, ++layer);
            screenDrawn = true;
            previous = nullptr;
        }
        if (!previous || p.stack != previous->stack || p.opened != previous->opened || p.scene != previous->scene)
            ++layer;
        buildElement(*p.scene, *p.object, display, layer);
        previous = &p;
    }
    ImGui::PopStyleVar(4);
    if (!screenDrawn) buildLeaderboard(*screen.games, display, ++layer);
    // What no element drew this frame is forgotten: its object may be gone.
    std::erase_if(fits_, [](const auto& entry) { return !entry.second.used; });
}

const std::vector<UiLayer::Placed>& UiLayer::drawingOrder(std::initializer_list<const Scene*> scenes) {
    order_.clear();
    for (const Scene* scene : scenes) {
        if (!scene) continue;
        for (const auto& up : scene->objects()) {
            Object& o = *up;
            if (!o.ui || !o.activeInHierarchy()) continue;
            // A label without text draws nothing at all.
            if (o.ui->kind == UiElement::Kind::Label && o.ui->text.empty()) continue;
            const UiElement* panel = panelOf(o);
            order_.push_back({panel ? panel->stack : 0, panel ? panel->opened : 0, scene, &o});
        }
    }
    // The scenes' own elements first, then each stack over the ones below
    // it, in a stack each panel over those opened before it.
    std::stable_sort(order_.begin(), order_.end(), [](const Placed& a, const Placed& b) {
        return a.stack != b.stack ? a.stack < b.stack : a.opened < b.opened;
    });
    return order_;
}

const FittedText& UiLayer::fitted(const Object& o, ImFont* font, float pixels, glm::vec2 extent) {
    Fit& fit = fits_[&o];
    fit.used = true;
    const std::string& text = o.ui->text;
    if (fit.font != font || fit.pixels != pixels || fit.extent != extent || fit.text != text) {
        fit.font = font;
        fit.pixels = pixels;
        fit.extent = extent;
        fit.text = text;
        fit.result = fitText(font, pixels, text, extent);
    }
    return fit.result;
}

// The element's text centred in the window's rect, each line centred, at
// the size fitText gives it.
void UiLayer::centredText(const Object& o, ImFont* font, float pixels, DrawnElement& record) {
    const std::string& text = o.ui->text;
    if (text.empty()) return;
    const ImVec2 origin = ImGui::GetWindowPos(), extent = ImGui::GetWindowSize();
    const FittedText& f = fitted(o, font, pixels, {extent.x, extent.y});
    ImDrawList* draw = ImGui::GetWindowDrawList();
    draw->PushClipRectFullScreen();
    const ImU32 colour = rgba(o.ui->color);
    float y = origin.y + 0.5f * (extent.y - f.size.y);
    for (size_t i = 0; i < f.lines.size(); ++i) {
        const auto& [from, to] = f.lines[i];
        draw->AddText(font, f.pixels, ImVec2(origin.x + 0.5f * (extent.x - f.widths[i]), y), colour, text.data() + from,
                      text.data() + to);
        y += f.pixels;
    }
    draw->PopClipRect();
    record.textPixels = f.pixels;
    record.textBox = {origin.x + 0.5f * (extent.x - f.size.x), origin.y + 0.5f * (extent.y - f.size.y), f.size.x,
                      f.size.y};
    record.textFits = f.size.x <= extent.x + 0.5f && f.size.y <= extent.y + 0.5f;
}

void UiLayer::buildElement(const Scene& scene, Object& o, glm::vec2 display, int layer) {
    constexpr ImGuiWindowFlags kBase = ImGuiWindowFlags_NoDecoration | ImGuiWindowFlags_NoMove |
                                       ImGuiWindowFlags_NoSavedSettings | ImGuiWindowFlags_NoFocusOnAppearing |
                                       ImGuiWindowFlags_NoBringToFrontOnFocus | ImGuiWindowFlags_NoNav |
                                       ImGuiWindowFlags_NoScrollWithMouse;
    static constexpr const char* kKinds[] = {"label", "button", "panel", "field", "model"};
    const UiElement& ui = *o.ui;
    const ImVec2 size(std::max(1.0f, ui.rect.z * display.x), std::max(1.0f, ui.rect.w * display.y));
    ImGuiWindowFlags flags = kBase;
    Color fill = ui.background;
    switch (ui.kind) {
        case UiElement::Kind::Label:
            // A label's fill sets its text off from what lies under it, and
            // goes with the text; the pointer passes through.
            flags |= ImGuiWindowFlags_NoInputs;
            if (fill.a <= 0.0f) flags |= ImGuiWindowFlags_NoBackground;
            break;
        case UiElement::Kind::Model: flags |= ImGuiWindowFlags_NoInputs | ImGuiWindowFlags_NoBackground; break;
        case UiElement::Kind::Button: flags |= ImGuiWindowFlags_NoBackground; break;
        case UiElement::Kind::Panel:
        case UiElement::Kind::Field: break;
    }
    const bool takesPointer = ui.kind != UiElement::Kind::Label && ui.kind != UiElement::Kind::Model;
    if (takesPointer) covering_.push_back(ui.rect);
    DrawnElement& record = drawn_.emplace_back();
    record.name = o.name();
    record.kind = kKinds[static_cast<int>(ui.kind)];
    record.layer = layer;
    record.rect = {ui.rect.x * display.x, ui.rect.y * display.y, size.x, size.y};
    record.fill = ui.kind == UiElement::Kind::Model ? 0.0f : std::max(fill.a, 0.0f);

    char id[40];
    std::snprintf(id, sizeof id, "##ui%p", static_cast<const void*>(&o));
    ImGui::SetNextWindowPos(ImVec2(ui.rect.x * display.x, ui.rect.y * display.y));
    ImGui::SetNextWindowSize(size);
    ImGui::PushStyleColor(ImGuiCol_WindowBg, ImVec4(fill.r, fill.g, fill.b, fill.a));
    ImGui::Begin(id, nullptr, flags);
    // Every frame, in drawing order: later elements draw over earlier ones
    // and take the pointer first.
    ImGui::BringWindowToDisplayFront(ImGui::GetCurrentWindow());
    if (ui.kind == UiElement::Kind::Button) {
        const bool clicked = ImGui::InvisibleButton("button", size);
        if (clicked && ui.onClick) pending_.push_back(ui.onClick);
        if (ImGui::IsItemActivated() && ui.onPress) pending_.push_back(ui.onPress);
        if (ImGui::IsItemDeactivated() && ui.onRelease) pending_.push_back(ui.onRelease);
        const Color shown = ImGui::IsItemActive()    ? shade(fill, 0.75f, 0.0f, 0.45f)
                            : ImGui::IsItemHovered() ? shade(fill, 1.15f, 0.08f, 0.3f)
                                                     : fill;
        const ImVec2 origin = ImGui::GetWindowPos(), corner(origin.x + size.x, origin.y + size.y);
        ImGui::GetWindowDrawList()->AddRectFilled(origin, corner, rgba(shown), 0.12f * std::min(size.x, size.y));
    }
    const float pixels = textPixels(display, ui.textScale);
    if (ui.kind == UiElement::Kind::Field) {
        const float width = editField(*o.ui, size, fontFor(pixels), pixels);
        const float pad = kFieldPadding * pixels;
        record.textPixels = pixels;
        record.textBox = {record.rect.x + pad, record.rect.y + 0.5f * (size.y - pixels), width, pixels};
        record.textFits = width + 2.0f * pad <= size.x + 0.5f && pixels <= size.y + 0.5f;
    } else if (ui.kind == UiElement::Kind::Model) {
        const MeshLibrary& meshes = scene.engine().meshes();
        const Mesh* mesh = meshes.find(ui.mesh);
        if (mesh && viewable(*mesh)) modelView(turnedModel(ui, *mesh, meshes.additions()));
    } else {
        centredText(o, fontFor(pixels), pixels, record);
    }
    ImGui::End();
    ImGui::PopStyleColor();
}

const TurnedModel& UiLayer::turnedModel(const UiElement& ui, const Mesh& mesh, uint64_t meshAdditions) {
    // A mesh added since may stand where one of these was.
    if (meshAdditions != modelMeshes_) {
        models_.clear();
        modelMeshes_ = meshAdditions;
    }
    for (const TurnedModel& m : models_)
        if (m.mesh == &mesh && m.turn == ui.modelTurn && m.color == ui.color) return m;
    models_.push_back(turnModel(ui, mesh));
    return models_.back();
}

namespace {

// The leaderboard screen's height, of its text's size, with n lines of
// notes: its edges, the heading and the sign-in line, the table (its head
// and four boards), the notes, the Close button and the spacing between
// them; the table's rows a little taller than ImGui makes them, for the
// whole pixels it puts them at. The compact screen has its Close beside the
// heading and no table head.
float screenLines(bool compact, size_t notes) {
    const float n = static_cast<float>(notes);
    return (compact ? 9.7f : 12.6f) + 1.3f * n;
}

}  // namespace

UiLayer::ScreenPlan UiLayer::planLeaderboard(GamesService& games, glm::vec2 display) {
    // The width of the boards' titles, of the text's size, and the wins
    // beside them with the edges; notes take a wider screen.
    float titles = 0.0f;
    for (const auto& [id, title] : games.boards())
        titles = std::max(titles, fonts_.front()->CalcTextSizeA(1.0f, FLT_MAX, 0.0f, title.c_str()).x);
    ScreenPlan plan;
    // The notes: the counts being read; wins counted, not stored yet, and why.
    for (const std::string& line : {games.readingLine(), games.waitingLine()})
        if (!line.empty()) plan.notes += (plan.notes.empty() ? "" : "\n") + line;
    const float wide = plan.notes.empty() ? titles + 7.2f : std::max(titles + 7.2f, 30.0f);
    std::vector<GamesService::Area> areas = games.overlayAreas();
    if (areas.empty()) areas.push_back({0.0f, 0.085f, 1.0f, 0.3f});
    // The screen as it would stand at the top of a band, or filling it (the
    // bands after the first, over what the scene shows there): its text as
    // large as the band takes, the notes wrapped at its width.
    auto tryIn = [&](const GamesService::Area& a, bool compact) {
        ScreenPlan p = plan;
        p.compact = compact;
        p.band = {a[0] * display.x, a[1] * display.y, a[2] * display.x, a[3] * display.y};
        const bool fill = &a != &areas.front();
        p.pixels = std::max(kMinTextPixels, std::min(textUnit(display) * 1.4f, 0.96f * p.band.z / wide));
        for (;;) {
            p.font = fontFor(p.pixels);
            const float width = fill ? p.band.z : std::min(wide * p.pixels, 0.96f * p.band.z);
            p.lines = p.notes.empty() ? decltype(p.lines){}
                                      : wrappedLines(p.font, p.pixels, p.notes, width - 1.2f * p.pixels);
            const float tall = p.pixels * screenLines(compact, p.lines.size());
            p.rect = {p.band.x + 0.5f * (p.band.z - width), p.band.y, width, fill ? std::max(tall, p.band.w) : tall};
            p.fits = tall <= p.band.w + 0.5f;
            if (p.fits || p.pixels <= kMinTextPixels) return p;
            p.pixels = std::max(kMinTextPixels, std::min(0.95f * p.pixels, p.band.w / screenLines(compact, p.lines.size())));
        }
    };
    // The first band in which the whole screen fits, else the compact one
    // there; failing all, the compact screen in the tallest band.
    const GamesService::Area* tallest = &areas.front();
    for (const auto& a : areas) {
        if (a[3] > (*tallest)[3]) tallest = &a;
        for (const bool compact : {false, true})
            if (ScreenPlan p = tryIn(a, compact); p.fits) return p;
    }
    return tryIn(*tallest, true);
}

void UiLayer::buildLeaderboard(GamesService& games, glm::vec2 display, int layer) {
    // The screen stands at the top of a band the scene keeps for it (by
    // default the band above the middle of the window, below the row of
    // signs and buttons along its top): a game's end banner and the buttons
    // under it stay in view and take their clicks while it is open.
    const ScreenPlan plan = planLeaderboard(games, display);
    const float pixels = plan.pixels;
    ImFont* font = plan.font;
    const float pad = 0.6f * pixels;

    ImGui::SetNextWindowPos(ImVec2(plan.rect.x, plan.rect.y));
    ImGui::SetNextWindowSize(ImVec2(plan.rect.z, plan.rect.w));
    ImGui::PushStyleColor(ImGuiCol_WindowBg, ImVec4(0.06f, 0.07f, 0.1f, 0.96f));
    ImGui::PushStyleColor(ImGuiCol_Border, ImVec4(0.35f, 0.4f, 0.5f, 1.0f));
    ImGui::PushStyleVar(ImGuiStyleVar_WindowPadding, ImVec2(pad, pad));
    ImGui::PushStyleVar(ImGuiStyleVar_WindowBorderSize, 1.0f);
    ImGui::PushStyleVar(ImGuiStyleVar_WindowRounding, 0.3f * pixels);
    ImGui::PushStyleVar(ImGuiStyleVar_ItemSpacing, ImVec2(0.5f * pixels, 0.3f * pixels));
    ImGui::PushStyleVar(ImGuiStyleVar_CellPadding, ImVec2(0.4f * pixels, 0.15f * pixels));
    ImGui::Begin("Leaderboards", nullptr,
                 ImGuiWindowFlags_NoTitleBar | ImGuiWindowFlags_NoCollapse | ImGuiWindowFlags_NoMove |
                     ImGuiWindowFlags_NoResize | ImGuiWindowFlags_NoSavedSettings | ImGuiWindowFlags_NoScrollbar |
                     ImGuiWindowFlags_NoScrollWithMouse | ImGuiWindowFlags_NoNav |
                     ImGuiWindowFlags_NoBringToFrontOnFocus);
    ImGui::BringWindowToDisplayFront(ImGui::GetCurrentWindow());
    ImGui::PushFont(font);
    ImGui::SetWindowFontScale(pixels / font->FontSize);
    const glm::vec4 close = leaderboardContents(games, plan);
    ImGui::PopFont();
    const float bottom = ImGui::GetItemRectMax().y;
    const ImVec2 place = ImGui::GetWindowPos(), size = ImGui::GetWindowSize();
    covering_.push_back({place.x / display.x, place.y / display.y, size.x / display.x, size.y / display.y});
    // Its lines lie inside it, and it inside the band kept for it (to the
    // whole pixel ImGui puts a window at).
    const glm::vec4& band = plan.band;
    const bool inBand = place.x >= band.x - 1.0f && place.y >= band.y - 1.0f &&
                        place.x + size.x <= band.x + band.z + 1.0f && place.y + size.y <= band.y + band.w + 1.0f;
    const bool inside = bottom <= place.y + size.y - pad + 0.5f;
    drawn_.push_back({"leaderboardScreen", "screen", layer, {place.x, place.y, size.x, size.y}, pixels,
                      {place.x + pad, place.y + pad, size.x - 2.0f * pad, bottom - place.y - pad}, inBand && inside,
                      0.96f});
    const float closeText = font->CalcTextSizeA(pixels, FLT_MAX, 0.0f, "Close").x;
    drawn_.push_back({"leaderboardClose", "button", layer, close, pixels,
                      {close.x + 0.5f * (close.z - closeText), close.y + 0.5f * (close.w - pixels), closeText, pixels},
                      closeText <= close.z + 0.5f, 1.0f});
    ImGui::End();
    ImGui::PopStyleVar(5);
    ImGui::PopStyleColor(2);
}

glm::vec4 UiLayer::leaderboardContents(GamesService& games, const ScreenPlan& plan) {
    const float pixels = plan.pixels;
    // A button in the colour of an open tab, across the screen or beside
    // the heading; Escape and the gamepad's B close the screen too.
    auto closeButton = [&](ImVec2 size) {
        ImGui::PushStyleColor(ImGuiCol_Button, ImVec4(0.2f, 0.38f, 0.66f, 1.0f));
        ImGui::PushStyleColor(ImGuiCol_ButtonHovered, ImVec4(0.27f, 0.47f, 0.78f, 1.0f));
        ImGui::PushStyleColor(ImGuiCol_ButtonActive, ImVec4(0.15f, 0.3f, 0.55f, 1.0f));
        ImGui::PushStyleVar(ImGuiStyleVar_FrameRounding, 0.25f * pixels);
        if (ImGui::Button("Close", size)) pending_.push_back([&games] { games.closeOverlay(); });
        const ImVec2 at = ImGui::GetItemRectMin(), extent = ImGui::GetItemRectSize();
        ImGui::PopStyleVar();
        ImGui::PopStyleColor(3);
        return glm::vec4(at.x, at.y, extent.x, extent.y);
    };
    const ImVec4 gold(1.0f, 0.85f, 0.35f, 1.0f);
    glm::vec4 close{0.0f};
    if (plan.compact) {
        const float row = ImGui::GetCursorPosY(), width = std::max(4.5f * pixels, ImGui::CalcTextSize("Close").x + 1.2f * pixels);
        ImGui::SetCursorPosY(row + 0.35f * pixels);
        ImGui::TextColored(gold, "Leaderboards");
        ImGui::SameLine();
        ImGui::SetCursorPos(ImVec2(ImGui::GetWindowContentRegionMax().x - width, row));
        close = closeButton(ImVec2(width, 1.7f * pixels));
    } else {
        ImGui::TextColored(gold, "Leaderboards");
    }
    ImGui::TextUnformatted(games.signedIn() ? "Your wins on each board" : "Not signed in: wins are not counted");
    // The names in one column, the counts right-aligned in the next.
    if (ImGui::BeginTable("boards", 2, ImGuiTableFlags_RowBg | ImGuiTableFlags_BordersInnerH)) {
        ImGui::TableSetupColumn("Board", ImGuiTableColumnFlags_WidthStretch);
        ImGui::TableSetupColumn("Wins", ImGuiTableColumnFlags_WidthFixed, 3.5f * pixels);
        if (!plan.compact) ImGui::TableHeadersRow();
        for (const auto& [id, title] : games.boards()) {
            ImGui::TableNextRow();
            ImGui::TableNextColumn();
            ImGui::TextUnformatted(title.c_str());
            ImGui::TableNextColumn();
            const auto score = games.score(id);
            const std::string wins = score ? std::to_string(*score) : "-";
            const float column = ImGui::GetContentRegionAvail().x;
            const float text = ImGui::CalcTextSize(wins.c_str()).x;
            ImGui::SetCursorPosX(ImGui::GetCursorPosX() + std::max(0.0f, column - text));
            ImGui::TextUnformatted(wins.c_str());
        }
        ImGui::EndTable();
    }
    // The scores count wins not stored yet: the notes say so, and why, in
    // the lines the screen was sized for.
    ImGui::PushStyleColor(ImGuiCol_Text, ImVec4(1.0f, 0.78f, 0.35f, 1.0f));
    for (const auto& [from, to] : plan.lines) ImGui::TextUnformatted(plan.notes.data() + from, plan.notes.data() + to);
    ImGui::PopStyleColor();
    if (!plan.compact) {
        ImGui::Spacing();
        close = closeButton(ImVec2(ImGui::GetContentRegionAvail().x, 1.7f * pixels));
    }
    return close;
}

void UiLayer::runCallbacks() {
    std::vector<std::function<void()>> calls;
    calls.swap(pending_);
    for (auto& call : calls) call();
}

bool UiLayer::covers(glm::vec2 p) const {
    return std::any_of(covering_.begin(), covering_.end(), [&](const glm::vec4& r) {
        return p.x >= r.x && p.x < r.x + r.z && p.y >= r.y && p.y < r.y + r.w;
    });
}

}  // namespace orb::gl
