/*
 * Draws the level from straight above into one texture per minimap and tells the caller which part
 * of it to show. Each call to render finds or makes the map's target, decides whether its picture
 * is still good enough, and if not has draw gather the shapes into batches and render them.
 * Between redraws only the returned texture coordinates move. Calling endFrame after all the
 * renders of a frame drops the targets that none of them used.
 */
#include "app/frontend/gl/MiniMapView.h"

#include "app/frontend/gl/GlApi.h"

#include <algorithm>

#include <glm/gtc/type_ptr.hpp>

#include "app/frontend/gl/TextureLibrary.h"
#include "platform/animation/Animator.h"
#include "platform/core/SceneObject.h"
#include "platform/engine/Engine.h"
#include "platform/minimap/MiniMap.h"
#include "platform/render/MeshRenderer.h"

namespace zuvy::frontend {

namespace {

// The shade is a height part times a slope part: a flat top at 2.5 or higher gets 1.0, flat ground
// at height 0 gets 0.58, and the foot of an upright wall 0.58 * 0.7, about 0.41.
const char* kVertex = "#version 330 core\n" ZUVY_GPU_MESH_INPUTS R"(uniform mat4 uViewProj;
flat out vec4 vColor;
out float vShade;
out vec2 vUv;
void main() {
    vec4 world = aModel * vec4(aPosition, 1.0);
    vec3 n = normalize(mat3(aModel) * aNormal);
    // Lighter with height, rounded by the slope: ground reads dark, walls
    // and roofs light, domes and crowns as domes.
    vShade = (0.58 + 0.42 * clamp(world.y / 2.5, 0.0, 1.0)) * (0.7 + 0.3 * abs(n.y));
    vColor = aColor;
    vUv = aUv * aParams.xy;
    gl_Position = uViewProj * world;
}
)";

// Alpha is written as 1 whatever the texture holds, so the map's picture is opaque.
const char* kFragment = R"(#version 330 core
flat in vec4 vColor;
in float vShade;
in vec2 vUv;
uniform sampler2D uTexture;
out vec4 outColor;
void main() { outColor = vec4(texture(uTexture, vUv).rgb * vColor.rgb * vShade, 1.0); }
)";

// What the map looks down through: from this high above the centre to this
// far below it.
constexpr float kAbove = 60;
constexpr float kBelow = 30;
// Glass, glows and beams are not part of the lay of the land.
constexpr float kSeeThrough = 0.6f;
// The clear colour, seen wherever no shape covers the texture.
const Color kNothing{0.16f, 0.2f, 0.26f, 1};
// The texture reaches this much further than the map, so the map can follow
// the girl for a while before it is drawn again.
constexpr float kMargin = 1.5f;
// Counted in calls to render for the same map, not in time.
constexpr int kRefreshFrames = 12;

const ProgramSource kProgram{"minimap", kVertex, kFragment};

// The index fills the high 32 bits and the generation the low ones, so ids that share an index but
// differ in generation get separate targets.
std::uint64_t keyOf(const Object& o) { return (static_cast<std::uint64_t>(o.id().index) << 32) | o.id().generation; }

}  // namespace

MiniMapView::MiniMapView(TextureLibrary& textures, ProgramLibrary& programs)
    : textures_(textures), programs_(programs) {}

MiniMapView::~MiniMapView() {
    for (auto& [key, target] : targets_) release(target);
}

// GL ignores the name 0 when deleting, so a target that was never set up can be released too. The
// reset also clears `used`, `pixels` and the covered area.
void MiniMapView::release(Target& target) {
    glDeleteFramebuffers(1, &target.framebuffer);
    glDeleteTextures(1, &target.color);
    glDeleteRenderbuffers(1, &target.depth);
    target = {};
}

