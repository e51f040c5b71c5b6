/*
 * Reads a controller's YAML file into an AnimatorController and rejects what the animator could
 * not run. Parameters come first, then states, then the start state and the transitions, because
 * the later parts name earlier ones and are stored as indexes into them. The checks here throw a
 * SceneError with the file and a line, so a caller gets a complete controller or none. The
 * animator uses those indexes, and the order of the events, without checking them again.
 */
#include "platform/animation/AnimatorControllerLoader.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <sstream>
#include <vector>

#include <yaml-cpp/yaml.h>

#include "platform/scene/SceneError.h"
#include "platform/scene/YamlFile.h"

namespace zuvy {

namespace {

using Kind = AnimatorController::ParameterKind;
using Test = AnimatorController::Condition::Test;

// Turns YAML nodes into typed values and keeps the file name for errors. The try functions return
// nothing on a mismatch, so a caller can test for another type; the others throw, using `what` as
// the subject of the message.
class Reader {
public:
    explicit Reader(std::string file) : file_(std::move(file)) {}

    [[noreturn]] void fail(const YAML::Node& at, const std::string& sentence) const {
        // yaml-cpp counts lines from 0, people from 1.
        throw SceneError(file_, at.Mark().line + 1, sentence);
    }

    std::string text(const YAML::Node& node, const std::string& what) const {
        // A key with nothing after it is a null node, not a scalar, and fails here too.
        if (!node.IsScalar() || node.Scalar().empty()) fail(node, what + " must be a name");
        return node.Scalar();
    }

    static std::optional<float> tryNumber(const std::string& text) {
        std::istringstream in(text);
        float value = 0;
        in >> value;
        // Reaching the end of the text proves that all of it was a number: '1.5' passes, while
        // '1.5s' stops at the 's' and is refused.
        if (in.fail() || !in.eof() || !std::isfinite(value)) return std::nullopt;
        return value;
    }
    static std::optional<float> tryNumber(const YAML::Node& node) {
        if (!node.IsScalar()) return std::nullopt;
        return tryNumber(node.Scalar());
    }

    float number(const YAML::Node& node, const std::string& what) const {
        auto value = tryNumber(node);
        if (!value) fail(node, what + " must be a number, got '" + scalarOf(node) + "'");
        return *value;
    }

    int integer(const YAML::Node& node, const std::string& what) const {
        auto value = tryNumber(node);
        // '3.0' passes as 3 and '2.5' does not. The size limit keeps the value within a 32-bit
        // int, since converting a float outside the range of int is undefined.
        if (!value || *value != std::floor(*value) || std::abs(*value) > 2e9f)
            fail(node, what + " must be a whole number, got '" + scalarOf(node) + "'");
        return static_cast<int>(*value);
    }

    static std::optional<bool> tryBoolean(const YAML::Node& node) {
        if (!node.IsScalar()) return std::nullopt;
        // Only these exact spellings count; 'True' or 'yes' is not a boolean here.
        if (node.Scalar() == "true") return true;
        if (node.Scalar() == "false") return false;
        return std::nullopt;
    }

    bool boolean(const YAML::Node& node, const std::string& what) const {
        auto value = tryBoolean(node);
        if (!value) fail(node, what + " must be true or false, got '" + scalarOf(node) + "'");
        return *value;
    }

    // Every key of `map` must be one of `allowed`.
    void onlyKeys(const YAML::Node& map, const std::string& what, std::initializer_list<const char*> allowed) const {
        // A misspelt optional key would otherwise be ignored: with 'lop' for 'loop' the clip would
        // quietly play just once.
        for (const auto& kv : map) {
            const std::string key = kv.first.Scalar();
            if (std::none_of(allowed.begin(), allowed.end(), [&](const char* a) { return key == a; })) {
                std::string list;
                for (const char* a : allowed) list += (list.empty() ? "" : ", ") + std::string(a);
                fail(kv.first, what + " has no key '" + key + "' (it takes " + list + ")");
            }
        }
    }

