#pragma once

#include <string>
#include <vector>

#include "platform/core/Component.h"

namespace zuvy::test {

// A component whose operations write down how they were called, in order,
// as buttons and sliders reach them.
class UiProbe : public Component {
public:
    static inline std::vector<std::string> calls;

    void Ping() { calls.push_back("Ping"); }
    void Take(int n) { calls.push_back("Take " + std::to_string(n)); }
    void Flag(bool b) { calls.push_back(b ? "Flag true" : "Flag false"); }
    void Name(std::string s) { calls.push_back("Name " + s); }
    void Level(float v) { calls.push_back("Level " + std::to_string(v)); }
};

}  // namespace zuvy::test
