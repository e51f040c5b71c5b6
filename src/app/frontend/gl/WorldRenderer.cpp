/*
 * Draws the 3D world in two steps: collecting, then drawing. Collecting walks the scene trees,
 * culls against the camera and fills lists of solid batches, see-through shapes, blob shadows and
 * particles; drawing turns those lists into GL calls and can rely on them being sorted. Solids go
 * first, the sky fills what they left open, and blended things come last without writing depth.
 * The ground cache and the particles live on from frame to frame, while the lists are refilled
 * each time. An inert scene uses the same path but leaves those lasting caches alone.
 */
#include "app/frontend/gl/WorldRenderer.h"

#include "app/frontend/gl/GlApi.h"

#include <algorithm>
#include <string>

#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/type_ptr.hpp>

#include "app/frontend/gl/CharacterPose.h"
#include "app/frontend/gl/DrawFingerprint.h"
#include "app/frontend/gl/TextureLibrary.h"
#include "platform/animation/Animator.h"
#include "platform/core/SceneObject.h"
#include "platform/effects/ParticleEffect.h"
#include "platform/engine/Engine.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/Shape2DRenderer.h"

namespace zuvy::frontend {

namespace {

// Both world programs share this vertex text. In aParams, x and y repeat the texture and z picks
// the look, where the sprite shader takes a value above 1.5 as a shadow. For the normal, an axis
// scaled by 2 gives 1 / 4 * 2 = 1/2, the same as the inverse transpose would.
const char* kMeshVertex = "#version 330 core\n" ZUVY_GPU_MESH_INPUTS R"(uniform mat4 uViewProj;
// Few and flat where possible: a software renderer sets up every
// interpolated value of every triangle.
out vec3 vNormal;
out vec2 vUv;
flat out vec4 vColor;
flat out float vLook;
void main() {
    vec4 world = aModel * vec4(aPosition, 1.0);
    // For a rotation times a scale the inverse transpose is the matrix
    // divided by the squared scale, which saves an inverse per vertex.
    vec3 s = vec3(dot(aModel[0].xyz, aModel[0].xyz), dot(aModel[1].xyz, aModel[1].xyz),
                  dot(aModel[2].xyz, aModel[2].xyz));
    vNormal = mat3(aModel) * (aNormal / max(s, vec3(1e-8)));
    vUv = aUv * aParams.xy;
    vColor = aColor;
    vLook = aParams.z;
    gl_Position = uViewProj * world;
}
)";

// The fog of both world programs, joined into each one's text: the bytes
// of each program stay as they were, so programs kept from an earlier run
// still match.
const std::string kFogHere = R"(// Fog by the pixel's own depth: worked out per corner instead, a ground
// plane whose corners lie far off would be fogged all over, near the eye too.
uniform vec2 uFog;   // start and end distance
uniform vec2 uClip;  // near and far plane
float fogHere() {
    float n = uClip.x, f = uClip.y;
    float depth = 2.0 * n * f / ((f + n) - (gl_FragCoord.z * 2.0 - 1.0) * (f - n));
    return clamp((depth - uFog.x) / (uFog.y - uFog.x), 0.0, 1.0);
}
)";

// Solid shapes. No discard here: a shader that may discard loses the early
// depth test, and a software renderer then shades every hidden pixel too.
const std::string kMeshFragment = "#version 330 core\n" + kFogHere + R"(in vec3 vNormal;
in vec2 vUv;
flat in vec4 vColor;
flat in float vLook;
uniform sampler2D uTexture;
uniform vec3 uTowardsSun;
uniform vec3 uSunColor;
uniform vec3 uSkyColor;
uniform vec3 uGroundColor;
uniform vec3 uFogColor;
out vec4 outColor;
void main() {
    float fog = fogHere();
    vec4 base = texture(uTexture, vUv) * vColor;
    vec3 n = normalize(vNormal);
    if (!gl_FrontFacing) n = -n;
    float sun = max(dot(n, uTowardsSun), 0.0);
    vec3 ambient = mix(uGroundColor, uSkyColor, n.y * 0.5 + 0.5);
    vec3 lit = base.rgb * (ambient * 0.62 + uSunColor * sun * 0.55);
    outColor = vec4(mix(lit, uFogColor, fog * fog), base.a);
}
)";

