#pragma once

#include <stdexcept>
#include <string>

namespace zuvy {

// Bad scene data: where it is and what is wrong with it.
class SceneError : public std::runtime_error {
public:
    SceneError(std::string file, int line, std::string sentence)
        : std::runtime_error(file + ":" + std::to_string(line) + ": " + sentence),
          file_(std::move(file)),
          line_(line),
          sentence_(std::move(sentence)) {}

    const std::string& file() const { return file_; }
    int line() const { return line_; }
    const std::string& sentence() const { return sentence_; }

private:
    std::string file_;
    int line_;
    std::string sentence_;
};

}  // namespace zuvy
