#pragma once

#include <vector>

#include "app/frontend/ShaderProgram.h"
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
class UiPainter {
public:
    UiPainter();
    ~UiPainter();
    UiPainter(const UiPainter&) = delete;
    UiPainter& operator=(const UiPainter&) = delete;

    void begin(glm::ivec2 screen);
    void add(const UiQuad& quad, unsigned texture);
    void end();
    std::size_t drawCalls() const { return drawCalls_; }

private:
    struct Vertex {
        Vec4 positionUv;
        Vec4 color;
        Vec4 localHalf;    // pixels from the centre, half size
        Vec4 shape;        // kind, radius, border, unused
        Vec4 fill;         // method, amount, origin, clockwise
    };
    void flush();

    ShaderProgram shader_;
    unsigned vao_ = 0, vbo_ = 0, ebo_ = 0;
    std::size_t indexCapacity_ = 0;
    std::vector<Vertex> vertices_;
    unsigned texture_ = 0;
    glm::ivec2 screen_{1, 1};
    std::size_t drawCalls_ = 0;
};

}  // namespace zuvy::frontend
