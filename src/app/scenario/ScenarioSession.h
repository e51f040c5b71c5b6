#pragma once

#include <chrono>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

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
    std::string logFile;                             // where the game's log is echoed, if anywhere
    // Where `include` may reach; none: found from each script (ScenarioRunner).
    std::optional<std::filesystem::path> includeRoot;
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

    // Included scripts nest at most this deep, so that a chain of
    // includes written by mistake ends in an error, not a stack overflow.
    static constexpr int kMaxIncludeDepth = 16;

    // `includeRoot` is the folder that every included file must lie in;
    // `file` the script's resolved path (empty for a script held in memory).
    ScenarioSession(const ScenarioConfig& config, ScenarioReport& report, std::string fileName,
                    std::filesystem::path scriptDir, std::filesystem::path includeRoot,
                    std::filesystem::path file = {});
    ~ScenarioSession();
    ScenarioSession(const ScenarioSession&) = delete;
    ScenarioSession& operator=(const ScenarioSession&) = delete;

    // Carries out one line; its failure or error goes to the report.
    void run(const ScenarioLine& line);
    // Carries out the lines of another script file in this program, as if
    // they stood here. `relative` is taken from the folder of the script
    // being run; throws ScenarioError for a file outside the include root,
    // one that cannot be read, or one already being included.
    void include(const std::string& relative);

    Engine& engine() { return *engine_; }
    TargetResolver resolver() { return TargetResolver(*engine_); }
    // The folder of the script whose line is running (an included file's own).
    const std::filesystem::path& scriptDir() const { return sources_.back().dir; }
    // The folder a script lies in; a bare file name lies in the current one.
    static std::filesystem::path folderOf(const std::filesystem::path& file) {
        return file.has_parent_path() ? file.parent_path() : std::filesystem::path(".");
    }
    // A folder of this script's own for the files it writes, made when first
    // asked for and removed with the session.
    const std::filesystem::path& scratchDir();
    // "FILE:LINE" of the line running now.
    std::string where() const;
    // Prints one line of information (not a check) under the line's place.
    void note(const std::string& text);

    // Program start again with the same profile: a relaunch.
    void relaunch();
    // Runs `count` frames of the current frame time. An error escaping the
    // game is reported as the line's error.
    void runFrames(long count);
    float frameTime() const { return frameTime_; }
    // Game time this session has simulated, in unscaled seconds.
    double simulatedSeconds() const { return simulated_; }
    void setFrameTime(float seconds) { frameTime_ = seconds; }

    void setReturned(Value value) { returned_ = std::move(value); }
    const std::optional<Value>& returned() const { return returned_; }

    // Sound requests and animation triggers count from here on: `clear`
    // and every scene a script loads start them again.
    void forgetCounts();

    // Records one check.
    void check(bool passed, const std::string& expected, const std::string& got);

private:
    // One script being run: the top file, or a file included from it.
    struct Source {
        std::string name;                // as reports show it
        std::filesystem::path dir;       // where its relative paths start
        std::filesystem::path identity;  // resolved path, to catch cycles; empty for text held in memory
        int line = 0;
    };

    void startProgram();
    // " (included from FILE:LINE, ...)", or nothing for the top file.
    std::string trail() const;

    const ScenarioConfig& config_;
    ScenarioReport& report_;
    std::filesystem::path includeRoot_;
    std::vector<Source> sources_;
    std::filesystem::path scratchDir_;
    std::unique_ptr<Engine> engine_;
    float frameTime_ = kDefaultFrameTime;
    double simulated_ = 0;
    std::optional<Value> returned_;
};

}  // namespace zuvy::scenario
