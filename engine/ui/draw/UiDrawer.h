#pragma once
// Draws the retained UI and the frame's immediate labels over the scene, through Dear ImGui's draw
// lists and its OpenGL 3 backend: images (plain or textured), texts in DejaVu Sans (Latin and
// Cyrillic), the state of toggles and sliders, faded by canvas groups, in drawing order. Graphics under
// a hidden subtree (`IsHidden`) are skipped. Installs the font's metrics as Text's line measure.

#include <functional>
#include <string_view>
#include <vector>

#include "engine/render/gl/TextureCache.h"
#include "engine/ui/Rect.h"

struct ImGuiContext;
struct ImFont;

namespace engine {

class Graphic;
class Text;
class Image;

class UiDrawer {
public:
    // The font drawn with; a missing file falls back to ImGui's own font (no Cyrillic) with one log line.
    static constexpr const char* kFontFile = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";

    // Tells whether a graphic is hidden with its subtree (the on-screen controls while a gamepad plays).
    std::function<bool(const Graphic&)> isHidden;

    // Needs a current GL context with loaded entry points.
    UiDrawer();
    UiDrawer(const UiDrawer&) = delete;
    UiDrawer& operator=(const UiDrawer&) = delete;
    ~UiDrawer();

    void Draw(int pixelWidth, int pixelHeight, float dt);
    // The loading screen: the whole picture dark, a progress bar a third of the way up filled to
    // `progress` (0 to 1).
    void DrawLoading(int pixelWidth, int pixelHeight, float progress);

    // Geometry of the loading bar, pixels from the bottom left.
    static Rect LoadingBar(int pixelWidth, int pixelHeight);

private:
    void DrawImage(const Image& image, float alpha);
    void DrawText(const Text& text, float alpha);
    void DrawControlState(const Graphic& graphic, float alpha);
    void DrawLabels();
    void BeginFrame(int pixelWidth, int pixelHeight, float dt);
    void EndFrame(int pixelWidth, int pixelHeight);

    ImGuiContext* context_ = nullptr;
    gl::TextureCache textures_{gl::GpuTexture::Wrap::ClampToEdge};
    std::vector<Graphic*> graphics_;
    std::vector<std::string_view> lines_;
    int pixelHeight_ = 0;
};

}  // namespace engine