// Leaving early also skips the children, so an inactive object or a live animated one hides its
// whole subtree. `centre` and `reach` hold world x and z, the latter in their y.
void MiniMapView::collect(const SceneObject& object, const Vec2& centre, const Vec2& reach) {
    if (!object.activeInHierarchy()) return;
    // Characters move; the map shows them as icons, not as blots.
    if (auto* animator = object.getComponent<Animator>(); animator && animator->isLive()) return;
    for (const MeshRenderer* renderer : object.getComponents<MeshRenderer>()) {
        if (!renderer->isLive() || !renderer->visible || renderer->color.a < kSeeThrough) continue;
        if (renderer->primitive == MeshPrimitive::Quad) continue;
        const auto prim = static_cast<std::size_t>(renderer->primitive);
        const Mat4 model = object.transform().localToWorld();
        const GpuMesh& mesh = *meshes_[prim];
        // A sphere round the shape's box is tested against the covered area: half the box's
        // diagonal times the longest axis scale. A box of side 1 scaled by (4, 1, 1) gets a radius
        // of about 3.46, so a shape that only reaches in from outside is still drawn.
        const Vec3 middle = Vec3(model * Vec4((mesh.boundsMin() + mesh.boundsMax()) * 0.5f, 1));
        const float scale =
            std::max({glm::length(Vec3(model[0])), glm::length(Vec3(model[1])), glm::length(Vec3(model[2]))});
        const float radius = glm::length(mesh.boundsMax() - mesh.boundsMin()) * 0.5f * scale;
        if (std::abs(middle.x - centre.x) > reach.x + radius || std::abs(middle.z - centre.y) > reach.y + radius)
            continue;
        MeshInstance inst;
        inst.model = model;
        inst.color = Vec4(renderer->color.r, renderer->color.g, renderer->color.b, 1);
        const Texture texture = renderer->mainTexture();
        // The world repeats a ground plane's texture rather than stretching it; so does the map.
        if (renderer->primitive == MeshPrimitive::Plane && !texture.empty()) {
            // Two repeats per unit of scale, at least one: a scale of 3 gives 6 repeats, and 0.1
            // rounds to 0 and is raised to 1.
            const Vec3 s = object.transform().lossyScale();
            inst.params = Vec4(std::max(1.0f, std::round(s.x * 2)), std::max(1.0f, std::round(s.z * 2)), 0, 0);
        }
        // Shapes with the same primitive and texture share a batch and so one draw call. Primitive
        // 2 with texture 7 has the key 0x200000007, which draw takes apart again.
        batches_[(static_cast<std::uint64_t>(prim) << 32) | textures_.get(texture.name)].push_back(inst);
        ++shapes_;
    }
    for (const auto& child : object.children()) collect(*child, centre, reach);
}

MiniMapView::View MiniMapView::render(Engine& engine, const MiniMap& map, int pixels) {
    // Made with the first map shown: most screens have none.
    if (!meshes_[0]) {
        // collect looks meshes up by the primitive's enum value, so kMeshPrimitives must list them
        // in that order. Detail 0 is the coarser build.
        for (std::size_t i = 0; i < meshes_.size(); ++i)
            meshes_[i] = std::make_unique<GpuMesh>(PrimitiveMesh::build(kMeshPrimitives[i], 0));
    }
    // Enlarged by the same margin as the covered area, so the part shown keeps its resolution: 200
    // becomes 300. From 683 on the limit of 1024 takes over.
    pixels = std::clamp(static_cast<int>(static_cast<float>(pixels) * kMargin), 64, 1024);
    Target& target = targets_[keyOf(map)];
    target.used = true;
    // The age rises with each call and draw sets it back to 0, so an unmoved map is redrawn on the
    // twelfth call after its last drawing.
    bool redraw = ++target.age >= kRefreshFrames;
    if (target.pixels != pixels) {
        release(target);
        // release has just cleared this mark; without it endFrame would delete the new target.
        target.used = true;
        target.pixels = pixels;
        glGenTextures(1, &target.color);
        glBindTexture(GL_TEXTURE_2D, target.color);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, pixels, pixels, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
        // The texture has only level 0, and GL's default minifying filter expects mipmaps, so it
        // must be replaced for the texture to be usable.
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
        glGenRenderbuffers(1, &target.depth);
        glBindRenderbuffer(GL_RENDERBUFFER, target.depth);
        glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, pixels, pixels);
        glGenFramebuffers(1, &target.framebuffer);
        glBindFramebuffer(GL_FRAMEBUFFER, target.framebuffer);
        glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, target.color, 0);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, target.depth);
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        // The new texture has no defined contents until it is drawn.
        redraw = true;
    }
    const Vec3 centre = map.centre();
    // The lower bound keeps the divisions by reach, here and in draw, away from zero.
    const Vec2 reach = glm::max(map.worldHalfExtent(), Vec2(0.01f));
    const Vec2 moved = glm::abs(Vec2(centre.x, centre.z) - target.centre);
    // How far the centre may move before the shown part would leave the texture: with a reach of
    // 20 the texture covers 30, which leaves 10 each way. A changed reach, as from zooming,
    // redraws at once.
    const Vec2 slack = target.reach - reach;
    if (target.reach != reach * kMargin || moved.x > slack.x || moved.y > slack.y) redraw = true;
    if (redraw) draw(engine, target, centre, reach * kMargin);

    View view;
    view.texture = target.color;
    // Converts world units to texture coordinates, where the full width is twice the covered
    // reach. With a reach of 20 in 30 and a move of 6 east, the offset is 0.1 and the half size
    // 0.333, so u runs from about 0.267 to 0.933.
    const Vec2 offset = (Vec2(centre.x, centre.z) - target.centre) / (2.0f * target.reach);
    const Vec2 half = reach / (2.0f * target.reach);
    view.uvMin = Vec2(0.5f) + offset - half;
    view.uvMax = Vec2(0.5f) + offset + half;
    return view;
}

