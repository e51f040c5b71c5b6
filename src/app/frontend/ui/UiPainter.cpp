/*
 * Collects 2D quads on the CPU and draws them in one pass. begin() empties the lists, add() turns
 * a quad into four vertices and opens a new run when the texture changes, and end() uploads the
 * vertices and draws run by run in the order added, so later quads lie on top. Shape, border and
 * fill travel with the vertices, so quads that differ in them can still share a draw call. The
 * constructor, end() and the destructor need a current GL context.
 */
#include "app/frontend/ui/UiPainter.h"

#include "app/frontend/gl/DrawFingerprint.h"

#include "app/frontend/gl/GlApi.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "app/frontend/gl/TextureLibrary.h"

namespace zuvy::frontend {

namespace {

const char* kVertex = R"(#version 330 core
layout(location = 0) in vec4 aPositionUv;
layout(location = 1) in vec4 aColor;
layout(location = 2) in vec4 aLocalHalf;
layout(location = 3) in vec4 aShape;
layout(location = 4) in vec4 aFill;
uniform vec2 uScreen;
out vec2 vUv;
out vec4 vColor;
out vec4 vLocalHalf;
flat out vec4 vShape;
flat out vec4 vFill;
void main() {
    vUv = aPositionUv.zw;
    vColor = aColor;
    vLocalHalf = aLocalHalf;
    vShape = aShape;
    vFill = aFill;
    gl_Position = vec4(aPositionUv.xy / uScreen * 2.0 - 1.0, 0.0, 1.0);
}
)";

// Here d is the distance to the outline in pixels, negative inside, and coverage fades over one
// pixel round it. A border keeps only a band inside the outline: with 3, d of -1 is drawn and d of
// -4 is not. The corner radius is capped at half the shorter side. The numbers compared with kind
// and method are the values of UiShape and FillMethod and must change together with them.
const char* kFragment = R"(#version 330 core
in vec2 vUv;
in vec4 vColor;
in vec4 vLocalHalf;
flat in vec4 vShape;
flat in vec4 vFill;
uniform sampler2D uTexture;
out vec4 outColor;
const float PI = 3.14159265;
float roundedBox(vec2 p, vec2 halfSize, float r) {
    vec2 q = abs(p) - halfSize + vec2(r);
    return length(max(q, 0.0)) + min(max(q.x, q.y), 0.0) - r;
}
bool filled(vec2 f) {
    // f runs 0..1 across the quad from its bottom-left.
    int method = int(vFill.x + 0.5);
    float amount = vFill.y;
    int origin = int(vFill.z + 0.5);
    if (method == 1) return origin == 0 ? f.x <= amount : f.x >= 1.0 - amount;
    if (method == 2) return origin == 0 ? f.y <= amount : f.y >= 1.0 - amount;
    if (method == 3) {
        vec2 d = f - vec2(0.5);
        // Angle from the origin side, growing the way the fill turns.
        float start = origin == 0 ? -0.5 * PI : origin == 1 ? 0.0 : origin == 2 ? 0.5 * PI : PI;
        float a = atan(d.y, d.x) - start;
        if (vFill.w > 0.5) a = -a;
        a = mod(a, 2.0 * PI);
        return a <= amount * 2.0 * PI;
    }
    return true;
}
void main() {
    vec4 tex = texture(uTexture, vUv);
    vec4 c = tex * vColor;
    int kind = int(vShape.x + 0.5);
    vec2 p = vLocalHalf.xy;
    vec2 halfSize = vLocalHalf.zw;
    float coverage = 1.0;
    if (kind >= 2) {
        float d;
        if (kind == 2) {
            d = roundedBox(p, halfSize, min(vShape.y, min(halfSize.x, halfSize.y)));
        } else {
            vec2 q = p / max(halfSize, vec2(1e-3));
            d = (length(q) - 1.0) * min(halfSize.x, halfSize.y);
        }
        coverage = clamp(0.5 - d, 0.0, 1.0);
        if (vShape.z > 0.0) coverage *= clamp(0.5 + d + vShape.z, 0.0, 1.0);
    }
    if (vFill.x > 0.5 && !filled(p / max(2.0 * halfSize, vec2(1e-3)) + vec2(0.5))) discard;
    c.a *= coverage;
    if (c.a < 0.003) discard;
    outColor = c;
}
)";

