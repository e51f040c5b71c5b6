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
    if (!in || in.bad()) {
        report_.error(file.string() + ":0", "cannot read the scenario file");
        return;
    }
    runSource(file.string(), text.str(), file.parent_path());
}

void ScenarioRunner::runSource(const std::string& name, std::string_view text, const std::filesystem::path& dir) {
    std::unique_ptr<ScenarioSession> session;
    try {
        session = std::make_unique<ScenarioSession>(config_, report_, name, dir);
    } catch (const std::exception& e) {
        report_.error(name + ":0", std::string("cannot start the program: ") + e.what());
        return;
    }
    for (const ScenarioLine& line : ScenarioParser::parse(text)) session->run(line);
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
