#pragma once

#include <cstdint>
#include <memory>
#include <set>
#include <string>
#include <unordered_map>

#include "platform/core/Math.h"

namespace zuvy {
class Engine;
class Scene;
class ScenePicture;
}  // namespace zuvy

namespace zuvy::frontend {

class WorldRenderer;

// The pictures of other scenes that UI images ask for (ScenePicture): each
// is drawn once by the world renderer into a texture of its own, from a
// copy of the pictured scene that is built once and never run, and kept
// while it is asked for. Drawing is spread out: at most one new picture a
// frame, and only for pictures on screen. Once a scene change leaves no
// picture of a scene in what is loaded (the menu gave way to a level), its
// copy and its pictures are let go: a copy of the story scene is as big as
// the story scene being played. While none is wanted on screen, a
// pictured scene's build, its copy and a first picture (thrown away) are
// made ahead, a step a frame.
class ScenePictures {
public:
    ScenePictures(Engine& engine, WorldRenderer& world);
    ~ScenePictures();
    ScenePictures(const ScenePictures&) = delete;
    ScenePictures& operator=(const ScenePictures&) = delete;

    // Draws the next missing picture of those shown on a screen of that
    // size. Call outside the frame's own drawing: it leaves the screen's
    // framebuffer bound and its viewport unset.
    void update(glm::ivec2 screen);
    // The texture for the picture at that size on screen, or 0 while it is
    // not drawn yet (or cannot be).
    unsigned textureFor(const ScenePicture& picture, Vec2 size);
    // How many pictures have been drawn so far.
    int drawnCount() const { return drawn_; }
    // Whether a pictured scene's build, copy or first picture is still to
    // be made ahead.
    bool preparing() const { return !toBuild_.empty(); }
    // Copies of pictured scenes and pictures held right now.
    std::size_t keptScenes() const { return scenes_.size(); }
    std::size_t keptPictures() const { return pictures_.size(); }

    // Pictures are drawn at this many pixels per screen pixel and smoothed
    // down when shown, which keeps their edges from stair-stepping.
    static constexpr int kSupersample = 2;

private:
    struct Picture {
        unsigned texture = 0;
        std::uint64_t lastUsed = 0;
        std::string scene;
    };
    static std::string keyOf(const ScenePicture& picture, glm::ivec2 pixels);
    static glm::ivec2 pixelsFor(Vec2 size);
    Scene* sceneNamed(const std::string& name);
    unsigned draw(const ScenePicture& picture, glm::ivec2 pixels);
    void prepareAhead(glm::ivec2 screen);
    void drawAhead(const ScenePicture& picture, glm::ivec2 screen);
    void forgetOldest();
    void forgetScenesNoLongerPictured();

    Engine& engine_;
    WorldRenderer& world_;
    std::unordered_map<std::string, std::shared_ptr<Scene>> scenes_;
    std::unordered_map<std::string, Picture> pictures_;
    std::set<std::string> failed_;
    std::set<std::string> toBuild_;  // pictured scenes whose copy is not made yet
    bool builtAhead_ = false;        // the first of them is built: its copy next
    std::uint64_t frame_ = 0;
    std::uint64_t loadsSeen_ = 0;
    int drawn_ = 0;
};

}  // namespace zuvy::frontend
