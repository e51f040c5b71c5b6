#pragma once

#include <iosfwd>
#include <string>

namespace zuvy::scenario {

// Counts checks over every file of a run and prints the lines a person reads:
// failed checks, lines in error and the closing `N passed, N failed`.
class ScenarioReport {
public:
    explicit ScenarioReport(std::ostream& out) : out_(out) {}

    void pass() { ++passed_; }
    // `where` is "FILE:LINE"; `trail` follows the message (the includes
    // that led to the line), so that the line still starts with FILE:LINE.
    void fail(const std::string& where, const std::string& expected, const std::string& got,
              const std::string& trail = "");
    // A line that could not be carried out; it counts as a failed check.
    void error(const std::string& where, const std::string& message, const std::string& trail = "");
    // Information a line was asked to print (a world hash); no check.
    void note(const std::string& where, const std::string& text);

    int passed() const { return passed_; }
    int failed() const { return failed_; }
    int errors() const { return errors_; }
    void printSummary();
    int exitCode() const { return failed_ == 0 ? 0 : 1; }

private:
    std::ostream& out_;
    int passed_ = 0;
    int failed_ = 0;
    int errors_ = 0;
};

}  // namespace zuvy::scenario
