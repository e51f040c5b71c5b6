/*
 * Runs a controller's state machine for one object. Callers write named parameters; advance() then
 * tries the transitions, moves the clip time and calls the events it passes on the object's
 * components. Binding a controller puts its declared parameters first in params_, so conditions
 * can reach them by index. Events run component code that may disable or rebind this animator, so
 * advance() holds its own pointer to the controller and stops when things have changed under it.
 * Trigger counts belong to an epoch of the animator system and lapse when that epoch changes.
 */
#include "platform/animation/Animator.h"

#include <algorithm>
#include <cmath>

#include "platform/animation/AnimatorSystem.h"
#include "platform/core/Lifecycle.h"
#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"
#include "platform/engine/Engine.h"
#include "platform/reflect/ClassBuilder.h"

namespace zuvy {

namespace {

// Past this many whole cycles in one frame (a stall, a tiny clip) the
// remaining cycles are skipped without their events.
constexpr int kMaxCyclesPerAdvance = 64;

const char* kindName(AnimatorController::ParameterKind kind) {
    switch (kind) {
        case AnimatorController::ParameterKind::Bool: return "a bool";
        case AnimatorController::ParameterKind::Number: return "a number";
        case AnimatorController::ParameterKind::Trigger: return "a trigger";
    }
    return "?";
}

// Without an engine or an animator system the epoch is 0, the value countEpoch_ starts with, so
// triggers are still counted there.
std::uint64_t systemCountEpoch() {
    if (!Engine::exists()) return 0;
    const auto* system = Engine::current().findService<AnimatorSystem>();
    return system ? system->countEpoch() : 0;
}

}  // namespace

Animator::Param* Animator::find(std::string_view name) {
    for (Param& p : params_)
        if (p.name == name) return &p;
    return nullptr;
}

const Animator::Param* Animator::find(std::string_view name) const {
    for (const Param& p : params_)
        if (p.name == name) return &p;
    return nullptr;
}

// The returned pointer leads into params_ and lasts only until the next parameter is added or a
// controller is bound; the setters use it at once.
Animator::Param* Animator::writable(std::string_view name, Kind kind) {
    Param* p = find(name);
    if (!p) {
        params_.push_back(Param{std::string(name), kind});
        return &params_.back();
    }
    if (p->kind == kind) return p;
    const bool declared = controller_ && controller_->parameterIndex(name) >= 0;
    // The old flag and number are dropped but the count survives: setTrigger, setBool, then
    // setTrigger again on one undeclared name gives a triggerCount of 2.
    if (!declared) {
        // Undeclared parameters drive nothing; the latest use decides their kind.
        *p = Param{std::string(name), kind, false, 0, p->fired};
        return p;
    }
    // The key holds only the parameter name, so a later misuse of the same name as yet another
    // kind stays silent.
    logOnce("kind:" + std::string(name), "Animator on '" + gameObject().name() + "': '" + std::string(name) + "' is " +
                                             kindName(p->kind) + " parameter of controller '" + controller_->name +
                                             "', not " + kindName(kind));
    return nullptr;
}

void Animator::setBool(std::string_view name, bool value) {
    if (Param* p = writable(name, Kind::Bool)) p->flag = value;
}

bool Animator::getBool(std::string_view name) const {
    const Param* p = find(name);
    // A set trigger also reads as true here; a number reads as false, whatever its value.
    return p && p->kind != Kind::Number && p->flag;
}

void Animator::setFloat(std::string_view name, float value) {
    if (Param* p = writable(name, Kind::Number)) p->number = value;
}

float Animator::getFloat(std::string_view name) const {
    const Param* p = find(name);
    return p && p->kind == Kind::Number ? p->number : 0.0f;
}

void Animator::setTrigger(std::string_view name) {
    // Must come before the increment. With 3 firings counted, a clear through the system and one
    // more set, the count has to be 1, not 4.
    syncCounts();
    if (Param* p = writable(name, Kind::Trigger)) {
        p->flag = true;
        ++p->fired;
    }
}

void Animator::resetTrigger(std::string_view name) {
    // An unknown name is added as an unset trigger. The count of past firings is not touched.
    if (Param* p = writable(name, Kind::Trigger)) p->flag = false;
}

bool Animator::isTriggerSet(std::string_view name) const {
    const Param* p = find(name);
    return p && p->kind == Kind::Trigger && p->flag;
}

int Animator::triggerCount(std::string_view name) const {
    // Being const, this cannot zero outdated counts as syncCounts() does, so it reports 0 for them
    // instead.
    if (countEpoch_ != systemCountEpoch()) return 0;
    const Param* p = find(name);
    return p && p->kind == Kind::Trigger ? p->fired : 0;
}

void Animator::clearTriggerCounts() {
    for (Param& p : params_) p.fired = 0;
}

void Animator::syncCounts() {
    const std::uint64_t epoch = systemCountEpoch();
    if (epoch == countEpoch_) return;
    clearTriggerCounts();
    countEpoch_ = epoch;
}

Value Animator::parameter(std::string_view name) const {
    const Param* p = find(name);
    if (!p) return {};
    return p->kind == Kind::Number ? Value(p->number) : Value(p->flag);
}

const std::string& Animator::currentState() const {
    // The function returns a reference, so the empty result needs storage that outlives the call.
    static const std::string none;
    return controller_ && state_ >= 0 ? controller_->states[state_].name : none;
}

float Animator::normalizedTime() const {
    if (!controller_ || state_ < 0) return 0;
    const float length = controller_->states[state_].length;
    // A clip of length 0 cannot be divided by; it jumps from 0 to 1 once an advance has finished
    // it.
    if (length <= 0) return clipDone_ ? 1.0f : 0.0f;
    return std::clamp(time_ / length, 0.0f, 1.0f);
}

void Animator::onEnable() {
    engine().service<AnimatorSystem>().add(*this);
    bindController();
}

void Animator::onDisable() {
    if (auto* system = engine().findService<AnimatorSystem>()) system->remove(*this);
}

void Animator::bindController() {
    // An unchanged name returns early, which is how state, clip time and parameters survive a
    // disable and enable. A lookup that gave no controller also stands until the name changes, so
    // it is not repeated every frame. bound_ is needed because boundName_ starts empty and would
    // match an empty controller name.
    if (bound_ && boundName_ == controller) return;
    bound_ = true;
    boundName_ = controller;
    controller_ = engine().service<AnimatorSystem>().controller(controller);

    // Values set before the controller arrived are kept where the kinds agree.
    std::vector<Param> next;
    if (controller_) {
        // Declaration order matters: conditionHolds() uses a condition's parameter index directly
        // on params_. A number set to 2.5 beforehand stays 2.5 if declared as a number; if
        // declared as a bool it takes the declared default, and only its firing count carries
        // over.
        for (const auto& declared : controller_->parameters) {
            Param p{declared.name, declared.kind, declared.boolDefault, declared.numberDefault, 0};
            if (const Param* old = find(declared.name)) {
                p.fired = old->fired;
                if (old->kind == declared.kind) p.flag = old->flag, p.number = old->number;
            }
            next.push_back(std::move(p));
        }
    }
    // Without a controller all parameters stay. With one, those it does not declare go behind the
    // declared ones, including any left from a previous controller.
    for (Param& old : params_)
        if (!controller_ || controller_->parameterIndex(old.name) < 0) next.push_back(std::move(old));
    params_ = std::move(next);

    state_ = -1;
    time_ = 0;
    if (controller_) enter(controller_->startState);
}

// fresh_ makes events at time 0 due in the next advance, and clearing clipDone_ makes atEnd
// transitions wait for the new clip.
void Animator::enter(int state) {
    state_ = state;
    time_ = 0;
    fresh_ = true;
    clipDone_ = false;
}

bool Animator::conditionHolds(const AnimatorController::Condition& c) const {
    using Test = AnimatorController::Condition::Test;
    const Param& p = params_[c.parameter];
    switch (c.test) {
        case Test::IsTrue:
        case Test::TriggerSet: return p.flag;
        case Test::IsFalse: return !p.flag;
        case Test::Greater: return p.number > c.threshold;
        case Test::Less: return p.number < c.threshold;
    }
    return false;
}

bool Animator::takeTransition() {
    // "Any state" transitions come first: they are the interruptions (a hit,
    // a scare) that must win over a state's own way out.
    for (const bool fromAny : {true, false}) {
        // Within each pass the first transition in file order that can go wins.
        for (const auto& t : controller_->transitions) {
            if (fromAny ? t.from != -1 : t.from != state_) continue;
            // Re-entering the current state only makes sense as a fresh
            // trigger's replay; otherwise a held bool would restart it forever.
            if (fromAny && t.to == state_ && !t.hasTrigger()) continue;
            if (t.atEnd && !clipDone_) continue;
            if (!std::all_of(t.conditions.begin(), t.conditions.end(),
                             [&](const auto& c) { return conditionHolds(c); }))
                continue;
            // Triggers are consumed only once every condition holds, so one whose transition was
            // blocked by another condition stays set for a later frame.
            for (const auto& c : t.conditions)
                if (c.test == AnimatorController::Condition::Test::TriggerSet) params_[c.parameter].flag = false;
            enter(t.to);
            return true;
        }
    }
    return false;
}

void Animator::advance(float dt) {
    // Without time no transition is tried either, so parameters changed during a pause take effect
    // when time runs again.
    if (dt <= 0) return;
    if (!bound_ || boundName_ != controller) bindController();
    // An event may rebind the animator and release controller_; this copy keeps the state and
    // event list in use below alive.
    const std::shared_ptr<const AnimatorController> held = controller_;
    if (!held || state_ < 0) return;
    // Runs before the state is looked up, so a newly entered state receives the whole of dt.
    takeTransition();

    const AnimatorController::State& state = held->states[state_];
    bool inclusive = fresh_;
    // Cleared before any event runs, because an event that rebinds the animator sets it again for
    // the new state, and that must last until the next advance.
    fresh_ = false;
    if (!state.loop) {
        if (clipDone_) return;
        const float from = time_;
        time_ = std::min(from + dt, state.length);
        // Set before the events fire, so an event already sees the clip as finished. For a clip of
        // length 1 at 0.95, a dt of 0.1 stops at 1; an atEnd transition can go from the next
        // advance.
        if (time_ >= state.length) clipDone_ = true;
        fireEvents(held, from, time_, inclusive);
        return;
    }

    float from = time_;
    float left = dt;
    // Each pass plays up to the clip's end and wraps. With length 1, time 0.75 and dt 1.5, the
    // passes use 0.25, then 1, and the last stops at 0.25, firing the events of all three
    // stretches.
    for (int cycle = 0;; ++cycle) {
        const float room = state.length - from;
        // When left equals room the clip wraps to 0, and the next pass fires the events at time 0
        // right away; the next advance then starts after them.
        if (left < room) {
            time_ = from + left;
            fireEvents(held, from, time_, inclusive);
            return;
        }
        if (cycle == kMaxCyclesPerAdvance) {
            // from is 0 by now, so the remainder is the final clip time.
            time_ = std::fmod(left, state.length);
            return;
        }
        time_ = state.length;
        // On false nothing more may be written: the time and flags may already belong to a newly
        // entered state.
        if (!fireEvents(held, from, state.length, inclusive)) return;
        clipDone_ = true;
        time_ = 0;
        left -= room;
        from = 0;
        inclusive = true;
    }
}

bool Animator::fireEvents(const std::shared_ptr<const AnimatorController>& held, float from, float to, bool inclusive) {
    const int state = state_;
    // Fires events after from and up to and including to, plus those at from when inclusive. An
    // event at 0.5 thus fires in the step from 0.4 to 0.5 and not again in the step from 0.5 to
    // 0.6. The early break relies on the events being sorted by time.
    for (const auto& e : held->states[state].events) {
        if (e.time > to) break;
        if (e.time < from || (e.time == from && !inclusive)) continue;
        callEvent(e);
        // An event that switched the animator off or swapped its controller
        // ends this advance.
        if (!isLive() || controller_ != held || state_ != state) return false;
    }
    return true;
}

void Animator::callEvent(const AnimatorController::Event& event) {
    SceneObject& object = gameObject();
    // Targets are gathered before any call because an operation may add or remove components
    // during the loop; the handles let those gone by then be skipped.
    std::vector<Handle<Component>> targets;
    for (const auto& c : object.components())
        if (c->classInfo().findOperation(event.operation)) targets.emplace_back(c.get());
    if (targets.empty()) {
        logOnce("op:" + event.operation, "Animator on '" + object.name() + "': no component has the operation '" +
                                             event.operation + "' that a clip event of '" + currentState() + "' calls");
        return;
    }
    Lifecycle& lifecycle = engine().lifecycle();
    for (const auto& target : targets) {
        Component* c = target.get();
        if (!c) continue;
        const OperationInfo* op = c->classInfo().findOperation(event.operation);
        std::vector<Value> args;
        // An event written without an argument passes 0 to an operation that takes an int.
        if (op->params.size() == 1 && op->params[0]->kind == TypeKind::Int) {
            args.emplace_back(event.argument);
        } else if (!op->params.empty()) {
            logOnce("args:" + c->className() + "." + event.operation,
                    "Animator on '" + object.name() + "': " + c->className() + "." + event.operation +
                        " takes arguments that a clip event cannot pass (none or one int)");
            // Only this component is skipped; others with a fitting operation of that name are
            // still called.
            continue;
        }
        lifecycle.guarded(*c, event.operation.c_str(), [&] { op->invoke(c, args); });
    }
}

void Animator::logOnce(const std::string& key, const std::string& line) {
    // Keys are kept for the animator's lifetime, across controller changes, so each problem is
    // logged once per animator and not every frame.
    if (logged_.insert(key).second) engine().log().write(line);
}

ZUVY_REGISTER(Animator) {
    cls.base<Component>()
        .field("controller", &Animator::controller)
        .op("SetBool", &Animator::setBool)
        .op("GetBool", &Animator::getBool)
        .op("SetFloat", &Animator::setFloat)
        .op("GetFloat", &Animator::getFloat)
        .op("SetInteger", &Animator::setInteger)
        .op("SetTrigger", &Animator::setTrigger)
        .op("ResetTrigger", &Animator::resetTrigger);
}

}  // namespace zuvy
