/*
 * Plays each script in a session of its own and adds the outcomes up in one report. Files and
 * in-memory text meet in run(), which builds the session, feeds it the parsed lines in order and
 * collects its simulated time. finish() then prints the totals and gives the exit code.
 */
#include "app/scenario/ScenarioRunner.h"

#include <fstream>
#include <memory>
#include <sstream>

#include "app/scenario/ScenarioParser.h"

namespace zuvy::scenario {

void ScenarioRunner::runFile(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream text;
    if (in) text << in.rdbuf();
    // An empty file sets the fail bit on `text`, not on `in`, so it passes as a script without
    // lines.
    if (!in || in.bad()) {
        report_.error(file.string() + ":0", "cannot read the scenario file");
        return;
    }
    std::error_code ec;
    const std::filesystem::path identity = std::filesystem::weakly_canonical(file, ec);
    // If resolving failed the identity stays empty, and include() skips empty identities when it
    // looks for cycles.
    run(file.string(), text.str(), ScenarioSession::folderOf(file), ec ? std::filesystem::path() : identity);
}

void ScenarioRunner::runSource(const std::string& name, std::string_view text, const std::filesystem::path& dir) {
    run(name, text, dir, {});
}

std::filesystem::path ScenarioRunner::includeRootFor(const std::filesystem::path& dir) const {
    if (config_.includeRoot) return *config_.includeRoot;
    const std::filesystem::path absolute = std::filesystem::absolute(dir).lexically_normal();
    for (std::filesystem::path p = absolute; !p.empty(); p = p.parent_path()) {
        if (p.filename() == "scenarios") return p;
        // The root folder is its own parent, so without this stop the climb would never end.
        if (p == p.parent_path()) break;
    }
    return absolute;
}

void ScenarioRunner::run(const std::string& name, std::string_view text, const std::filesystem::path& dir,
                         const std::filesystem::path& identity) {
    std::unique_ptr<ScenarioSession> session;
    try {
        session = std::make_unique<ScenarioSession>(config_, report_, name, dir, includeRootFor(dir), identity);
    } catch (const std::exception& e) {
        report_.error(name + ":0", std::string("cannot start the program: ") + e.what());
        return;
    }
    // The session catches what a line throws, so the lines after a failed one still run.
    for (const ScenarioLine& line : ScenarioParser::parse(text)) session->run(line);
    simulated_ += session->simulatedSeconds();
}

int ScenarioRunner::finish() {
    report_.printSummary();
    return report_.exitCode();
}

int ScenarioRunner::runAll(const std::vector<std::filesystem::path>& files, ScenarioConfig config, std::ostream& out) {
    ScenarioRunner runner(std::move(config), out);
    for (const auto& file : files) runner.runFile(file);
    return runner.finish();
}

}  // namespace zuvy::scenario