// Soft round sprites (particles) and blob shadows, blended over the world.
const std::string kSpriteFragment = "#version 330 core\n" + kFogHere + R"(in vec3 vNormal;
in vec2 vUv;
flat in vec4 vColor;
flat in float vLook;
uniform vec3 uFogColor;
out vec4 outColor;
void main() {
    float fog = fogHere();
    float d = length(vUv - vec2(0.5)) * 2.0;
    if (vLook > 1.5) {
        float a = (1.0 - smoothstep(0.25, 1.0, d)) * vColor.a * (1.0 - fog);
        if (a < 0.01) discard;
        outColor = vec4(0.0, 0.0, 0.0, a);
        return;
    }
    float a = vColor.a * (1.0 - smoothstep(0.55, 1.0, d));
    if (a < 0.01) discard;
    outColor = vec4(mix(vColor.rgb, uFogColor, fog), a);
}
)";

// Vertex ids 0, 1 and 2 give the corners (-1, -1), (3, -1) and (-1, 3), so the screen square lies
// inside one triangle and no vertex buffer is needed.
const char* kSkyVertex = R"(#version 330 core
out vec2 vNdc;
void main() {
    // One triangle that covers the screen.
    vec2 p = vec2(float((gl_VertexID << 1) & 2), float(gl_VertexID & 2)) * 2.0 - 1.0;
    vNdc = p;
    // On the far plane: the depth test leaves it only where nothing was drawn.
    gl_Position = vec4(p, 1.0, 1.0);
}
)";

// Each pixel is taken back to its point on the far plane, and the direction from the eye to that
// point picks the colour. Below the horizon the ground colour is reached in full at dir.y = -0.25,
// since 0.25 * 4 = 1.
const char* kSkyFragment = R"(#version 330 core
in vec2 vNdc;
uniform mat4 uInverseViewProj;
uniform vec3 uEye;
uniform vec3 uTop;
uniform vec3 uHorizon;
uniform vec3 uGround;
out vec4 outColor;
void main() {
    vec4 far = uInverseViewProj * vec4(vNdc, 1.0, 1.0);
    vec3 dir = normalize(far.xyz / far.w - uEye);
    vec3 c = dir.y >= 0.0 ? mix(uHorizon, uTop, pow(dir.y, 0.6)) : mix(uHorizon, uGround, min(-dir.y * 4.0, 1.0));
    outColor = vec4(c, 1.0);
}
)";

// The programs hold pointers into the strings above, so they must be defined after them, and those
// strings must not change later.
const ProgramSource kMeshProgram{"world", kMeshVertex, kMeshFragment.c_str()};
const ProgramSource kSpriteProgram{"world sprites", kMeshVertex, kSpriteFragment.c_str()};
const ProgramSource kSkyProgram{"sky", kSkyVertex, kSkyFragment};

// These two are positions in meshes_ and values of MeshPrimitive at once; a change in the order of
// the primitives has to be followed here.
constexpr int kPlane = 4;
constexpr int kQuad = 5;
// Blob shadows fade out over this height and are not looked for further down.
constexpr float kShadowReach = 6.0f;
constexpr float kShadowStrength = 0.45f;
constexpr float kShadowLift = 0.25f;
// Shapes whose radius covers fewer pixels than this are drawn coarse.
constexpr float kDetailPixels = 48.0f;

// The index fills the high half and the generation the low half, so two objects that had the same
// index at different times do not share a cached ground height.
std::uint64_t keyOf(const Object& o) { return (static_cast<std::uint64_t>(o.id().index) << 32) | o.id().generation; }

void setColor(const ShaderProgram& p, const char* name, const Color& c) { glUniform3f(p.uniform(name), c.r, c.g, c.b); }

// Widens a world box by a local box under a model matrix. Any corner can become the outermost one
// after a rotation, so all eight are tried; the bits of i pick them, for example i = 5 gives hi.x,
// lo.y, hi.z.
void grow(Vec3& min, Vec3& max, const Mat4& model, const Vec3& lo, const Vec3& hi) {
    for (int i = 0; i < 8; ++i) {
        const Vec3 corner((i & 1) ? hi.x : lo.x, (i & 2) ? hi.y : lo.y, (i & 4) ? hi.z : lo.z);
        const Vec3 w = Vec3(model * Vec4(corner, 1));
        min = glm::min(min, w);
        max = glm::max(max, w);
    }
}

}  // namespace

