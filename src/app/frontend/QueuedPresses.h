#pragma once

#include <string>
#include <vector>

namespace zuvy {
class Engine;
}

namespace zuvy::frontend {

class SessionRecorder;

// Buttons named on the command line (`--press Canvas/MainMenu/ShopButton`),
// pressed one a frame and in order, each as soon as it is shown and can be
// pressed, through the UI's one press path as a player's click: a way to
// open a menu page for a screenshot.
class QueuedPresses {
public:
    // Paths of names from a scene root, with or without a leading '@'.
    explicit QueuedPresses(std::vector<std::string> paths);

    // Call once a frame, before the frame runs; a recording gets each press.
    void step(Engine& engine, SessionRecorder* recorder);
    bool done() const { return next_ >= paths_.size(); }
    // The button still waited for ("" when done).
    const std::string& waitingFor() const;

private:
    std::vector<std::string> paths_;
    std::size_t next_ = 0;
};

}  // namespace zuvy::frontend