const ProgramSource kProgram{"ui", kVertex, kFragment};

// With a buffer bound, GL reads these pointer arguments as byte offsets into it.
const void* offset(std::size_t bytes) { return reinterpret_cast<const void*>(bytes); }

}  // namespace

UiPainter::UiPainter(ProgramLibrary& programs) : programs_(programs) {
    glGenVertexArrays(1, &vao_);
    glGenBuffers(1, &vbo_);
    glGenBuffers(1, &ebo_);
    glBindVertexArray(vao_);
    glBindBuffer(GL_ARRAY_BUFFER, vbo_);
    // Attribute i is the i-th Vec4 of Vertex, so the order of its fields must match the shader's
    // locations.
    for (GLuint i = 0; i < 5; ++i) {
        glEnableVertexAttribArray(i);
        glVertexAttribPointer(i, 4, GL_FLOAT, GL_FALSE, sizeof(Vertex), offset(i * sizeof(Vec4)));
    }
    // The VAO remembers this binding, so it is made before the VAO is unbound and end() need not
    // repeat it.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, ebo_);
    glBindVertexArray(0);
}

UiPainter::~UiPainter() {
    glDeleteBuffers(1, &ebo_);
    glDeleteBuffers(1, &vbo_);
    glDeleteVertexArrays(1, &vao_);
}

namespace {

// A quad of a pixel with a texture made as `make` makes the UI's.
void warmUpQuad(ProgramLibrary& programs, unsigned (*make)(TextureLibrary& textures)) {
    TextureLibrary textures({}, nullptr);
    const unsigned texture = make(textures);
    UiPainter painter(programs);
    painter.begin({1, 1});
    UiQuad q;
    q.rect = {{0, 0}, {1, 1}};
    painter.add(q, texture);
    painter.end();
}

}  // namespace

std::vector<WarmUpDraw> UiPainter::warmUpDraws() {
    return {
        {&kProgram,
         [](ProgramLibrary& programs) { warmUpQuad(programs, [](TextureLibrary& t) { return t.uiWhite(); }); }},
        {&kProgram,
         [](ProgramLibrary& programs) {
             warmUpQuad(programs, [](TextureLibrary& t) {
                 const unsigned char blank[16] = {};
                 return t.uploadCoverage("\x01glyphs", 4, 4, blank);
             });
         }},
    };
}

// Must come before add(), which tests quads against this screen size. The opaque texture is kept
// from one begin() to the next.
void UiPainter::begin(glm::ivec2 screen) {
    screen_ = screen;
    drawCalls_ = 0;
    vertices_.clear();
    runs_.clear();
    coverFrom_ = 0;
    covers_ = false;
}

// Textures count by their id alone, so new texels under the same id leave the value as it was.
std::uint64_t UiPainter::fingerprint() const {
    DrawFingerprint f;
    f.add(screen_);
    f.add(coverFrom_);
    f.add(vertices_);
    for (const Run& run : runs_) {
        f.add(run.texture);
        f.add(run.firstQuad);
    }
    return f.value();
}