    static std::string scalarOf(const YAML::Node& node) { return node.IsScalar() ? node.Scalar() : "a list or map"; }

private:
    std::string file_;
};

void readParameters(const Reader& r, const YAML::Node& node, AnimatorController& c) {
    if (!node.IsMap()) r.fail(node, "'parameters' must map each parameter name to its default");
    for (const auto& kv : node) {
        AnimatorController::Parameter p;
        p.name = r.text(kv.first, "a parameter");
        if (c.parameterIndex(p.name) >= 0) r.fail(kv.first, "the parameter '" + p.name + "' is declared twice");
        const YAML::Node& v = kv.second;
        // The spelling of the default decides the kind, and the three forms cannot overlap:
        // 'speed: 0' declares a number, 'armed: false' a bool. A trigger keeps boolDefault at
        // false and so starts unset.
        if (v.IsScalar() && v.Scalar() == "trigger") {
            p.kind = Kind::Trigger;
        } else if (auto b = r.tryBoolean(v)) {
            p.kind = Kind::Bool;
            p.boolDefault = *b;
        } else if (auto f = r.tryNumber(v)) {
            p.kind = Kind::Number;
            p.numberDefault = *f;
        } else {
            r.fail(v, "the parameter '" + p.name + "' must default to true, false, a number or 'trigger'");
        }
        // The position in this list is the index that conditions store.
        c.parameters.push_back(std::move(p));
    }
}

// The caller must have checked that 'events' exists and have set the state's length, which bounds
// the event times.
void readEvents(const Reader& r, const YAML::Node& s, AnimatorController::State& state) {
    const YAML::Node node = s["events"];
    if (!node.IsSequence()) r.fail(node, "the events of '" + state.name + "' must be a list");
    for (const auto& e : node) {
        if (!e.IsMap()) r.fail(e, "an event must be a map with 'time' and 'call'");
        r.onlyKeys(e, "an event", {"time", "call", "arg"});
        if (!e["time"]) r.fail(e, "an event of '" + state.name + "' needs a 'time'");
        if (!e["call"]) r.fail(e, "an event of '" + state.name + "' needs a 'call'");
        AnimatorController::Event event;
        event.time = r.number(e["time"], "an event's time");
        // Both ends are allowed: an event at 0 fires as the state starts, one at the full length
        // as the clip ends.
        if (event.time < 0 || event.time > state.length)
            r.fail(e["time"], "the event time " + e["time"].Scalar() + " lies outside the clip '" + state.name +
                                  "' (0 to " + s["length"].Scalar() + " s)");
        event.operation = r.text(e["call"], "an event's 'call'");
        if (e["arg"]) event.argument = r.integer(e["arg"], "an event's 'arg'");
        state.events.push_back(std::move(event));
    }
    // Animator::fireEvents() stops at the first event beyond its range, so in an unsorted list
    // earlier events behind a later one would be missed. The stable sort keeps file order for
    // equal times.
    std::stable_sort(state.events.begin(), state.events.end(),
                     [](const auto& a, const auto& b) { return a.time < b.time; });
}

void readStates(const Reader& r, const YAML::Node& node, AnimatorController& c) {
    // At least one state is required because startState defaults to index 0.
    if (!node.IsSequence() || node.size() == 0) r.fail(node, "'states' must be a list of at least one state");
    for (const auto& s : node) {
        if (!s.IsMap()) r.fail(s, "a state must be a map with 'name' and 'length'");
        r.onlyKeys(s, "a state", {"name", "length", "loop", "events"});
        if (!s["name"]) r.fail(s, "a state needs a 'name'");
        AnimatorController::State state;
        state.name = r.text(s["name"], "a state's name");
        // readTransitions() turns 'any' into -1 before it looks at the states, so a state of that
        // name could not be used as a 'from'.
        if (state.name == "any") r.fail(s["name"], "'any' stands for every state and cannot name one");
        if (c.stateIndex(state.name) >= 0) r.fail(s["name"], "the state '" + state.name + "' is declared twice");
        if (!s["length"]) r.fail(s, "the state '" + state.name + "' needs a 'length' in seconds");
        state.length = r.number(s["length"], "a clip length");
        if (s["loop"]) state.loop = r.boolean(s["loop"], "'loop'");
        // A looping clip of length 0 would use up no time per cycle in Animator::advance(). A clip
        // that plays once may have length 0; it ends in its first advance.
        if (state.length < 0 || (state.loop && state.length == 0))
            r.fail(s["length"], std::string("the clip '") + state.name + "' needs a length " +
                                    (state.loop ? "above 0 to loop" : "of 0 or more"));
        if (s["events"]) readEvents(r, s, state);
        c.states.push_back(std::move(state));
    }
}

// Works only after readStates(), since it searches the states already stored.
int stateNamed(const Reader& r, const YAML::Node& node, const AnimatorController& c, const std::string& what) {
    const std::string name = r.text(node, what);
    const int index = c.stateIndex(name);
    if (index < 0) r.fail(node, what + " names '" + name + "', which is not among the states");
    return index;
}

// Splits at whitespace only, so 'speed>2' is one word and is then looked up as a parameter name;
// the operator needs spaces around it.
std::vector<std::string> words(const std::string& text) {
    std::istringstream in(text);
    std::vector<std::string> out;
    for (std::string w; in >> w;) out.push_back(w);
    return out;
}

// The number of words selects the form. 'speed > 2.5' gives three words and becomes Greater with
// threshold 2.5, 'not armed' becomes IsFalse, and a lone name tests a bool or a trigger. The
// parameter's kind must fit the form, because the animator later reads the flag or the number
// without checking the kind.
AnimatorController::Condition readCondition(const Reader& r, const YAML::Node& node, const AnimatorController& c) {
    const std::string text = r.text(node, "a condition");
    const std::vector<std::string> w = words(text);
    auto parameter = [&](const std::string& name) {
        const int index = c.parameterIndex(name);
        if (index < 0) r.fail(node, "the condition names '" + name + "', which is not among the parameters");
        return index;
    };
    AnimatorController::Condition cond;
    if (w.size() == 1) {
        cond.parameter = parameter(w[0]);
        const Kind kind = c.parameters[cond.parameter].kind;
        if (kind == Kind::Number) r.fail(node, "'" + w[0] + "' is a number: compare it with > or <");
        // TriggerSet is kept apart from IsTrue, though both read the flag, because only TriggerSet
        // makes the transition consume it.
        cond.test = kind == Kind::Trigger ? Test::TriggerSet : Test::IsTrue;
    } else if (w.size() == 2 && w[0] == "not") {
        cond.parameter = parameter(w[1]);
        if (c.parameters[cond.parameter].kind != Kind::Bool) r.fail(node, "'not' applies to bool parameters only");
        cond.test = Test::IsFalse;
    } else if (w.size() == 3 && (w[1] == ">" || w[1] == "<")) {
        cond.parameter = parameter(w[0]);
        if (c.parameters[cond.parameter].kind != Kind::Number)
            r.fail(node, "'" + w[0] + "' is not a number and cannot be compared with " + w[1]);
        // Both comparisons are strict: at exactly the threshold neither holds.
        cond.test = w[1] == ">" ? Test::Greater : Test::Less;
        const auto threshold = Reader::tryNumber(w[2]);
        if (!threshold) r.fail(node, "'" + w[0] + "' is compared with '" + w[2] + "', which is not a number");
        cond.threshold = *threshold;
    } else {
        r.fail(node,
               "cannot read the condition '" + text + "' (it takes NAME, not NAME, NAME > NUMBER or NAME < NUMBER)");
    }
    return cond;
}

void readTransitions(const Reader& r, const YAML::Node& node, AnimatorController& c) {
    if (!node.IsSequence()) r.fail(node, "'transitions' must be a list");
    for (const auto& t : node) {
        if (!t.IsMap()) r.fail(t, "a transition must be a map with 'from', 'to' and 'when'");
        r.onlyKeys(t, "a transition", {"from", "to", "when", "atEnd"});
        if (!t["from"]) r.fail(t, "a transition needs 'from' (a state or any)");
        if (!t["to"]) r.fail(t, "a transition needs 'to'");
        AnimatorController::Transition tr;
        // 'any' becomes -1, which the animator tries before the current state's own transitions.
        // 'to' has no such form, so 'to: any' fails as an unknown state.
        tr.from = t["from"].IsScalar() && t["from"].Scalar() == "any" ? -1 : stateNamed(r, t["from"], c, "'from'");
        tr.to = stateNamed(r, t["to"], c, "'to'");
        if (t["atEnd"]) tr.atEnd = r.boolean(t["atEnd"], "'atEnd'");
        if (const YAML::Node when = t["when"]) {
            if (when.IsScalar()) {
                tr.conditions.push_back(readCondition(r, when, c));
            } else if (when.IsSequence()) {
                // All conditions of a list must hold together; alternatives need a transition
                // each. An empty list adds none and passes only with 'atEnd: true'.
                for (const auto& cond : when) tr.conditions.push_back(readCondition(r, cond, c));
            } else {
                r.fail(when, "'when' must be a condition or a list of them");
            }
        }
        // A transition with nothing to wait for would be taken every frame.
        if (tr.conditions.empty() && !tr.atEnd) r.fail(t, "a transition needs a 'when' condition or 'atEnd: true'");
        // File order is kept because it is the priority among transitions that could go in the
        // same frame.
        c.transitions.push_back(std::move(tr));
    }
}

}  // namespace

std::shared_ptr<const AnimatorController> AnimatorControllerLoader::load(const std::filesystem::path& file,
                                                                         std::string name) {
    const Reader r(file.string());
    const YAML::Node root = loadYamlFile(file);
    if (!root.IsMap()) throw SceneError(file.string(), 1, "a controller file must be a map with 'states'");
    r.onlyKeys(root, "a controller", {"parameters", "states", "start", "transitions"});

    // Filled in through a mutable pointer and returned as const, so the animators sharing it
    // cannot change it.
    auto c = std::make_shared<AnimatorController>();
    c->name = std::move(name);
    c->file = file.string();
    // Must come before the transitions, whose conditions look parameters up by name. Without this
    // section any condition fails as naming an unknown parameter.
    if (root["parameters"]) readParameters(r, root["parameters"], *c);
    if (!root["states"]) throw SceneError(file.string(), 1, "a controller needs 'states'");
    readStates(r, root["states"], *c);
    // Without 'start' the index stays 0, the first state in the file.
    if (root["start"]) c->startState = stateNamed(r, root["start"], *c, "'start'");
    // Without transitions the animator stays in its start state.
    if (root["transitions"]) readTransitions(r, root["transitions"], *c);
    return c;
}

}  // namespace zuvy