WorldRenderer::WorldRenderer(TextureLibrary& textures, ProgramLibrary& programs)
    : textures_(textures), programs_(programs) {
    // Each primitive is built coarse (0) and fine (1). Collecting indexes meshes_ by the value of
    // the primitive, so kMeshPrimitives has to list them in that same order.
    for (std::size_t i = 0; i < meshes_.size(); ++i)
        for (int detail = 0; detail < 2; ++detail)
            meshes_[i][static_cast<std::size_t>(detail)] =
                std::make_unique<GpuMesh>(PrimitiveMesh::build(kMeshPrimitives[i], detail));
    // A core profile draws only with a vertex array bound, even though the sky takes its corners
    // from gl_VertexID and has no attributes.
    glGenVertexArrays(1, &skyVao_);
}

WorldRenderer::~WorldRenderer() { glDeleteVertexArrays(1, &skyVao_); }

// Sets each state that the other passes change, so it works whatever was drawn before. Opaque
// shapes write depth and drop their back faces.
void WorldRenderer::beginSolids() {
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glDepthMask(GL_TRUE);
    glEnable(GL_CULL_FACE);
    glCullFace(GL_BACK);
    glFrontFace(GL_CCW);
    glDisable(GL_BLEND);
}

// The sky lies at depth 1.0, the value the depth buffer is cleared to, so the test must let equal
// depths pass; with GL_LESS the sky would show nowhere.
void WorldRenderer::beginSky() {
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glDepthMask(GL_FALSE);
    glDisable(GL_CULL_FACE);
    glDisable(GL_BLEND);
}

// The depth test still hides what lies behind solids, but nothing is written, so blended things do
// not cut holes into each other. Both faces are drawn.
void WorldRenderer::beginBlended() {
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glDepthMask(GL_FALSE);
    glDisable(GL_CULL_FACE);
}

namespace {

// One pixel of a shape in each pass's state, with a texture made as the
// world's textures are: the driver then has what the frame will draw with.
void warmUpMesh(const ShaderProgram& program, bool blended) {
    TextureLibrary textures({}, nullptr);
    GpuMesh quad(PrimitiveMesh::build(MeshPrimitive::Quad, 1));
    glViewport(0, 0, 1, 1);
    program.use();
    const Mat4 identity(1.0f);
    glUniformMatrix4fv(program.uniform("uViewProj"), 1, GL_FALSE, glm::value_ptr(identity));
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, textures.white());
    MeshInstance instance;
    if (blended) {
        WorldRenderer::beginBlended();
        // The same offset as in the shadow pass, so that the warm-up goes through the state the
        // frame will use.
        glEnable(GL_POLYGON_OFFSET_FILL);
        glPolygonOffset(-1, -1);
        quad.draw(&instance, 1);
        glDisable(GL_POLYGON_OFFSET_FILL);
    } else {
        WorldRenderer::beginSolids();
        quad.draw(&instance, 1);
    }
    glBindVertexArray(0);
}

}  // namespace

// One entry for each program of the world, pairing its source with a draw that uses it. The draws
// set a viewport of one pixel and do not put the old one back.
std::vector<WarmUpDraw> WorldRenderer::warmUpDraws() {
    return {
        {&kMeshProgram, [](ProgramLibrary& programs) { warmUpMesh(programs.get(kMeshProgram), false); }},
        {&kSpriteProgram, [](ProgramLibrary& programs) { warmUpMesh(programs.get(kSpriteProgram), true); }},
        {&kSkyProgram,
         [](ProgramLibrary& programs) {
             GLuint vao = 0;
             glGenVertexArrays(1, &vao);
             glViewport(0, 0, 1, 1);
             programs.get(kSkyProgram).use();
             beginSky();
             glBindVertexArray(vao);
             glDrawArrays(GL_TRIANGLES, 0, 3);
             glBindVertexArray(0);
             glDeleteVertexArrays(1, &vao);
         }},
    };
}

// Components of an inert scene are judged by their own enabled flag alone, since isLive is the
// test for the running world.
bool WorldRenderer::counts(const Component& component) const {
    return inert_ ? component.enabled() : component.isLive();
}

