#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace zuvy {

// A controller as its file describes it: the parameters it reads, the states
// (one clip each) and the transitions between them. Loaded once, shared by
// every animator that names it, never changed afterwards.
struct AnimatorController {
    enum class ParameterKind { Bool, Number, Trigger };

    struct Parameter {
        std::string name;
        ParameterKind kind = ParameterKind::Bool;
        bool boolDefault = false;
        float numberDefault = 0;
    };

    // A call at a clip time: the operation `operation` of every component of
    // the animator's object that has it, with `argument` when it takes an int.
    struct Event {
        float time = 0;
        std::string operation;
        int argument = 0;
    };

    struct State {
        std::string name;
        float length = 0;  // seconds
        bool loop = false;
        std::vector<Event> events;  // by time; equal times in file order
    };

    struct Condition {
        enum class Test { IsTrue, IsFalse, Greater, Less, TriggerSet };
        int parameter = 0;  // index into `parameters`
        Test test = Test::IsTrue;
        float threshold = 0;
    };

    struct Transition {
        int from = -1;  // a state index; -1 is "any state"
        int to = 0;
        std::vector<Condition> conditions;
        // Only once the current clip has played to its end (a looping clip:
        // one whole cycle).
        bool atEnd = false;
        bool hasTrigger() const;
    };

    std::string name;
    std::string file;
    std::vector<Parameter> parameters;
    std::vector<State> states;
    std::vector<Transition> transitions;  // file order
    int startState = 0;

    int parameterIndex(std::string_view parameter) const;
    int stateIndex(std::string_view state) const;
};

}  // namespace zuvy
