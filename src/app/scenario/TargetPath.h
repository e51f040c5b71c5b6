#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace zuvy::scenario {

// One step after the head of a target: `.name`, `[i]`, `/N` or `/Name`.
struct TargetStep {
    enum class Kind { Member, Index, ChildIndex, ChildName };
    Kind kind = Kind::Member;
    std::string name;  // Member, ChildName
    int index = 0;     // Index, ChildIndex
};

// A target as written: a class name or an `@Root/Child` path, then steps.
struct TargetPath {
    bool rooted = false;  // `@...`: `head` is the slash path of names from a scene root
    std::string head;
    std::vector<TargetStep> steps;
    std::string text;  // as written, for messages

    // Throws ScenarioError for an empty name, an unclosed or non-numeric index.
    static TargetPath parse(std::string_view text);
    // The same path without its last step (the operation of `call X.Op`).
    TargetPath withoutLastStep() const;
};

}  // namespace zuvy::scenario
