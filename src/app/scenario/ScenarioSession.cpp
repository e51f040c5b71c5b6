/*
 * Runs the lines of one script against an engine of its own. Each line goes through run(), which
 * matches it to a command, calls that with the session and turns whatever it throws into a report
 * entry. A stack of sources tells which file and line is current: include() pushes an entry and
 * feeds the file's lines back into run(), while where() and trail() read the stack to place
 * messages.
 */
#include "app/scenario/ScenarioSession.h"

#include <stdlib.h>

#include <fstream>
#include <span>
#include <sstream>

#include "app/scenario/CommandArgs.h"
#include "app/scenario/CommandTable.h"
#include "app/scenario/ScenarioError.h"
#include "app/scenario/ScenarioReport.h"
#include "platform/ads/SimulatedAdNetwork.h"
#include "platform/animation/AnimatorSystem.h"
#include "platform/audio/SoundRecorder.h"
#include "platform/engine/Engine.h"
#include "platform/reflect/TypeRegistry.h"
#include "platform/text/Language.h"

namespace zuvy::scenario {

namespace fs = std::filesystem;

namespace {

// Both paths resolved: every part of `root` begins `path`.
bool isInside(const fs::path& path, const fs::path& root) {
    auto p = path.begin();
    for (auto r = root.begin(); r != root.end(); ++r, ++p) {
        if (r->empty()) continue;  // a trailing separator
        // Compares whole path parts, not characters, so /a/scenarios2 does not count as inside
        // /a/scenarios.
        if (p == path.end() || *p != *r) return false;
    }
    return true;
}

fs::path resolved(const fs::path& path) {
    std::error_code ec;
    fs::path r = fs::weakly_canonical(path, ec);
    // When the file system gives no answer the path is only tidied as text, so links in it stay
    // unresolved.
    return ec ? fs::absolute(path).lexically_normal() : r;
}

}  // namespace

ScenarioSession::ScenarioSession(const ScenarioConfig& config, ScenarioReport& report, std::string fileName,
                                 fs::path scriptDir, fs::path includeRoot, fs::path file)
    : config_(config), report_(report), includeRoot_(resolved(includeRoot)) {
    // The top script stays at the bottom of the stack for the whole session; scriptDir() and
    // where() rely on the stack never being empty.
    sources_.push_back(Source{std::move(fileName), std::move(scriptDir), std::move(file), 0});
    startProgram();
}

ScenarioSession::~ScenarioSession() {
    // The engine is destroyed before the folder is removed, so it is gone by the time the script's
    // files are.
    engine_.reset();
    std::error_code ec;
    if (!scratchDir_.empty()) std::filesystem::remove_all(scratchDir_, ec);
}

const std::filesystem::path& ScenarioSession::scratchDir() {
    if (scratchDir_.empty()) {
        std::string name = (std::filesystem::temp_directory_path() / "zuvy-scenario-XXXXXX").string();
        // mkdtemp replaces the X's inside `name` itself. The member is set only on success, so
        // after a failure the next call tries again.
        if (!::mkdtemp(name.data())) throw ScenarioError("cannot make a folder for the script's files: " + name);
        scratchDir_ = name;
    }
    return scratchDir_;
}

void ScenarioSession::startProgram() {
    // The old engine goes first: a new one would otherwise be current only
    // until the old one's destructor put its predecessor back.
    engine_.reset();
    // Done between the two engines: the old one can no longer change the statics, and the new one
    // starts from reset ones.
    TypeRegistry::resetStatics();
    EngineConfig config;
    if (config_.assetsDir) config.assetsDir = *config_.assetsDir;
    config.profilePath = std::nullopt;
    config.logFile = config_.logFile;
    engine_ = std::make_unique<Engine>(config);
    // Every run reads English unless it says otherwise, whatever the machine's locale.
    engine_->service<Language>().setSystem(std::string(Language::kEnglish));
    // Scripts answer every advert themselves unless they say `ads auto`.
    SimulatedAdNetwork::of(*engine_).configure(AdSimulationSettings::manual());
}

// Restarts the same engine object, so the frame time and the simulated time carry over; only the
// last result is dropped, lest a later line read one from before the relaunch.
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
                simulated_ += frameTime_;
                config_.frameTimer(std::chrono::steady_clock::now() - start);
            } else {
                engine_->frame(frameTime_);
                simulated_ += frameTime_;
            }
        } catch (const std::exception& e) {
            // `i` counts from 0: a throw at i = 2 of 10 reads "frame 3 of 10", with two frames
            // added to the simulated time and the other seven not run.
            throw ScenarioError("the game failed in frame " + std::to_string(i + 1) + " of " + std::to_string(count) +
                                ": " + e.what());
        }
    }
}