// Walks the tree depth first. `pose` is the extra world transform from animated ancestors,
// `character` the shadow box that meshes below a character grow together, and `posed` the animator
// whose limbs may swing. An inactive object ends its whole branch.
void WorldRenderer::collect(SceneObject& object, const Mat4& pose, Caster* character, const Animator* posed) {
    if (!object.activeInHierarchy()) return;
    Mat4 objectPose = pose;
    Caster* body = character;
    Caster own;
    // Posing bends the drawing of the animated object and everything under it.
    if (auto* animator = object.getComponent<Animator>(); animator && animator->isLive() && !character && !inert_) {
        const Mat4 world = object.transform().localToWorld();
        // Going to local space, applying the offset and coming back makes the pose act about this
        // object's own origin. Children take the result along, as their localToWorld knows nothing
        // of it. An animator below another character does not start a new one.
        objectPose = pose * world * CharacterPose::offset(*animator) * glm::inverse(world);
        own.key = keyOf(object);
        body = &own;
        posed = animator;
    } else if (posed) {
        // A limb of a posed character swings about its own pivot.
        if (const auto swing = CharacterPose::limb(*posed, object.name())) {
            const Mat4 world = object.transform().localToWorld();
            objectPose = pose * world * *swing * glm::inverse(world);
        }
    }
    if (auto* effect = object.getComponent<ParticleEffect>(); effect && effect->isLive() && !inert_)
        particles_.update(*effect, dt_);
    // Walked in place: a list made per object per frame is thousands of
    // allocations a frame in a busy level.
    for (const auto& component : object.components()) {
        auto* renderer = dynamic_cast<MeshRenderer*>(component.get());
        if (!renderer || !counts(*renderer) || !renderer->visible) continue;
        const int prim = static_cast<int>(renderer->primitive);
        const Mat4 model = objectPose * object.transform().localToWorld();
        const Texture texture = renderer->mainTexture();
        const unsigned tex = textures_.get(texture.name);
        MeshInstance inst;
        inst.model = model;
        inst.color = Vec4(renderer->color.r, renderer->color.g, renderer->color.b, renderer->color.a);
        // Big flat ground repeats its texture instead of stretching it.
        if (renderer->primitive == MeshPrimitive::Plane && !texture.empty()) {
            const Vec3 s = object.transform().lossyScale();
            // The counts are whole numbers of at least 1. A ground scaled by 10 along x repeats
            // its texture 20 times, and one scaled by 0.1 still once.
            inst.params = Vec4(std::max(1.0f, std::round(s.x * 2)), std::max(1.0f, std::round(s.z * 2)), 0, 0);
        }
        const GpuMesh& mesh = *meshes_[static_cast<std::size_t>(prim)][1];
        const Vec3 centre = Vec3(model * Vec4((mesh.boundsMin() + mesh.boundsMax()) * 0.5f, 1));
        // The longest axis scales the bounding sphere, so it still encloses a shape that is
        // stretched unevenly.
        const float scale =
            std::max({glm::length(Vec3(model[0])), glm::length(Vec3(model[1])), glm::length(Vec3(model[2]))});
        const float radius = glm::length(mesh.boundsMax() - mesh.boundsMin()) * 0.5f * scale;
        int detail = 1;
        if (visible(centre, radius, detail)) {
            ++stats_.shapes;
            // Anything not quite opaque leaves the batches, because it has to be drawn one by one
            // from far to near.
            if (inst.color.a < 0.999f) {
                seeThrough_.push_back({prim, detail, tex, inst, glm::distance(centre, eye_)});
            } else {
                // The key packs primitive, detail and texture. A fine plane gives 4 * 2 + 1 = 9 in
                // the high half; drawing gets the plane back with key >> 33 and the detail from
                // bit 32.
                batches_[(static_cast<std::uint64_t>(prim * 2 + detail) << 32) | tex].push_back(inst);
            }
        } else {
            ++stats_.culled;
        }
        // Reached by culled shapes too, because a thing just outside the view can have its shadow
        // inside it.
        if (!renderer->castShadow) continue;
        if (body) {
            // Parts of a character skip the size tests for props below and share one blob.
            grow(body->min, body->max, model, mesh.boundsMin(), mesh.boundsMax());
        } else if (renderer->primitive != MeshPrimitive::Plane && renderer->primitive != MeshPrimitive::Quad) {
            Caster prop;
            prop.key = keyOf(*renderer);
            grow(prop.min, prop.max, model, mesh.boundsMin(), mesh.boundsMax());
            // Tiles and paths lie on the ground; big blocks are buildings, not
            // props; and a round blob under a long wall or a fence reads as
            // a stain, not as its shadow.
            const Vec3 size = prop.max - prop.min;
            // A crate of 1 by 1 passes. A fence 3 long and 0.1 thick does not, since 3 is more
            // than 4 * 0.1. The floor of 0.05 lets very thin things up to 0.2 long through.
            const float longSide = std::max(size.x, size.z), shortSide = std::min(size.x, size.z);
            if (size.y > 0.15f && longSide < 6.0f && longSide < 4.0f * std::max(shortSide, 0.05f))
                casters_.push_back(prop);
        }
    }
    collectShapes2D(object);
    for (const auto& child : object.children()) collect(*child, objectPose, body, posed);
    // Pushed only now, because the children grow the box through `body` during the walk above. A
    // box whose max lies below its min is left out.
    if (body == &own && own.max.x >= own.min.x) casters_.push_back(own);
}

