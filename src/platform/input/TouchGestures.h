#pragma once

#include <memory>
#include <vector>

#include "platform/core/Math.h"
#include "platform/engine/EngineSystem.h"

namespace zuvy {

class Engine;

// Fingers on the game world (the front end keeps those on the UI and on the
// on-screen stick for itself) turned into the pointer buttons the camera
// reads, so a touch screen turns and pans it as a mouse does:
//
//   - two fingers dragging together hold the secondary button, and their
//     shared movement is "Mouse X"/"Mouse Y": a right-button drag;
//   - three fingers hold the middle button and move the pointer: a
//     middle-button drag, which pans.
//
// Only the fingers' shared movement (the mean of what each moved) counts,
// so pinching or twisting moves nothing. Two fingers hold no button until
// they have moved a little together (looked at before each frame): fingers
// seldom land at once, and a pan's third finger must not be beaten by a
// turn. A gesture keeps its kind
// until a finger lifts: lifting one of three ends the pan, and the two left
// start nothing new until one more lifts, since a turn's press would bring
// the panned camera straight back.
class TouchGestures : public Service, public EngineSystem {
public:
    enum class Gesture { None, Undecided, Turn, Pan, Spent };
    // Fingers beyond this many are not followed.
    static constexpr int kMaxFingers = 10;

    explicit TouchGestures(Engine& engine) : engine_(engine) {}

    // Screen pixels from the bottom left. False for an id that is already
    // down (or one finger too many), or, on a move or lift, one that is not.
    bool fingerDown(long long id, const Vec2& at);
    bool fingerMoved(long long id, const Vec2& at);
    bool fingerUp(long long id);
    // Every finger lifted, as far as the gestures are concerned.
    void releaseAll();

    Gesture gesture() const { return gesture_; }
    int fingers() const { return static_cast<int>(fingers_.size()); }
    bool isDown(long long id) const;
    // While a gesture holds a button the pointer's position is the
    // gesture's, so the first finger must not move it then.
    bool holdsPointer() const { return gesture_ == Gesture::Turn || gesture_ == Gesture::Pan; }
    // How far two fingers move together before they turn, on that screen.
    static float slop(const Vec2& screen);

    // Two undecided fingers that have moved far enough together start a turn.
    void beginFrame() override;
    void restart() override;

private:
    struct Finger {
        long long id;
        Vec2 at;
    };
    std::vector<Finger>::iterator find(long long id);
    void begin(Gesture gesture);
    void end(Gesture next);

    Engine& engine_;
    std::vector<Finger> fingers_;
    Gesture gesture_ = Gesture::None;
    Vec2 pointer_{0, 0};   // where the gesture's pointer is
    Vec2 together_{0, 0};  // the shared movement while undecided
};

template <>
struct DefaultService<TouchGestures> {
    static std::unique_ptr<TouchGestures> create(Engine& engine);
};

}  // namespace zuvy
