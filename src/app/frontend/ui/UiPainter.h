#pragma once

#include <vector>

#include "app/frontend/gl/ProgramLibrary.h"
#include "app/frontend/gl/ShaderWarmup.h"
#include "platform/core/Math.h"
#include "platform/ui/Image.h"
#include "platform/ui/ScreenRect.h"

namespace zuvy::frontend {

// How a quad is cut: as it is, rounded, or an ellipse (a circle in a
// square rect), optionally hollow.
enum class UiShape { Rect = 0, RoundedRect = 2, Ellipse = 3 };

struct UiQuad {
    ScreenRect rect;
    Vec2 uvMin{0, 0};
    Vec2 uvMax{1, 1};
    Color color;
    UiShape shape = UiShape::Rect;
    float radius = 0;  // corner radius in pixels for RoundedRect
    float border = 0;  // > 0: only an outline this many pixels wide
    FillMethod fill = FillMethod::None;
    float fillAmount = 1;
    int fillOrigin = 0;
    bool fillClockwise = true;
    float rotation = 0;  // degrees clockwise about the centre
};

// Batched 2D drawing in screen pixels (origin bottom-left): every quad of
// one texture in a row goes out in one draw call. Shapes are cut in the
// fragment shader, so rounded corners and circles stay smooth at any size.
// Nothing is drawn before end(), so the textures the quads name may still
// be filled in until then (the font's new glyphs).
class UiPainter {
public:
    explicit UiPainter(ProgramLibrary& programs);
    ~UiPainter();
    UiPainter(const UiPainter&) = delete;
    UiPainter& operator=(const UiPainter&) = delete;

    void begin(glm::ivec2 screen);
    void add(const UiQuad& quad, unsigned texture);
    void end();
    // A texture with no see-through texels (the plain white the shapes are
    // cut from): a plain rectangle of it, fully opaque over the whole
    // screen, hides everything under it.
    void setOpaqueTexture(unsigned texture) { opaqueTexture_ = texture; }
    // Whether the quads since begin() hide the whole screen; end() then
    // leaves out the quads under the covering one.
    bool coversScreen() const { return covers_; }
    // Sums up the quads since begin(), as they would be drawn.
    std::uint64_t fingerprint() const;
    std::size_t drawCalls() const { return drawCalls_; }
    // What the UI draws with, for the warm-up. It samples textures of two
    // kinds only, each a state of its own to the driver: images (plain
    // shapes, icons, pictures), clamped with one level, and the font's
    // single-channel atlases.
    static std::vector<WarmUpDraw> warmUpDraws();

private:
    struct Vertex {
        Vec4 positionUv;
        Vec4 color;
        Vec4 localHalf;  // pixels from the centre, half size
        Vec4 shape;      // kind, radius, border, unused
        Vec4 fill;       // method, amount, origin, clockwise
    };
    struct Run {
        unsigned texture = 0;
        std::size_t firstQuad = 0;
    };

    ProgramLibrary& programs_;
    unsigned vao_ = 0, vbo_ = 0, ebo_ = 0;
    std::size_t indexCapacity_ = 0;
    std::vector<Vertex> vertices_;
    std::vector<Run> runs_;  // quads of one texture in a row
    glm::ivec2 screen_{1, 1};
    std::size_t drawCalls_ = 0;
    unsigned opaqueTexture_ = 0;
    // The quad the drawing starts at: the last one that covers the screen.
    std::size_t coverFrom_ = 0;
    bool covers_ = false;
};

}  // namespace zuvy::frontend
