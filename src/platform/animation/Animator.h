#pragma once

#include <cstdint>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "platform/animation/AnimatorController.h"
#include "platform/core/Component.h"
#include "platform/reflect/Value.h"

namespace zuvy {

// Plays a controller (assets/animators/<controller>.yaml) on its object:
// named parameters drive transitions between states, and clip events call
// operations of the object's components. It advances with the frame's game
// time, so a time scale of 0 holds it. Parameters the controller does not
// declare can still be set and read; they drive nothing. State and
// parameters are kept while the object is inactive.
class Animator : public Component {
public:
    std::string controller;

    void setBool(std::string_view name, bool value);
    bool getBool(std::string_view name) const;
    void setFloat(std::string_view name, float value);
    float getFloat(std::string_view name) const;
    void setInteger(std::string_view name, int value) { setFloat(name, static_cast<float>(value)); }
    // A trigger stays set until a transition that tests it is taken (which
    // consumes it) or it is reset.
    void setTrigger(std::string_view name);
    void resetTrigger(std::string_view name);
    bool isTriggerSet(std::string_view name) const;
    // How often the trigger was set since this animator was created or trigger
    // counts were last cleared (here or through the animator system).
    int triggerCount(std::string_view name) const;
    void clearTriggerCounts();
    // A bool or number parameter as a Value (a trigger reads as whether it is
    // set); none for a name never declared nor set.
    Value parameter(std::string_view name) const;

    // What the front end poses the character with. The state name is empty
    // without a usable controller.
    const std::string& currentState() const;
    float stateTime() const { return time_; }
    // 0 to 1 through the clip (through the current cycle of a looping one).
    float normalizedTime() const;
    const AnimatorController* controllerData() const { return controller_.get(); }

    // Moves on by `dt` seconds of game time: at most one transition, then the
    // clip's time, firing the events it passes in order. The animator system
    // calls it every frame for live animators.
    void advance(float dt);

    void onEnable() override;
    void onDisable() override;

private:
    using Kind = AnimatorController::ParameterKind;
    struct Param {
        std::string name;
        Kind kind = Kind::Bool;
        bool flag = false;  // a bool's value, or whether a trigger is set
        float number = 0;
        int fired = 0;
    };

    Param* find(std::string_view name);
    const Param* find(std::string_view name) const;
    // The parameter to write as `kind`, created when undeclared; nullptr when
    // the controller declares it as another kind.
    Param* writable(std::string_view name, Kind kind);
    void bindController();
    void enter(int state);
    bool takeTransition();
    bool conditionHolds(const AnimatorController::Condition& c) const;
    // False once an event made further events of this advance pointless.
    bool fireEvents(const std::shared_ptr<const AnimatorController>& held, float from, float to, bool inclusive);
    void callEvent(const AnimatorController::Event& event);
    // Trigger counts cleared through the system since this animator last looked are zeroed.
    void syncCounts();
    void logOnce(const std::string& key, const std::string& line);

    std::shared_ptr<const AnimatorController> controller_;
    std::string boundName_;
    bool bound_ = false;
    // Declared parameters first, at their controller indexes; then the others.
    std::vector<Param> params_;
    int state_ = -1;
    float time_ = 0;
    bool fresh_ = false;     // just entered: events at time 0 are still due
    bool clipDone_ = false;  // played to the end (a loop: one whole cycle)
    std::uint64_t countEpoch_ = 0;
    std::set<std::string> logged_;
};

}  // namespace zuvy