void UiPainter::add(const UiQuad& q, unsigned texture) {
    // Only an opaque, unrotated, solid and completely filled rectangle over the whole screen
    // counts as a cover. The test against 0 keeps an unset opaqueTexture_ from matching.
    if (texture == opaqueTexture_ && texture != 0 && q.shape == UiShape::Rect && q.border <= 0 && q.rotation == 0 &&
        q.color.a >= 1.0f && (q.fill == FillMethod::None || q.fillAmount >= 1.0f) && q.rect.min.x <= 0 &&
        q.rect.min.y <= 0 && q.rect.max.x >= static_cast<float>(screen_.x) &&
        q.rect.max.y >= static_cast<float>(screen_.y)) {
        coverFrom_ = vertices_.size() / 4;
        covers_ = true;
    }
    // Only neighbours share a run, as sorting by texture would change what lies on top: textures
    // A, A, B, A give runs starting at quads 0, 2 and 3.
    if (runs_.empty() || runs_.back().texture != texture) runs_.push_back({texture, vertices_.size() / 4});
    const Vec2 halfSize = q.rect.size() * 0.5f;
    const Vec4 color(q.color.r, q.color.g, q.color.b, q.color.a);
    const Vec4 shape(static_cast<float>(q.shape), q.radius, q.border, 0);
    const Vec4 fill(static_cast<float>(q.fill), q.fillAmount, static_cast<float>(q.fillOrigin),
                    q.fillClockwise ? 1.0f : 0.0f);
    const Vec2 corners[4] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
    // Rotation counts clockwise but the formula turns counter-clockwise with y up, hence the
    // minus: 90 degrees takes an offset of (1, 0) to (0, -1).
    const float angle = -q.rotation * kDegToRad;
    const float c = std::cos(angle), s = std::sin(angle);
    for (const Vec2& k : corners) {
        Vec2 pos = q.rect.min + q.rect.size() * k;
        if (q.rotation != 0) {
            const Vec2 d = pos - q.rect.center();
            pos = q.rect.center() + Vec2(d.x * c - d.y * s, d.x * s + d.y * c);
        }
        const Vec2 uv = q.uvMin + (q.uvMax - q.uvMin) * k;
        // Left unrotated, so the shader measures the shape along the quad's own axes.
        const Vec2 local = q.rect.size() * (k - Vec2(0.5f));
        vertices_.push_back({Vec4(pos, uv), color, Vec4(local, halfSize), shape, fill});
    }
}

void UiPainter::end() {
    const ShaderProgram& shader = programs_.get(kProgram);
    shader.use();
    glUniform2f(shader.uniform("uScreen"), static_cast<float>(screen_.x), static_cast<float>(screen_.y));
    glUniform1i(shader.uniform("uTexture"), 0);
    glActiveTexture(GL_TEXTURE0);
    glViewport(0, 0, screen_.x, screen_.y);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    // Alpha has factors of its own so that drawing over an opaque target leaves it opaque: 0.5
    // over 1 gives 0.5 + 0.5 = 1.
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    glBindVertexArray(vao_);
    if (!vertices_.empty()) {
        const std::size_t quads = vertices_.size() / 4;
        glBindBuffer(GL_ARRAY_BUFFER, vbo_);
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices_.size() * sizeof(Vertex)), vertices_.data(),
                     GL_STREAM_DRAW);
        // The index pattern depends only on the number of quads, so it is rebuilt only when too
        // short, and then at twice the need: 10 quads make room for 20.
        if (quads * 6 > indexCapacity_) {
            indexCapacity_ = quads * 12;
            std::vector<std::uint32_t> indices(indexCapacity_);
            for (std::size_t i = 0; i < indexCapacity_ / 6; ++i) {
                const auto b = static_cast<std::uint32_t>(i * 4);
                const std::uint32_t quad[6] = {b, b + 1, b + 2, b, b + 2, b + 3};
                std::copy(quad, quad + 6, indices.begin() + static_cast<std::ptrdiff_t>(i * 6));
            }
            glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices.size() * sizeof(std::uint32_t)),
                         indices.data(), GL_STATIC_DRAW);
        }
        for (std::size_t r = 0; r < runs_.size(); ++r) {
            // What lies under a quad covering the screen would not be seen.
            const std::size_t first = std::max(runs_[r].firstQuad, coverFrom_);
            const std::size_t last = r + 1 < runs_.size() ? runs_[r + 1].firstQuad : quads;
            // Skips runs that lie wholly under the cover. With coverFrom_ 5, a run of quads 0 to 2
            // is left out and one of 3 to 7 draws 5 to 7.
            if (last <= first) continue;
            glBindTexture(GL_TEXTURE_2D, runs_[r].texture);
            glDrawElements(GL_TRIANGLES, static_cast<GLsizei>((last - first) * 6), GL_UNSIGNED_INT,
                           offset(first * 6 * sizeof(std::uint32_t)));
            ++drawCalls_;
        }
    }
    glDisable(GL_BLEND);
    glBindVertexArray(0);
}

}  // namespace zuvy::frontend