// The drawer splits a 2D shape into mesh pieces, which are culled one by one and join the solid
// batches under the white texture. pieces_ is scratch space that is emptied for each object.
void WorldRenderer::collectShapes2D(const SceneObject& object) {
    const auto* shapes = object.getComponent<Shape2DRenderer>();
    if (!shapes || !counts(*shapes) || !shapes->visible) return;
    pieces_.clear();
    shapes2d_.collect(*shapes, pieces_);
    for (const Shape2DDrawer::Piece& piece : pieces_) {
        const int prim = static_cast<int>(piece.primitive);
        const GpuMesh& mesh = *meshes_[static_cast<std::size_t>(prim)][1];
        const Mat4& model = piece.instance.model;
        const Vec3 centre = Vec3(model * Vec4((mesh.boundsMin() + mesh.boundsMax()) * 0.5f, 1));
        const float scale =
            std::max({glm::length(Vec3(model[0])), glm::length(Vec3(model[1])), glm::length(Vec3(model[2]))});
        int detail = 1;
        if (!visible(centre, glm::length(mesh.boundsMax() - mesh.boundsMin()) * 0.5f * scale, detail)) {
            ++stats_.culled;
            continue;
        }
        ++stats_.shapes;
        batches_[(static_cast<std::uint64_t>(prim * 2 + detail) << 32) | textures_.white()].push_back(piece.instance);
    }
}

// Tests a sphere against the six view planes and also picks the detail. A sphere is dropped only
// when it lies wholly outside one plane, so some near the corners are kept though they do not
// show. `detail` is set only when the result is true.
bool WorldRenderer::visible(const Vec3& centre, float radius, int& detail) const {
    for (const Vec4& plane : frustum_)
        if (glm::dot(Vec3(plane), centre) + plane.w < -radius) return false;
    // Small on screen: the coarse shape looks the same and costs a third.
    const float distance = std::max(glm::distance(centre, eye_), 1e-3f);
    // With a height of 720 and a field of view of 60 degrees, one unit covers about 624 pixels at
    // distance 1. A radius of 0.5 is then about 62 pixels at distance 5, drawn fine, and 31 at
    // distance 10, drawn coarse.
    detail = radius * pixelsPerUnitAtOne_ / distance > kDetailPixels ? 1 : 0;
    return true;
}

// Height of the ground under a point, cached by the caster's key. Asking also marks the entry as
// seen, which keeps it through the clean-up at the end of collecting.
float WorldRenderer::groundBelow(Engine& engine, std::uint64_t key, const Vec3& point) {
    // An inert scene has no bodies in the physics world to cast onto.
    if (inert_) return 0;
    Ground& g = groundCache_[key];
    g.seen = true;
    // Most things stand still: asking physics again only after a move keeps
    // a busy scene's rays down to the few that moved.
    if (g.found && glm::distance(g.from, point) < 0.02f) return g.y;
    // This is the point of the last query, not of the last frame, so slow movement adds up until
    // it passes 0.02 and asks again.
    g.from = point;
    auto* physics = engine.findService<PhysicsWorld>();
    if (!physics) {
        g.found = true;
        g.y = 0;
        return g.y;
    }
    // Only ground that was found is kept: the first pictures are drawn
    // before physics has taken the scene in, and a miss kept then would
    // leave everything that stands still without a shadow for good.
    const auto hit = physics->raycast(point, Vec3(0, -1, 0), kShadowReach + kShadowLift);
    g.found = hit.has_value();
    // A miss puts the ground so far down that the height test in addShadow leaves the shadow out.
    g.y = hit ? hit->point.y : -1e30f;
    return g.y;
}

