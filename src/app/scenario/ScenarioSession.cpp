#include "app/scenario/ScenarioSession.h"

#include <span>

#include "app/scenario/CommandArgs.h"
#include "app/scenario/CommandTable.h"
#include "app/scenario/ScenarioError.h"
#include "app/scenario/ScenarioReport.h"
#include "platform/ads/SimulatedAdNetwork.h"
#include "platform/animation/AnimatorSystem.h"
#include "platform/audio/SoundRecorder.h"
#include "platform/engine/Engine.h"
#include "platform/reflect/TypeRegistry.h"

namespace zuvy::scenario {

ScenarioSession::ScenarioSession(const ScenarioConfig& config, ScenarioReport& report, std::string fileName,
                                 std::filesystem::path scriptDir)
    : config_(config), report_(report), fileName_(std::move(fileName)), scriptDir_(std::move(scriptDir)) {
    startProgram();
}

ScenarioSession::~ScenarioSession() = default;

void ScenarioSession::startProgram() {
    // The old engine goes first: a new one would otherwise be current only
    // until the old one's destructor put its predecessor back.
    engine_.reset();
    TypeRegistry::resetStatics();
    EngineConfig config;
    if (config_.assetsDir) config.assetsDir = *config_.assetsDir;
    config.profilePath = std::nullopt;
    config.logFile = config_.logFile;
    engine_ = std::make_unique<Engine>(config);
    // Scripts answer every advert themselves unless they say `ads auto`.
    SimulatedAdNetwork::of(*engine_).configure(AdSimulationSettings::manual());
}

void ScenarioSession::relaunch() {
    engine_->restart();
    returned_.reset();
}

void ScenarioSession::runFrames(long count) {
    for (long i = 0; i < count; ++i) {
        try {
            if (config_.frameTimer) {
                const auto start = std::chrono::steady_clock::now();
                engine_->frame(frameTime_);
                config_.frameTimer(std::chrono::steady_clock::now() - start);
            } else {
                engine_->frame(frameTime_);
            }
        } catch (const std::exception& e) {
            throw ScenarioError("the game failed in frame " + std::to_string(i + 1) + " of " + std::to_string(count) +
                                ": " + e.what());
        }
    }
}

void ScenarioSession::forgetCounts() {
    if (auto* sound = dynamic_cast<SoundRecorder*>(&engine_->service<SoundService>())) sound->clearRecord();
    engine_->service<AnimatorSystem>().clearTriggerCounts();
}

void ScenarioSession::check(bool passed, const std::string& expected, const std::string& got) {
    if (passed) {
        report_.pass();
    } else {
        report_.fail(where(), expected, got);
    }
}

std::string ScenarioSession::where() const { return fileName_ + ":" + std::to_string(line_); }

void ScenarioSession::run(const ScenarioLine& line) {
    line_ = line.number;
    try {
        if (!line.error.empty()) throw ScenarioError(line.error);
        const auto match = CommandTable::standard().match(line.tokens);
        const CommandArgs args(match.spec->usage, std::span(line.tokens).subspan(match.words));
        match.spec->run(*this, args);
    } catch (const ScenarioError& e) {
        report_.error(where(), e.what());
    } catch (const std::exception& e) {
        report_.error(where(), std::string("the game raised an error: ") + e.what());
    } catch (...) {
        report_.error(where(), "the game raised an unknown error");
    }
}

}  // namespace zuvy::scenario
