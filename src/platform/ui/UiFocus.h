#pragma once

#include <memory>
#include <vector>

#include "platform/core/Handle.h"
#include "platform/core/Math.h"
#include "platform/engine/EngineSystem.h"
#include "platform/input/KeyMap.h"
#include "platform/ui/ScreenRect.h"

namespace zuvy {

class Button;
class Engine;
class Slider;
class SceneObject;

// The control the keyboard or a controller works on, shown by a ring
// around it. Focus moves between the controls a pointer could reach now
// (shown, enabled, interactable buttons and sliders not covered by a panel
// above them), so a menu is driven the same way by a mouse and a pad: the
// direction keys move to the nearest control that way, Tab steps in reading
// order, Confirm presses, Back presses the screen's back, close or resume
// button. The ring shows from the first such key until the pointer is used.
class UiFocus : public Service, public EngineSystem {
public:
    explicit UiFocus(Engine& engine) : engine_(engine) {}

    // What a command did that a recording writes down.
    struct Done {
        Button* pressed = nullptr;
        Slider* moved = nullptr;
        bool advertClosed = false;
    };
    // Carries out a command at the UI. Direction commands move the focus
    // only while nothing on screen is steered with them.
    Done perform(Command command);
    // The pointer was used: the ring hides until the next key.
    void pointerUsed() { ringShown_ = false; }

    // Hidden while something is steered: the keys are the player's then.
    bool ringShown() const { return ringShown_ && focused() != nullptr && !steering(); }
    // The focused control's object while it can still be reached.
    SceneObject* focused() const;
    void focus(SceneObject& control);

    // A control that can take the focus now, in reading order, with where it sits.
    struct Control {
        SceneObject* object = nullptr;
        ScreenRect rect;
    };
    std::vector<Control> controls() const;

    // A focused control that went away (hidden, covered) hands the focus on
    // to the first control of what is shown now.
    void afterFrame() override;
    void restart() override;

private:
    Vec2 screen() const;
    bool steering() const;
    void moveToward(Vec2 direction, const std::vector<Control>& all);
    void step(int by, const std::vector<Control>& all);
    Button* pressNamed(std::initializer_list<const char*> words);
    const Control* preferred(const std::vector<Control>& all) const;
    const Control* panelChoice(const std::vector<Control>& all) const;

    Engine& engine_;
    Handle<SceneObject> focused_;
    // The shown panel's first choice at the last frame.
    Handle<SceneObject> lastFirstChoice_;
    bool ringShown_ = false;
};

template <>
struct DefaultService<UiFocus> {
    static std::unique_ptr<UiFocus> create(Engine& engine);
};

}  // namespace zuvy