// Lays one dark quad on the ground below the caster's box. The ray starts 0.25 above the feet and
// is 6.25 long, so it reaches exactly kShadowReach below them.
void WorldRenderer::addShadow(const Caster& caster, Engine& engine) {
    const Vec3 centre = (caster.min + caster.max) * 0.5f;
    // From a little above the feet: feet that touch the ground may dip a
    // hair into it, and a ray that starts inside the ground finds nothing.
    const Vec3 foot(centre.x, caster.min.y + kShadowLift, centre.z);
    const float ground = groundBelow(engine, caster.key, foot);
    const float height = caster.min.y - ground;
    if (height < -0.1f || height > kShadowReach) return;
    const float radius = std::max(caster.max.x - caster.min.x, caster.max.z - caster.min.z) * 0.65f;
    MeshInstance inst;
    // The quad stands upright as built, so a quarter turn about x lays it flat; the 0.02 keeps it
    // above the ground it lies on. Its side is 1.3 times the wider side of the box.
    inst.model = glm::translate(Mat4(1.0f), Vec3(centre.x, ground + 0.02f, centre.z)) *
                 glm::rotate(Mat4(1.0f), 1.5707963f, Vec3(1, 0, 0)) * glm::scale(Mat4(1.0f), Vec3(radius * 2));
    // Strength falls evenly with height: 0.45 on the ground, 0.225 at height 3, nothing at 6. Feet
    // slightly inside the ground count as height 0.
    inst.color = Vec4(0, 0, 0, kShadowStrength * (1.0f - std::max(height, 0.0f) / kShadowReach));
    // A look of 2 sends the sprite shader into its shadow branch.
    inst.params = Vec4(1, 1, 2, 0);
    shadows_.push_back(inst);
}

// Needs the depth of the solids in place, and leaves depth writing off and its own program in use.
void WorldRenderer::drawSky(const Mat4& viewProj, const Vec3& eye) {
    const ShaderProgram& skyShader = programs_.get(kSkyProgram);
    skyShader.use();
    const Mat4 inverse = glm::inverse(viewProj);
    glUniformMatrix4fv(skyShader.uniform("uInverseViewProj"), 1, GL_FALSE, glm::value_ptr(inverse));
    glUniform3f(skyShader.uniform("uEye"), eye.x, eye.y, eye.z);
    setColor(skyShader, "uTop", look_.skyTop);
    setColor(skyShader, "uHorizon", look_.horizon);
    setColor(skyShader, "uGround", look_.groundHaze);
    beginSky();
    glBindVertexArray(skyVao_);
    glDrawArrays(GL_TRIANGLES, 0, 3);
}

void WorldRenderer::draw(Engine& engine, const CameraView& view, glm::ivec2 viewport, float dt) {
    prepare(engine, view, viewport, dt);
    drawPrepared();
}

// Fills the lists for the running world without drawing them. The result is a number made from
// what would be drawn, so two frames can be compared before any is drawn.
std::uint64_t WorldRenderer::prepare(Engine& engine, const CameraView& view, glm::ivec2 viewport, float dt) {
    inert_ = false;
    const std::vector<Scene*> loaded = engine.scenes().loadedScenes();
    collectFrame(engine, std::vector<const Scene*>(loaded.begin(), loaded.end()), view, viewport, dt);
    return fingerprint();
}

// Draws one scene that is not running, with no time passing. It fills the same lists as prepare,
// so a frame prepared earlier is gone afterwards.
void WorldRenderer::drawInert(Engine& engine, const Scene& scene, const CameraView& view, glm::ivec2 viewport) {
    inert_ = true;
    collectFrame(engine, {&scene}, view, viewport, 0);
    drawPrepared();
    inert_ = false;
}

// Covers the camera, the look and the lists that drawPrepared reads. Batches left empty are
// skipped, as they may remain from earlier frames and draw nothing.
std::uint64_t WorldRenderer::fingerprint() const {
    DrawFingerprint f;
    f.add(viewProj_);
    f.add(view_.position);
    f.add(viewport_);
    f.add(clip_);
    f.add(look_);
    for (const auto& [key, list] : batches_) {
        if (list.empty()) continue;
        f.add(key);
        f.add(list);
    }
    // Added field by field without the distance, which only decides the order, and the order is
    // already in the sequence of the entries.
    for (const SeeThrough& s : seeThrough_) {
        f.add(s.primitive);
        f.add(s.detail);
        f.add(s.texture);
        f.add(s.instance);
    }
    f.add(shadows_);
    f.add(motes_);
    f.add(shapes2d_.fingerprint());
    return f.value();
}

