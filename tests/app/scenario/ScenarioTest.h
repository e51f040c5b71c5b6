#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "app/scenario/ScenarioSession.h"

namespace zuvy::scenario::test {

// Scripts run as "test.scn" against scenes and data written into a
// temporary folder: probe.yaml (see ScenarioTest.cpp), two-hidden.yaml,
// empty.yaml, and assets/data/ProbeSettings.yaml.
class ScenarioTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    void write(const std::string& relative, const std::string& text);

    struct Outcome {
        std::string output;
        int exitCode = -1;
        int passed = 0;
        int failed = 0;
        std::map<int, std::string> byLine;  // what was printed for each line
    };
    // Each script is one file of one run.
    Outcome run(const std::vector<std::string>& scripts);

    // Runs the lines as one script; each outcome is "" (the line passes
    // silently) or a piece of what must be printed for it.
    void expectOutcomes(const std::vector<std::pair<std::string, std::string>>& cases);

    std::filesystem::path dir_;
    ScenarioConfig config_;
};

}  // namespace zuvy::scenario::test
