#pragma once

#include <string>

namespace zuvy::test {

// An X display for the window tests: the one in DISPLAY when it answers,
// otherwise a private Xvfb started for this test program and stopped at its
// end. Empty when neither can be had; tests then skip.
class TestDisplay {
public:
    static bool available();
    static const std::string& whyNot();
};

}  // namespace zuvy::test
