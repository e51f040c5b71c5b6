#pragma once

#include <stdexcept>
#include <string>
#include <string_view>

namespace zuvy {

// `text` with control characters and bytes that are not UTF-8 written as
// \xNN: a message quotes what a file holds, and a file of binary junk must
// not put raw bytes into the log or on the screen.
std::string printable(std::string_view text);

// Bad scene data: where it is and what is wrong with it.
class SceneError : public std::runtime_error {
public:
    SceneError(std::string file, int line, std::string sentence)
        : std::runtime_error(printable(file) + ":" + std::to_string(line) + ": " + printable(sentence)),
          file_(std::move(file)),
          line_(line),
          sentence_(printable(sentence)) {}

    const std::string& file() const { return file_; }
    int line() const { return line_; }
    const std::string& sentence() const { return sentence_; }

private:
    std::string file_;
    int line_;
    std::string sentence_;
};

}  // namespace zuvy
