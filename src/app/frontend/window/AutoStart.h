#pragma once

namespace zuvy {
class Engine;
}

namespace zuvy::frontend {

// Presses a level's Start and then its Skip through the UI's one press
// path, as a player would, as soon as each is shown: for window runs that
// should open on play, such as a screenshot of a level. Both level scenes
// name the two operations the same, so it serves stories and challenges.
class AutoStart {
public:
    // Call once a frame, before the frame runs.
    void step(Engine& engine);
    bool done() const { return stage_ == Stage::Done; }

private:
    enum class Stage { Start, Skip, Done };
    Stage stage_ = Stage::Start;
};

}  // namespace zuvy::frontend
