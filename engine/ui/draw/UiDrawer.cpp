/*
 * Turns the scene's graphics and the frame's labels into ImGui foreground shapes and renders them
 * with OpenGL. Construction creates the context, bakes the font and gives Text its measure; Draw
 * and DrawLoading then each wrap their shapes in BeginFrame and EndFrame. Rectangles have y
 * growing up from the bottom while ImGui's y grows down from the top, so each drawing step flips y
 * with the picture's height. Line breaking, alignment and drawing share one font, so breaks agree
 * with the glyphs on screen.
 */
#include "engine/ui/draw/UiDrawer.h"

#include <backends/imgui_impl_opengl3.h>
#include <imgui.h>

#include <algorithm>
#include <filesystem>

#include "engine/render/gl/GlApi.h"
#include "engine/scene/DebugLog.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/GUI.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/draw/TextLayout.h"

namespace engine {
namespace {

// The size the glyphs are rasterised at; other sizes are scaled from it.
constexpr float kBakedFontSize = 32.0f;

// Kept at file scope because the line measure is a plain function pointer and cannot carry a
// drawer's state.
ImFont* gFont = nullptr;  // the font Text's line measure reads

// FLT_MAX and 0 turn off the width limit and wrapping, so the x extent is that of the whole line.
// The font pointer is not tested: the constructor sets it before installing this function, and the
// destructor uninstalls this before clearing it.
float MeasureWithFont(std::string_view line, int fontSize) {
    return gFont
        ->CalcTextSizeA(static_cast<float>(fontSize), FLT_MAX, 0.0f, line.data(), line.data() + line.size())
        .x;
}

// The colour's own a is ignored; callers pass the final alpha, such as a graphic's
// effectiveAlpha().
ImU32 ToImColor(Color color, float alpha) {
    return ImGui::ColorConvertFloat4ToU32(ImVec4(color.r, color.g, color.b, std::clamp(alpha, 0.0f, 1.0f)));
}

// The array is static because ImGui keeps the pointer and reads it when the atlas is built, after
// this call has returned. It holds inclusive first and last pairs, ended by 0.
const ImWchar* GlyphRanges() {
    // Latin with its supplements, Cyrillic, and general punctuation (dashes, quotes, the ellipsis).
    static const ImWchar ranges[] = {0x0020, 0x024F, 0x0400, 0x052F, 0x2000, 0x206F, 0};
    return ranges;
}

}  // namespace

UiDrawer::UiDrawer() {
    IMGUI_CHECKVERSION();
    context_ = ImGui::CreateContext();
    ImGui::SetCurrentContext(context_);
    ImGuiIO& io = ImGui::GetIO();
    // Null names stop ImGui from using its default settings and log files in the working
    // directory.
    io.IniFilename = nullptr;
    io.LogFilename = nullptr;
    // ImGui asserts on a font file it cannot open, so a missing one is caught here and reaches the
    // fallback below.
    if (std::filesystem::exists(kFontFile)) {
        gFont = io.Fonts->AddFontFromFileTTF(kFontFile, kBakedFontSize, nullptr, GlyphRanges());
    }
    if (!gFont) {
        DebugLog(std::string("UI: font ") + kFontFile +
                 " not found; texts use the built-in font without Cyrillic");
        gFont = io.Fonts->AddFontDefault();
    }
    // Glyph metrics exist once the atlas is built: texts may be measured before the first frame draws.
    io.Fonts->Build();
#ifdef NIGHTWAKE_GLES
    ImGui_ImplOpenGL3_Init("#version 300 es");
#else
    ImGui_ImplOpenGL3_Init("#version 330 core");
#endif
    Text::SetLineMeasure(&MeasureWithFont);
}

UiDrawer::~UiDrawer() {
    // Text returns to its estimate first, so nothing measures with a font that DestroyContext is
    // about to free.
    Text::SetLineMeasure(nullptr);
    // The backend's shutdown acts on the current context, so this drawer's own must be selected
    // before it.
    ImGui::SetCurrentContext(context_);
    ImGui_ImplOpenGL3_Shutdown();
    ImGui::DestroyContext(context_);
    gFont = nullptr;
}

void UiDrawer::DrawImage(const Image& image, float alpha) {
    const gl::GpuTexture* texture = textures_.Get(image.spriteFile);
    Rect rect = image.rectTransform()->screenRect();
    // Fitting needs the texture's size, so without a texture the plain rectangle fills the whole
    // area.
    if (texture && image.preserveAspect)
        rect = FitPreservingAspect(rect, texture->width(), texture->height());
    // In a picture 1080 high, a rectangle at y 100 and 50 high runs from 1080 - 100 - 50 = 930
    // down to 980.
    const ImVec2 topLeft(rect.x, static_cast<float>(pixelHeight_) - rect.y - rect.height);
    const ImVec2 bottomRight(rect.x + rect.width, static_cast<float>(pixelHeight_) - rect.y);
    ImDrawList* list = ImGui::GetForegroundDrawList();
    const ImU32 color = ToImColor(image.color, alpha);
    if (texture) {
        // Textures are stored bottom row first: v runs up the image. Their mipmaps are sampled
        // trilinearly, so an icon stays smooth drawn far below its size and sharp up to it.
        list->AddImage(reinterpret_cast<ImTextureID>(static_cast<std::uintptr_t>(texture->id())), topLeft,
                       bottomRight, ImVec2(0, 1), ImVec2(1, 0), color);
    } else {
        list->AddRectFilled(topLeft, bottomRight, color);
    }
}

void UiDrawer::DrawText(const Text& text, float alpha) {
    if (text.text.empty()) return;
    const RectTransform& transform = *text.rectTransform();
    const Rect rect = transform.screenRect();
    // Lines break in layout units, as the text's preferred size is worked out; the font's widths grow in
    // proportion to its size, so each is then drawn `scale` times larger.
    const float scale = transform.scaleFactor();
    BreakLines(text.text, transform.layoutRect().width, text.fontSize, &MeasureWithFont, lines_);
    // Font size 20 with spacing 1 and scale 2 gives 20 × 1.15 × 2 = 46 pixels a line for glyphs of
    // size 40, so the lead below is 3.
    const float lineHeight = text.lineHeight() * scale;
    const float blockHeight = lineHeight * static_cast<float>(lines_.size());
    // Relies on TextAnchor listing its rows in order, three to a row: LowerCenter is 7, so row 2
    // and column 1.
    const int anchor = static_cast<int>(text.alignment);
    const int row = anchor / 3;     // 0 upper, 1 middle, 2 lower
    const int column = anchor % 3;  // 0 left, 1 centre, 2 right
    const float top = static_cast<float>(pixelHeight_) - rect.y - rect.height;
    // Nothing is clipped: a block taller than the rectangle spills past both edges when middle,
    // past the top when lower and past the bottom when upper.
    float y = row == 0   ? top
              : row == 1 ? top + (rect.height - blockHeight) * 0.5f
                         : top + rect.height - blockHeight;
    const ImU32 color = ToImColor(text.color, alpha);
    const float size = static_cast<float>(text.fontSize) * scale;
    // Each line sits centred in its line height.
    const float lead = (lineHeight - size) * 0.5f;
    ImDrawList* list = ImGui::GetForegroundDrawList();
    for (std::string_view line : lines_) {
        // Measured at the layout size and then scaled, just as the line breaks were.
        const float width = MeasureWithFont(line, text.fontSize) * scale;
        const float x = column == 0   ? rect.x
                        : column == 1 ? rect.x + (rect.width - width) * 0.5f
                                      : rect.x + rect.width - width;
        // A line is a view without a terminating null, so its end must be passed.
        list->AddText(gFont, size, ImVec2(x, y + lead), color, line.data(), line.data() + line.size());
        y += lineHeight;
    }
}

// Runs after the graphic's own image or text, so the marks lie over it. Controls are looked up on
// the graphic's own object, not on its parents.
void UiDrawer::DrawControlState(const Graphic& graphic, float alpha) {
    const GameObject& object = graphic.gameObject();
    const Rect rect = graphic.rectTransform()->screenRect();
    const float top = static_cast<float>(pixelHeight_) - rect.y - rect.height;
    ImDrawList* list = ImGui::GetForegroundDrawList();
    const ImU32 mark = ToImColor(Color::White(), alpha);
    if (const Toggle* toggle = object.GetComponent<Toggle>(); toggle && toggle->isOn() && !toggle->graphic) {
        // A toggle without a mark of its own gets this check: a filled square at the left, inset
        // within the toggle's height.
        const float side = std::min(rect.width, rect.height);
        // A toggle 100 wide and 40 high gets an inset of 10, leaving a square of 20.
        const float inset = side * 0.25f;
        list->AddRectFilled(ImVec2(rect.x + inset, top + inset),
                            ImVec2(rect.x + side - inset, top + side - inset), mark);
    }
    // Focus belongs to a Selectable, not to a graphic, so the two are matched by the object they
    // share.
    if (const Selectable* focused = Selectable::focused(); focused && &focused->gameObject() == &object) {
        // A gamepad's focus: a frame just outside the control.
        const float width = std::max(rect.height * 0.06f, 2.0f);
        // The stroke is centred on this outline, so moving it out by a full width leaves a gap of
        // half a width around the control.
        list->AddRect(ImVec2(rect.x - width, top - width), ImVec2(rect.x + rect.width + width, top + rect.height + width),
                      mark, 0.0f, 0, width);
    }
    if (const Slider* slider = object.GetComponent<Slider>()) {
        const float middle = top + rect.height * 0.5f;
        const float thickness = std::max(rect.height * 0.2f, 2.0f);
        // At a fraction of 0.25, a slider 200 wide has its handle centre 50 from the left. At 0 or
        // 1 the centre is on the edge and half the circle hangs outside.
        const float handleX = rect.x + rect.width * slider->normalizedValue();
        list->AddRectFilled(ImVec2(rect.x, middle - thickness * 0.5f),
                            ImVec2(handleX, middle + thickness * 0.5f), mark);
        list->AddCircleFilled(ImVec2(handleX, middle), rect.height * 0.5f, mark);
    }
}

void UiDrawer::DrawLabels() {
    ImDrawList* list = ImGui::GetForegroundDrawList();
    const LabelCall* labels = GUI::labels();
    for (int i = 0; i < GUI::labelCount(); ++i) {
        const LabelCall& label = labels[i];
        const float top = static_cast<float>(pixelHeight_) - label.position.y - label.position.height;
        // Labels are placed directly in pixels, so no layout scale is applied here. This refills
        // the same line buffer DrawText uses, which is finished with by now.
        BreakLines(label.text, label.position.width, label.fontSize, &MeasureWithFont, lines_);
        const auto size = static_cast<float>(label.fontSize);
        float y = top;
        for (std::string_view line : lines_) {
            list->AddText(gFont, size, ImVec2(label.position.x, y), ToImColor(label.color, label.color.a),
                          line.data(), line.data() + line.size());
            // The same ratio as kLineHeight in Text.cpp, so labels space their lines like a Text
            // with lineSpacing 1.
            y += size * 1.15f;
        }
    }
}

void UiDrawer::BeginFrame(int pixelWidth, int pixelHeight, float dt) {
    ImGui::SetCurrentContext(context_);
    pixelHeight_ = pixelHeight;
    ImGuiIO& io = ImGui::GetIO();
    io.DisplaySize = ImVec2(static_cast<float>(pixelWidth), static_cast<float>(pixelHeight));
    // ImGui requires a positive time step, so a zero dt, as DrawLoading passes, becomes a sixtieth
    // of a second.
    io.DeltaTime = dt > 0.0f ? dt : 1.0f / 60.0f;
    ImGui_ImplOpenGL3_NewFrame();
    ImGui::NewFrame();
}

void UiDrawer::EndFrame(int pixelWidth, int pixelHeight) {
    ImGui::Render();
    glViewport(0, 0, pixelWidth, pixelHeight);
    ImGui_ImplOpenGL3_RenderDrawData(ImGui::GetDrawData());
}

void UiDrawer::Draw(int pixelWidth, int pixelHeight, float dt) {
    BeginFrame(pixelWidth, pixelHeight, dt);
    Graphic::GatherInDrawOrder(graphics_);
    for (const Graphic* graphic : graphics_) {
        // The drawing methods dereference rectTransform() without a test, so graphics lacking one
        // must be dropped here. An unset isHidden hides nothing.
        if (!graphic->rectTransform() || (isHidden && isHidden(*graphic))) continue;
        const float alpha = graphic->effectiveAlpha();
        if (alpha <= 0.0f) continue;
        if (const auto* image = dynamic_cast<const Image*>(graphic)) DrawImage(*image, alpha);
        if (const auto* text = dynamic_cast<const Text*>(graphic)) DrawText(*text, alpha);
        DrawControlState(*graphic, alpha);
    }
    // Shapes paint in the order they are added, so labels end up above the graphics.
    DrawLabels();
    EndFrame(pixelWidth, pixelHeight);
}

Rect UiDrawer::LoadingBar(int pixelWidth, int pixelHeight) {
    const auto width = static_cast<float>(pixelWidth);
    const auto height = static_cast<float>(pixelHeight);
    // At 1920 by 1080 the bar is 21.6 high and 960 wide, starts at x 480 and is centred on y 360.
    // The floor of 4 applies below a height of 200.
    const float barHeight = std::max(height * 0.02f, 4.0f);
    return {width * 0.25f, height / 3.0f - barHeight * 0.5f, width * 0.5f, barHeight};
}

void UiDrawer::DrawLoading(int pixelWidth, int pixelHeight, float progress) {
    glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    BeginFrame(pixelWidth, pixelHeight, 0.0f);
    const Rect bar = LoadingBar(pixelWidth, pixelHeight);
    const float top = static_cast<float>(pixelHeight) - bar.y - bar.height;
    ImDrawList* list = ImGui::GetForegroundDrawList();
    list->AddRectFilled(ImVec2(bar.x, top), ImVec2(bar.x + bar.width, top + bar.height),
                        ToImColor({0.15f, 0.15f, 0.15f, 1.0f}, 1.0f));
    // Painted over the dark track; the clamp keeps the fill inside it for progress below 0 or
    // above 1.
    list->AddRectFilled(ImVec2(bar.x, top),
                        ImVec2(bar.x + bar.width * std::clamp(progress, 0.0f, 1.0f), top + bar.height),
                        ToImColor({0.7f, 0.7f, 0.7f, 1.0f}, 1.0f));
    EndFrame(pixelWidth, pixelHeight);
}

}  // namespace engine
