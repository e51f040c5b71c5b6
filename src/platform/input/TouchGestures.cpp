/*
 * Turns touches by several fingers into a held pointer button: secondary for Turn, middle for Pan.
 * Two fingers start as Undecided, and beginFrame makes that a Turn once their mean has slid far
 * enough; a third finger makes it a Pan at once. fingerMoved carries the mean along, and fingerUp
 * ends the gesture when too few fingers remain.
 */
#include "platform/input/TouchGestures.h"

#include <algorithm>

#include "platform/engine/Engine.h"
#include "platform/input/Input.h"
#include "platform/render/Screen.h"

namespace zuvy {

namespace {
constexpr int kSecondary = 1;
constexpr int kMiddle = 2;
constexpr int kTurnFingers = 2;
constexpr int kPanFingers = 3;

// Gives -1 for gestures that hold no button, which begin and end check before releasing.
int buttonOf(TouchGestures::Gesture g) {
    if (g == TouchGestures::Gesture::Turn) return kSecondary;
    if (g == TouchGestures::Gesture::Pan) return kMiddle;
    return -1;
}
}  // namespace

// A short side of 1080 gives 27 pixels; below 240 the floor of 6 applies.
float TouchGestures::slop(const Vec2& screen) {
    // A fortieth of the short side: a finger's wobble on a phone, a small
    // but deliberate slide on a tablet.
    return std::max(6.0f, std::min(screen.x, screen.y) / 40.0f);
}

std::vector<TouchGestures::Finger>::iterator TouchGestures::find(long long id) {
    return std::find_if(fingers_.begin(), fingers_.end(), [&](const Finger& f) { return f.id == id; });
}

bool TouchGestures::isDown(long long id) const {
    return std::any_of(fingers_.begin(), fingers_.end(), [&](const Finger& f) { return f.id == id; });
}

void TouchGestures::begin(Gesture gesture) {
    Input& input = engine_.service<Input>();
    // When a Turn becomes a Pan, the secondary button is let go before the middle one goes down,
    // so touch never holds both.
    if (const int held = buttonOf(gesture_); held >= 0) input.setPointerButton(held, false, Input::Holder::Touch);
    gesture_ = gesture;
    input.setPointerPosition(pointer_);
    input.setPointerButton(buttonOf(gesture), true, Input::Holder::Touch);
}

void TouchGestures::end(Gesture next) {
    if (const int held = buttonOf(gesture_); held >= 0)
        engine_.service<Input>().setPointerButton(held, false, Input::Holder::Touch);
    gesture_ = next;
}

bool TouchGestures::fingerDown(long long id, const Vec2& at) {
    if (isDown(id) || fingers() >= kMaxFingers) return false;
    fingers_.push_back({id, at});
    if (gesture_ == Gesture::None && fingers() == kTurnFingers) {
        gesture_ = Gesture::Undecided;
        pointer_ = Vec2(0, 0);
        // Fingers at x 100 and 200 put the pointer at 150.
        for (const Finger& f : fingers_) pointer_ += f.at / static_cast<float>(fingers());
        together_ = Vec2(0, 0);
    } else if ((gesture_ == Gesture::Undecided || gesture_ == Gesture::Turn) && fingers() >= kPanFingers) {
        // The pointer keeps its place instead of jumping to the mean of three fingers.
        begin(Gesture::Pan);
    }
    return true;
}

bool TouchGestures::fingerMoved(long long id, const Vec2& at) {
    const auto finger = find(id);
    if (finger == fingers_.end()) return false;
    // Each finger's share of the movement: the fingers' mean moves by it.
    const Vec2 shared = (at - finger->at) / static_cast<float>(fingers());
    finger->at = at;
    switch (gesture_) {
        case Gesture::Undecided:
            pointer_ += shared;
            // Only gathered, not sent to Input, until the gesture is decided. In a pinch, shares
            // of +10 and -10 cancel out.
            together_ += shared;
            break;
        case Gesture::Turn:
            pointer_ += shared;
            engine_.service<Input>().setPointerPosition(pointer_);
            // One of two fingers moving 20 pixels shares 10, which turns by 1 axis unit.
            engine_.service<Input>().addPointerMotion(shared * Input::kAxisPerPixel);
            break;
        case Gesture::Pan:
            pointer_ += shared;
            engine_.service<Input>().setPointerPosition(pointer_);
            break;
        default: break;
    }
    return true;
}

bool TouchGestures::fingerUp(long long id) {
    const auto finger = find(id);
    if (finger == fingers_.end()) return false;
    fingers_.erase(finger);
    const int left = fingers();
    switch (gesture_) {
        case Gesture::Undecided:
        case Gesture::Turn:
            if (left < kTurnFingers) end(Gesture::None);
            break;
        case Gesture::Pan:
            // Two fingers left over from a pan become Spent, so they do not start turning the
            // moment the third lifts.
            if (left < kPanFingers) end(left >= kTurnFingers ? Gesture::Spent : Gesture::None);
            break;
        case Gesture::Spent:
            // Fingers added while Spent start nothing; a new gesture needs the count to fall below
            // two first.
            if (left < kTurnFingers) gesture_ = Gesture::None;
            break;
        case Gesture::None: break;
    }
    return true;
}

void TouchGestures::beginFrame() {
    // Decided on all that the fingers did since the last frame: each finger
    // reports its own moves, so halfway through a pinch's reports the
    // fingers seem to move together.
    if (gesture_ == Gesture::Undecided && glm::length(together_) > slop(engine_.service<Screen>().size()))
        begin(Gesture::Turn);
}

void TouchGestures::releaseAll() {
    end(Gesture::None);
    fingers_.clear();
}

// Resets this object's own state and, unlike releaseAll, sends no button release to Input.
void TouchGestures::restart() {
    fingers_.clear();
    gesture_ = Gesture::None;
    pointer_ = together_ = Vec2(0, 0);
}

std::unique_ptr<TouchGestures> DefaultService<TouchGestures>::create(Engine& engine) {
    return std::make_unique<TouchGestures>(engine);
}

}  // namespace zuvy
