#include "app/frontend/gl/ScenePictures.h"

#include "app/frontend/gl/GlApi.h"

#include <algorithm>
#include <chrono>
#include <exception>
#include <vector>

#include "app/frontend/gl/PictureFraming.h"
#include "app/frontend/gl/WorldRenderer.h"
#include "platform/camera/Camera.h"
#include "platform/camera/CameraView.h"
#include "platform/core/Lifecycle.h"
#include "platform/core/SceneObject.h"
#include "platform/engine/Engine.h"
#include "platform/render/ScenePicture.h"
#include "platform/render/SkinnedMeshRenderer.h"
#include "platform/scene/ComponentsInScenes.h"
#include "platform/ui/UiLayout.h"

namespace zuvy::frontend {

namespace {

// Beyond this many pictures the least recently shown make room.
constexpr std::size_t kKeptPictures = 32;
// A pictured scene not built yet is built ahead this much a frame, so that
// the screen with its pictures opens without reading its files or copying
// the build; the first frames, which a player waits for, go first.
constexpr std::chrono::microseconds kBuildSlice{3000};
constexpr std::uint64_t kFramesBeforeBuildingAhead = 30;
constexpr int kLargestSide = 2048;

ComponentsInScenes<ScenePicture>& allPictures() {
    static thread_local ComponentsInScenes<ScenePicture> all;
    return all;
}

template <class F>
void forEachLivePicture(Engine& engine, F&& f) {
    allPictures().forEachLive(engine.scenes(), f);
}

// The pictured scene set up as a picture asks, and put back as it was when
// the picture is done, so that one copy of a scene serves every picture.
class Staging {
public:
    Staging(Scene& scene, const ScenePicture& picture, Engine& engine) : hold_(engine.lifecycle()) {
        for (const std::string& path : picture.show)
            if (SceneObject* o = scene.findPath(path)) {
                switched_.push_back({o, o->activeSelf()});
                o->setActive(true);
            }
        SceneObject* actor = picture.actor.empty() ? nullptr : scene.findPath(picture.actor);
        SceneObject* at = picture.actorAt.empty() ? nullptr : scene.findPath(picture.actorAt);
        if (actor && at) {
            actor_ = actor;
            position_ = actor->transform().position();
            rotation_ = actor->transform().rotation();
            actor->transform().setPosition(at->transform().position());
            actor->transform().setRotation(at->transform().rotation());
        }
        if (actor && !picture.actorTexture.empty())
            if (auto* body = actor->getComponentInChildren<SkinnedMeshRenderer>(true)) {
                body_ = body;
                texture_ = body->mainTexture();
                body->setMainTexture(picture.actorTexture);
            }
    }
    ~Staging() {
        if (body_) body_->setMainTexture(texture_);
        if (actor_) {
            actor_->transform().setPosition(position_);
            actor_->transform().setRotation(rotation_);
        }
        for (auto it = switched_.rbegin(); it != switched_.rend(); ++it) it->first->setActive(it->second);
    }
    Staging(const Staging&) = delete;
    Staging& operator=(const Staging&) = delete;

private:
    Lifecycle::HoldCallbacks hold_;
    std::vector<std::pair<SceneObject*, bool>> switched_;
    SceneObject* actor_ = nullptr;
    Vec3 position_{0};
    Quat rotation_{1, 0, 0, 0};
    MeshRenderer* body_ = nullptr;
    Texture texture_;
};

CameraView viewFrom(const SceneObject& object) {
    CameraView view;
    view.position = object.transform().position();
    view.rotation = object.transform().rotation();
    if (const auto* camera = object.getComponent<Camera>()) {
        view.fieldOfView = camera->fieldOfView;
        view.nearClip = camera->nearClip;
        view.farClip = camera->farClip;
        view.clearColor = camera->clearColor;
    }
    return view;
}

}  // namespace

ScenePictures::ScenePictures(Engine& engine, WorldRenderer& world) : engine_(engine), world_(world) {}

ScenePictures::~ScenePictures() {
    for (auto& [key, picture] : pictures_) glDeleteTextures(1, &picture.texture);
}

glm::ivec2 ScenePictures::pixelsFor(Vec2 size) {
    // Rounded up to steps of 8, so a rectangle that wobbles by a pixel
    // keeps its picture.
    auto side = [](float v) { return std::clamp((static_cast<int>(v) + 7) / 8 * 8, 8, kLargestSide / kSupersample); };
    return {side(size.x), side(size.y)};
}

std::string ScenePictures::keyOf(const ScenePicture& picture, glm::ivec2 pixels) {
    return picture.key() + '\x1e' + std::to_string(pixels.x) + 'x' + std::to_string(pixels.y);
}

unsigned ScenePictures::textureFor(const ScenePicture& picture, Vec2 size) {
    auto it = pictures_.find(keyOf(picture, pixelsFor(size)));
    if (it == pictures_.end()) return 0;
    it->second.lastUsed = frame_;
    return it->second.texture;
}

Scene* ScenePictures::sceneNamed(const std::string& name) {
    if (auto it = scenes_.find(name); it != scenes_.end()) return it->second.get();
    try {
        return scenes_.emplace(name, engine_.scenes().buildInert(name)).first->second.get();
    } catch (const std::exception& e) {
        engine_.log().write("no picture of scene '" + name + "': " + e.what());
        return nullptr;
    }
}

void ScenePictures::update(glm::ivec2 screen) {
    ++frame_;
    if (engine_.scenes().loadCount() != loadsSeen_) {
        loadsSeen_ = engine_.scenes().loadCount();
        forgetScenesNoLongerPictured();
    }
    const ScenePicture* next = nullptr;
    glm::ivec2 pixels{0};
    std::string key;
    forEachLivePicture(engine_, [&](const ScenePicture& picture) {
        if (next) return;
        const auto rect = UiLayout::screenRect(picture.gameObject(), Vec2(screen));
        if (!rect || rect->size().x < 1 || rect->size().y < 1) return;
        const glm::ivec2 want = pixelsFor(rect->size());
        std::string k = keyOf(picture, want);
        if (pictures_.contains(k) || failed_.contains(k)) return;
        next = &picture;
        pixels = want;
        key = std::move(k);
    });
    if (!next) {
        // Nothing to draw this frame: a step towards the pictures to come.
        if (!toBuild_.empty() && frame_ > kFramesBeforeBuildingAhead) prepareAhead(screen);
        return;
    }
    if (const unsigned texture = draw(*next, pixels)) {
        if (pictures_.size() >= kKeptPictures) forgetOldest();
        pictures_[key] = {texture, frame_, next->scene};
        ++drawn_;
    } else {
        failed_.insert(key);
    }
}

void ScenePictures::prepareAhead(glm::ivec2 screen) {
    // One step a frame: the build a slice at a time, the copy the pictures
    // are drawn from, then the first of its pictures once, at its size on
    // screen though hidden: the software renderer compiles what drawing a
    // picture of that size takes (a first picture costs tens of ms more
    // than the next).
    auto first = toBuild_.begin();
    if (scenes_.contains(*first)) {
        for (const ScenePicture* p : allPictures().all(engine_.scenes()))
            if (p->scene == *first) {
                drawAhead(*p, screen);
                break;
            }
        toBuild_.erase(first);
    } else if (builtAhead_) {
        sceneNamed(*first);
        builtAhead_ = false;
    } else {
        builtAhead_ = engine_.scenes().buildAhead(*first, kBuildSlice);
        // A build that failed (or cannot be made ahead here) is left to the
        // first picture, which reports its error.
        if (!builtAhead_ && !engine_.scenes().buildingAhead()) toBuild_.erase(first);
    }
}

void ScenePictures::drawAhead(const ScenePicture& picture, glm::ivec2 screen) {
    const auto rect = UiLayout::screenRect(picture.gameObject(), Vec2(screen));
    if (!rect || rect->size().x < 1 || rect->size().y < 1) return;
    // Thrown away: a hidden page has not dressed its picture's actor yet
    // (that is done as the page shows), so it would never be asked for.
    if (const unsigned texture = draw(picture, pixelsFor(rect->size()))) glDeleteTextures(1, &texture);
}

void ScenePictures::forgetOldest() {
    auto oldest = std::min_element(pictures_.begin(), pictures_.end(),
                                   [](const auto& a, const auto& b) { return a.second.lastUsed < b.second.lastUsed; });
    glDeleteTextures(1, &oldest->second.texture);
    pictures_.erase(oldest);
}

void ScenePictures::forgetScenesNoLongerPictured() {
    // Switched-off pages count: the copy stays while its menu is loaded.
    std::set<std::string> pictured;
    for (const ScenePicture* p : allPictures().all(engine_.scenes())) pictured.insert(p->scene);
    std::erase_if(pictures_, [&](const auto& entry) {
        if (pictured.contains(entry.second.scene)) return false;
        glDeleteTextures(1, &entry.second.texture);
        return true;
    });
    std::erase_if(scenes_, [&](const auto& entry) { return !pictured.contains(entry.first); });
    toBuild_ = pictured;
    builtAhead_ = false;
}

unsigned ScenePictures::draw(const ScenePicture& picture, glm::ivec2 pixels) {
    Scene* scene = sceneNamed(picture.scene);
    if (!scene) return 0;
    const SceneObject* viewObject = scene->findPath(picture.view);
    if (!viewObject) {
        engine_.log().write("no picture of scene '" + picture.scene + "': it has no object '" + picture.view +
                            "' to look from");
        return 0;
    }
    const glm::ivec2 size = pixels * kSupersample;

    // Drawn large into a scratch buffer, then halved into the picture's own
    // texture: the smoothing is the same as a large texture's, the memory a
    // quarter of it.
    GLuint scratch[2] = {0, 0};  // colour, depth
    GLuint drawFbo = 0;
    glGenRenderbuffers(2, scratch);
    glBindRenderbuffer(GL_RENDERBUFFER, scratch[0]);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, size.x, size.y);
    glBindRenderbuffer(GL_RENDERBUFFER, scratch[1]);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, size.x, size.y);
    glGenFramebuffers(1, &drawFbo);
    glBindFramebuffer(GL_FRAMEBUFFER, drawFbo);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, scratch[0]);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, scratch[1]);
    bool complete = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;

    GLuint texture = 0, pictureFbo = 0;
    glGenTextures(1, &texture);
    glBindTexture(GL_TEXTURE_2D, texture);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, pixels.x, pixels.y, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glGenFramebuffers(1, &pictureFbo);
    glBindFramebuffer(GL_FRAMEBUFFER, pictureFbo);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, texture, 0);
    complete = complete && glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;

    if (complete) {
        glBindFramebuffer(GL_FRAMEBUFFER, drawFbo);
        Staging staged(*scene, picture, engine_);
        CameraView view = viewFrom(*viewObject);
        if (picture.fit) {
            std::vector<const SceneObject*> subjects;
            for (const std::string& path : picture.show) subjects.push_back(scene->findPath(path));
            if (!picture.actor.empty()) subjects.push_back(scene->findPath(picture.actor));
            view = framedOn(view, cornersOfShapes(subjects), static_cast<float>(size.x) / static_cast<float>(size.y));
        }
        glClearColor(view.clearColor.r, view.clearColor.g, view.clearColor.b, 1);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        world_.drawInert(engine_, *scene, view, size);
        glBindFramebuffer(GL_READ_FRAMEBUFFER, drawFbo);
        glBindFramebuffer(GL_DRAW_FRAMEBUFFER, pictureFbo);
        glBlitFramebuffer(0, 0, size.x, size.y, 0, 0, pixels.x, pixels.y, GL_COLOR_BUFFER_BIT, GL_LINEAR);
    }
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glDeleteFramebuffers(1, &drawFbo);
    glDeleteFramebuffers(1, &pictureFbo);
    glDeleteRenderbuffers(2, scratch);
    if (!complete) {
        glDeleteTextures(1, &texture);
        engine_.log().write("no picture of scene '" + picture.scene + "': the GL driver refused the picture's buffer");
        return 0;
    }
    return texture;
}

}  // namespace zuvy::frontend