// The eye, the frustum, the pixel scale and dt_ must be set before the walk, because collect and
// visible read them. Sorting comes last, when the lists are complete.
void WorldRenderer::collectFrame(Engine& engine, const std::vector<const Scene*>& scenes, const CameraView& view,
                                 glm::ivec2 viewport, float dt) {
    stats_ = {};
    shapes2d_.beginCollect();
    dt_ = dt;
    eye_ = view.position;
    // The lists are emptied but their keys stay, so their memory serves the next frame. That is
    // why later loops check for empty lists.
    for (auto& [key, list] : batches_) list.clear();
    seeThrough_.clear();
    casters_.clear();
    shadows_.clear();
    motes_.clear();

    const float aspect = static_cast<float>(viewport.x) / static_cast<float>(std::max(viewport.y, 1));
    // Keeps the projection valid for odd camera values: near is at least 0.01 and far at least one
    // unit beyond it.
    const float nearClip = std::max(view.nearClip, 0.01f);
    const float farClip = std::max(view.farClip, nearClip + 1.0f);
    const Mat4 projection = glm::perspectiveLH_NO(glm::radians(view.fieldOfView), aspect, nearClip, farClip);
    const Mat4 camera = glm::translate(Mat4(1.0f), view.position) * glm::mat4_cast(view.rotation);
    const Mat4 viewProj = projection * glm::inverse(camera);
    // The six planes of the view, normalised so distances are in world units.
    const Mat4 t = glm::transpose(viewProj);
    // After the transpose, t[i] is row i of the matrix. A point is inside where w + x >= 0, w - x
    // >= 0 and so on, so each sum or difference of rows is one plane facing inwards.
    frustum_ = {t[3] + t[0], t[3] - t[0], t[3] + t[1], t[3] - t[1], t[3] + t[2], t[3] - t[2]};
    for (Vec4& p : frustum_) p /= glm::length(Vec3(p));
    pixelsPerUnitAtOne_ = static_cast<float>(viewport.y) * 0.5f / std::tan(glm::radians(view.fieldOfView) * 0.5f);

    for (const Scene* scene : scenes)
        for (const auto& root : scene->roots()) collect(*root, Mat4(1.0f), nullptr, nullptr);
    // Waits for the whole walk, since a character's box is complete only after its last child.
    for (const Caster& c : casters_) addShadow(c, engine);
    // A picture of an inert scene leaves the running world's caches alone.
    if (!inert_) {
        // Entries that no caster asked for this frame are dropped, so the cache does not grow with
        // things that are gone. The rest have their mark cleared for the next frame.
        for (auto it = groundCache_.begin(); it != groundCache_.end();) {
            if (it->second.seen) {
                it->second.seen = false;
                ++it;
            } else {
                it = groundCache_.erase(it);
            }
        }
        particles_.endFrame(dt);
        particles_.appendInstances(view.rotation, motes_);
    }
    stats_.shadows = shadows_.size();
    stats_.particles = motes_.size();
    viewProj_ = viewProj;
    view_ = view;
    viewport_ = viewport;
    // The clamped distances are kept, not the camera's own, because the fog turns depth back into
    // distance and needs the values the projection was built with.
    clip_ = Vec2(nearClip, farClip);
    // Near things first, so the depth test spares the pixels they hide;
    // ground planes, which lie under everything, last.
    drawOrder_.clear();
    for (auto& [key, list] : batches_) {
        if (list.empty()) continue;
        std::sort(list.begin(), list.end(), [&](const MeshInstance& a, const MeshInstance& b) {
            return glm::distance(Vec3(a.model[3]), eye_) < glm::distance(Vec3(b.model[3]), eye_);
        });
        drawOrder_.push_back(key);
    }
    std::sort(drawOrder_.begin(), drawOrder_.end(), [](std::uint64_t a, std::uint64_t b) {
        // Shifting by 33 drops texture and detail and leaves the primitive. If just one of the two
        // is a plane, the other goes first; otherwise the key decides, which keeps equal shapes
        // together.
        const bool planeA = (a >> 33) == kPlane, planeB = (b >> 33) == kPlane;
        return planeA != planeB ? planeB : a < b;
    });
    // Far to near, because each see-through shape blends over what is already there.
    std::sort(seeThrough_.begin(), seeThrough_.end(),
              [](const SeeThrough& a, const SeeThrough& b) { return a.distance > b.distance; });
}