void ScenarioSession::forgetCounts() {
    // The cast gives null when the sound service in use is not a recorder, and then there is no
    // record to clear.
    if (auto* sound = dynamic_cast<SoundRecorder*>(&engine_->service<SoundService>())) sound->clearRecord();
    engine_->service<AnimatorSystem>().clearTriggerCounts();
}

void ScenarioSession::check(bool passed, const std::string& expected, const std::string& got) {
    if (passed) {
        report_.pass();
    } else {
        report_.fail(where(), expected, got, trail());
    }
}

void ScenarioSession::note(const std::string& text) { report_.note(where(), text + trail()); }

std::string ScenarioSession::where() const {
    const Source& s = sources_.back();
    return s.name + ":" + std::to_string(s.line);
}

std::string ScenarioSession::trail() const {
    std::string t;
    // The test comes before the decrement, so the running script, already named by where(), is
    // skipped. With a, b and c on the stack, `i` takes 1 and then 0, giving " (included from b:4,
    // from a:2)"; a lone top script gives nothing.
    for (std::size_t i = sources_.size() - 1; i-- > 0;)
        t += (t.empty() ? " (included from " : ", from ") + sources_[i].name + ":" + std::to_string(sources_[i].line);
    return t.empty() ? t : t + ")";
}

void ScenarioSession::include(const std::string& relative) {
    const fs::path asked(relative);
    if (asked.empty() || asked.is_absolute())
        throw ScenarioError("include needs a path relative to this script, got '" + relative + "'");
    const fs::path file = (scriptDir() / asked).lexically_normal();
    // `identity` serves the checks and the reading, `file` the messages, which show the path
    // without its links resolved.
    const fs::path identity = resolved(file);
    // Scripts travel with bug reports: an include reads nothing outside
    // the scenarios folder, whatever the path or its links say.
    if (!isInside(identity, includeRoot_))
        throw ScenarioError("'" + relative + "' is outside the scenarios folder " + includeRoot_.string());
    std::error_code ec;
    if (!fs::is_regular_file(identity, ec)) throw ScenarioError("no script file '" + file.string() + "'");
    // Only scripts still running are on the stack, so a file may be included again once it has
    // finished.
    for (const Source& s : sources_)
        if (!s.identity.empty() && s.identity == identity)
            throw ScenarioError("include cycle: '" + file.string() + "' is already being run");
    // The stack also holds the top script: with 16 entries one more include is let in, with 17 it
    // is refused, which makes 16 nested includes.
    if (static_cast<int>(sources_.size()) > kMaxIncludeDepth)
        throw ScenarioError("includes nest more than " + std::to_string(kMaxIncludeDepth) + " deep");
    std::ifstream in(identity, std::ios::binary);
    std::ostringstream text;
    if (in) text << in.rdbuf();
    if (!in || in.bad()) throw ScenarioError("cannot read the script file '" + file.string() + "'");

    sources_.push_back(Source{file.string(), folderOf(file), identity, 0});
    // Pops on a throw as well; otherwise later lines would be reported, and their relative paths
    // resolved, as if they belonged to the included file.
    struct PopWhenDone {
        std::vector<Source>& sources;
        ~PopWhenDone() { sources.pop_back(); }
    } pop{sources_};
    for (const ScenarioLine& line : ScenarioParser::parse(text.str())) run(line);
}

void ScenarioSession::run(const ScenarioLine& line) {
    // Set before anything can throw, because the handlers below take the line number from here
    // through where().
    sources_.back().line = line.number;
    try {
        if (!line.error.empty()) throw ScenarioError(line.error);
        const auto match = CommandTable::standard().match(line.tokens);
        // Drops the words that named the command: for "expect hash HEX" the arguments hold just
        // HEX.
        const CommandArgs args(match.spec->usage, std::span(line.tokens).subspan(match.words));
        match.spec->run(*this, args);
    } catch (const ScenarioError& e) {
        // Must come before the std::exception handler, which would also catch this type and blame
        // the game for a script error. An error in an included file is caught by the inner run(),
        // so the include line does not report it again.
        report_.error(where(), e.what(), trail());
    } catch (const std::exception& e) {
        report_.error(where(), std::string("the game raised an error: ") + e.what(), trail());
    } catch (...) {
        report_.error(where(), "the game raised an unknown error", trail());
    }
}

}  // namespace zuvy::scenario