// Records the area covered, which render needs for its coordinates and its next redraw check.
// Framebuffer and viewport return to what they were on entry; the depth, blend, culling and clear
// colour settings stay as set here.
void MiniMapView::draw(Engine& engine, Target& target, const Vec3& centre, const Vec2& reach) {
    target.centre = Vec2(centre.x, centre.z);
    target.reach = reach;
    target.age = 0;
    shapes_ = 0;
    ++drawsMade_;
    // Batches are emptied, not erased, so their storage serves the next drawing; the loop below
    // skips those left empty.
    for (auto& [key, batch] : batches_) batch.clear();
    for (Scene* scene : engine.scenes().loadedScenes())
        for (const auto& root : scene->roots()) collect(*root, target.centre, reach);

    // East to the right, north up, higher things nearer.
    const float top = centre.y + kAbove, bottom = centre.y - kBelow;
    // Each line is a matrix column: world x goes to screen x, world z to screen y, and height to
    // depth. The top of the range maps to -1 and the bottom to 1, so the higher surface passes the
    // depth test.
    Mat4 viewProj(0.0f);
    viewProj[0] = Vec4(1 / reach.x, 0, 0, 0);
    viewProj[1] = Vec4(0, 0, -2 / (top - bottom), 0);
    viewProj[2] = Vec4(0, 1 / reach.y, 0, 0);
    viewProj[3] = Vec4(-centre.x / reach.x, -centre.z / reach.y, 2 * top / (top - bottom) - 1, 1);

    GLint previous = 0;
    glGetIntegerv(GL_FRAMEBUFFER_BINDING, &previous);
    GLint viewport[4];
    glGetIntegerv(GL_VIEWPORT, viewport);
    glBindFramebuffer(GL_FRAMEBUFFER, target.framebuffer);
    glViewport(0, 0, target.pixels, target.pixels);
    glClearColor(kNothing.r, kNothing.g, kNothing.b, 1);
    // Clearing depth obeys the depth mask, so writing must be on before the clear.
    glDepthMask(GL_TRUE);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    // Seen from above with x and z as the screen's axes the winding flips.
    glDisable(GL_CULL_FACE);
    glDisable(GL_BLEND);
    const ShaderProgram& shader = programs_.get(kProgram);
    shader.use();
    glUniformMatrix4fv(shader.uniform("uViewProj"), 1, GL_FALSE, glm::value_ptr(viewProj));
    glUniform1i(shader.uniform("uTexture"), 0);
    glActiveTexture(GL_TEXTURE0);
    for (const auto& [key, batch] : batches_) {
        if (batch.empty()) continue;
        glBindTexture(GL_TEXTURE_2D, static_cast<GLuint>(key & 0xffffffffu));
        meshes_[key >> 32]->draw(batch.data(), batch.size());
    }
    glBindVertexArray(0);
    glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(previous));
    glViewport(viewport[0], viewport[1], viewport[2], viewport[3]);
}

// Call it once a frame, after the renders: a second call with none in between would free every
// target.
void MiniMapView::endFrame() {
    for (auto it = targets_.begin(); it != targets_.end();) {
        if (it->second.used) {
            it->second.used = false;
            ++it;
        } else {
            release(it->second);
            it = targets_.erase(it);
        }
    }
}

}  // namespace zuvy::frontend
