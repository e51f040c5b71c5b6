#pragma once

#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/engine/EngineSystem.h"

namespace zuvy {

class Engine;

// Short texts near the bottom of the screen for the sound cues that carry
// meaning (a hit, a pickup, a win), so that a player who cannot hear them
// still learns what happened. While captions are on, every cue asked to
// play that has a text shows it for a few seconds of real time, heard or
// not: a player who turned the sound off is the one who needs them.
// The texts are data: assets/data/captions.yaml maps cue names to texts.
class Captions : public Service, public EngineSystem {
public:
    static constexpr float kSeconds = 2.5f;
    static constexpr std::size_t kMostLines = 3;

    struct Line {
        std::string text;
        float secondsLeft = 0;
    };

    explicit Captions(Engine& engine) : engine_(engine) {}

    void setOn(bool on);
    bool on() const { return on_; }

    // Reads cue names and texts from a YAML mapping. A file that is missing
    // or not such a mapping leaves the texts as they were and returns a
    // one-line message naming the file (and the line); empty when all went well.
    std::string loadTexts(const std::filesystem::path& file);
    const std::string* textFor(const std::string& cue) const;

    // A cue was asked to play.
    void cueAsked(const std::string& cue);
    // A caption of its own, for a cue whose words change (the seconds left).
    void show(const std::string& text);

    // Shown now, oldest first. A text shown again moves to the end and
    // starts its time over instead of showing twice.
    const std::vector<Line>& lines() const { return lines_; }

    void frame() override;  // real time passes, paused or not
    void restart() override;

private:
    Engine& engine_;
    bool on_ = false;
    std::map<std::string, std::string, std::less<>> texts_;
    std::vector<Line> lines_;
};

template <>
struct DefaultService<Captions> {
    static std::unique_ptr<Captions> create(Engine& engine);
};

}  // namespace zuvy
