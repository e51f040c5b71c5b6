#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include <unistd.h>

#include "platform/core/Log.h"

namespace zuvy::test {
namespace {

std::string readAll(const std::filesystem::path& path) {
    std::ifstream in(path);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// A line of detail (a chaser's distance every frame) stays off the terminal
// unless asked for, yet a log file has it and the run keeps it for checks.
TEST(LogTest, DetailReachesTheTerminalOnlyWhenAskedAndAFileAlways) {
    struct Case {
        bool toFile;
        bool showDetail;
        bool onTerminal;
    };
    for (const Case c : {Case{false, false, false}, Case{false, true, true}, Case{true, false, false}}) {
        SCOPED_TRACE(testing::Message() << "file " << c.toFile << ", shown " << c.showDetail);
        const auto path =
            std::filesystem::temp_directory_path() / ("zuvy-log-test-" + std::to_string(::getpid()) + ".log");
        std::filesystem::remove(path);
        std::ostringstream terminal;
        Log log;
        log.echoTo(&terminal);
        if (c.toFile) {
            ASSERT_TRUE(log.echoToFile(path.string()));
        }
        log.showDetail(c.showDetail);
        log.write("level 3");
        log.writeDetail("4.25");
        EXPECT_TRUE(log.contains("4.25"));
        EXPECT_EQ(terminal.str().find("4.25") != std::string::npos, c.onTerminal);
        if (c.toFile) {
            EXPECT_EQ(readAll(path), "level 3\n4.25\n");
        } else {
            EXPECT_NE(terminal.str().find("level 3"), std::string::npos);
        }
        std::filesystem::remove(path);
    }
}

}  // namespace
}  // namespace zuvy::test
