/*
 * Checks that "--scenario" collects each following argument as a file until the next option, and
 * that an empty list, a missing file or a folder ends in UsageError. The files are real ones in a
 * temporary folder, because the parser looks at the disk.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <random>

#include "app/CommandLine.h"

namespace zuvy {
namespace {

namespace fs = std::filesystem;

TEST(ScenarioCommandLine, TakesEveryFileUpToTheNextOption) {
    const fs::path dir = fs::temp_directory_path() / ("zuvy-cli-" + std::to_string(std::random_device{}()));
    fs::create_directories(dir);
    std::ofstream(dir / "a.scn") << "frames 1\n";
    std::ofstream(dir / "b.scn") << "frames 1\n";
    const std::string a = (dir / "a.scn").string();
    const std::string b = (dir / "b.scn").string();

    const Options o = parseCommandLine({"--scenario", a, b, "--headless"});
    EXPECT_TRUE(o.headless);
    ASSERT_EQ(o.scenarios.size(), 2u);
    EXPECT_EQ(o.scenarios[1], fs::path(b));

    // Neither call gives a file: the first ends after the option, and in the second "--headless"
    // starts a new option instead of being taken as a name.
    EXPECT_THROW(parseCommandLine({"--scenario"}), UsageError);
    EXPECT_THROW(parseCommandLine({"--scenario", "--headless"}), UsageError);
    try {
        parseCommandLine({"--scenario", a, (dir / "missing.scn").string()});
        ADD_FAILURE() << "a missing file was taken";
    } catch (const UsageError& e) {
        EXPECT_EQ(std::string(e.what()), "--scenario: no such file: " + (dir / "missing.scn").string());
    }
    EXPECT_THROW(parseCommandLine({"--scenario", dir.string()}), UsageError);  // a folder is no script
    fs::remove_all(dir);
}

}  // namespace
}  // namespace zuvy
