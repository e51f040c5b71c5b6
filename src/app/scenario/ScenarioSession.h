#pragma once

#include <chrono>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "app/scenario/ScenarioParser.h"
#include "app/scenario/TargetResolver.h"
#include "platform/reflect/Value.h"

namespace zuvy {
class Engine;
}

namespace zuvy::scenario {

class ScenarioReport;

// What every file of a run shares.
struct ScenarioConfig {
    std::optional<std::filesystem::path> assetsDir;  // the game's assets unless given
    std::string logFile;                            // where the game's log is echoed, if anywhere
    // Told how long each frame took (benchmarks that play scenarios).
    std::function<void(std::chrono::nanoseconds)> frameTimer;
};

// One script's program: its engine, frame time and the result of the last
// `call`. Each file gets a session of its own, so each starts from a fresh
// program.
class ScenarioSession {
public:
    static constexpr float kDefaultFrameTime = 1.0f / 60.0f;
    // No single `frames` or `wait` runs more than this, so a typo cannot hang a run.
    static constexpr long kMaxFramesPerCommand = 200000;

    ScenarioSession(const ScenarioConfig& config, ScenarioReport& report, std::string fileName,
                    std::filesystem::path scriptDir);
    ~ScenarioSession();
    ScenarioSession(const ScenarioSession&) = delete;
    ScenarioSession& operator=(const ScenarioSession&) = delete;

    // Carries out one line; its failure or error goes to the report.
    void run(const ScenarioLine& line);

    Engine& engine() { return *engine_; }
    TargetResolver resolver() { return TargetResolver(*engine_); }
    const std::filesystem::path& scriptDir() const { return scriptDir_; }

    // Program start again with the same profile: a relaunch.
    void relaunch();
    // Runs `count` frames of the current frame time. An error escaping the
    // game is reported as the line's error.
    void runFrames(long count);
    float frameTime() const { return frameTime_; }
    void setFrameTime(float seconds) { frameTime_ = seconds; }

    void setReturned(Value value) { returned_ = std::move(value); }
    const std::optional<Value>& returned() const { return returned_; }

    // Sound requests and animation triggers count from here on: `clear`
    // and every scene a script loads start them again.
    void forgetCounts();

    // Records one check.
    void check(bool passed, const std::string& expected, const std::string& got);

private:
    void startProgram();
    std::string where() const;

    const ScenarioConfig& config_;
    ScenarioReport& report_;
    std::string fileName_;
    std::filesystem::path scriptDir_;
    int line_ = 0;
    std::unique_ptr<Engine> engine_;
    float frameTime_ = kDefaultFrameTime;
    std::optional<Value> returned_;
};

}  // namespace zuvy::scenario