// Needs collectFrame to have run, and takes camera, clip distances and order from it. Colour is
// not cleared here, as the sky covers each pixel the solids leave open.
void WorldRenderer::drawPrepared() {
    const Mat4& viewProj = viewProj_;
    const glm::ivec2 viewport = viewport_;
    const float nearClip = clip_.x, farClip = clip_.y;
    glViewport(0, 0, viewport.x, viewport.y);
    // glClear obeys the depth mask, which the sky and blended passes turn off, so it must be on
    // before the depth buffer is cleared.
    glDepthMask(GL_TRUE);
    glClear(GL_DEPTH_BUFFER_BIT);

    const ShaderProgram& meshShader = programs_.get(kMeshProgram);
    meshShader.use();
    glUniformMatrix4fv(meshShader.uniform("uViewProj"), 1, GL_FALSE, glm::value_ptr(viewProj));
    glUniform3f(meshShader.uniform("uTowardsSun"), look_.towardsSun.x, look_.towardsSun.y, look_.towardsSun.z);
    setColor(meshShader, "uSunColor", look_.sunColor);
    setColor(meshShader, "uSkyColor", look_.ambientSky);
    setColor(meshShader, "uGroundColor", look_.ambientGround);
    setColor(meshShader, "uFogColor", look_.horizon);
    glUniform2f(meshShader.uniform("uFog"), look_.fogStart, look_.fogEnd);
    glUniform2f(meshShader.uniform("uClip"), nearClip, farClip);
    glUniform1i(meshShader.uniform("uTexture"), 0);
    glActiveTexture(GL_TEXTURE0);

    beginSolids();
    for (std::uint64_t key : drawOrder_) {
        const auto& list = batches_[key];
        glBindTexture(GL_TEXTURE_2D, static_cast<GLuint>(key & 0xffffffffu));
        meshes_[key >> 33][(key >> 32) & 1]->draw(list.data(), list.size());
        ++stats_.drawCalls;
    }
    glBindTexture(GL_TEXTURE_2D, textures_.white());
    stats_.drawCalls += shapes2d_.drawChains();
    // The sky only where nothing stands: drawn at the far plane after the world.
    drawSky(viewProj, view_.position);
    // Hands the solid world to the renderer's threads now, so a software
    // renderer draws it while this thread prepares the rest of the frame.
    glFlush();

    // Everything after this blends over the solid world and keeps its depth.
    beginBlended();
    glBindTexture(GL_TEXTURE_2D, textures_.white());
    const ShaderProgram& spriteShader = programs_.get(kSpriteProgram);
    spriteShader.use();
    glUniformMatrix4fv(spriteShader.uniform("uViewProj"), 1, GL_FALSE, glm::value_ptr(viewProj));
    setColor(spriteShader, "uFogColor", look_.horizon);
    glUniform2f(spriteShader.uniform("uFog"), look_.fogStart, look_.fogEnd);
    glUniform2f(spriteShader.uniform("uClip"), nearClip, farClip);
    if (!shadows_.empty()) {
        // Shadows lie almost in the plane of the ground; the offset pulls them towards the eye so
        // the depth test does not make them flicker.
        glEnable(GL_POLYGON_OFFSET_FILL);
        glPolygonOffset(-1, -1);
        meshes_[kQuad][1]->draw(shadows_.data(), shadows_.size());
        glDisable(GL_POLYGON_OFFSET_FILL);
        ++stats_.drawCalls;
    }
    if (!motes_.empty()) {
        meshes_[kQuad][1]->draw(motes_.data(), motes_.size());
        ++stats_.drawCalls;
    }
    // Uniforms belong to their program, so the values set before the solids still hold.
    // See-through shapes come last and get the same lighting as solid ones.
    meshShader.use();
    for (const SeeThrough& s : seeThrough_) {
        glBindTexture(GL_TEXTURE_2D, s.texture);
        meshes_[static_cast<std::size_t>(s.primitive)][static_cast<std::size_t>(s.detail)]->draw(&s.instance, 1);
        ++stats_.drawCalls;
    }
    // Puts back depth writing, blending and the vertex array for whatever draws next; culling and
    // the depth test stay as the blended pass set them.
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
    glBindVertexArray(0);
}

}  // namespace zuvy::frontend
