/*
 * Turns cue requests into short-lived caption lines. Texts are loaded once when the service is
 * created; cueAsked looks a cue up and passes its text to show, and frame counts the lines down
 * and drops them.
 */
#include "platform/audio/Captions.h"

#include <algorithm>

#include "platform/engine/Engine.h"
#include "platform/scene/YamlFile.h"

namespace zuvy {

void Captions::setOn(bool on) {
    on_ = on;
    // Lines already showing go at once, and show adds none while captions are off.
    if (!on_) lines_.clear();
}

std::string Captions::loadTexts(const std::filesystem::path& file) {
    YAML::Node root;
    try {
        root = loadYamlFile(file);
    } catch (const std::exception& e) {
        return std::string("captions: ") + e.what();
    }
    if (!root.IsMap()) return "captions: " + file.string() + ": expected cue names with their texts";
    // Filled apart from texts_ and moved in only after the last entry passes, so a bad entry
    // halfway leaves the old texts whole.
    std::map<std::string, std::string, std::less<>> texts;
    for (const auto& entry : root) {
        if (!entry.first.IsScalar() || !entry.second.IsScalar() || entry.second.Scalar().empty())
            return "captions: " + file.string() + ":" + std::to_string(entry.first.Mark().line + 1) +
                   ": expected a cue name and a text";
        texts[entry.first.Scalar()] = entry.second.Scalar();
    }
    texts_ = std::move(texts);
    return {};
}

const std::string* Captions::textFor(const std::string& cue) const {
    const auto it = texts_.find(cue);
    return it == texts_.end() ? nullptr : &it->second;
}

void Captions::cueAsked(const std::string& cue) {
    if (const std::string* text = on_ ? textFor(cue) : nullptr) show(*text);
}

void Captions::show(const std::string& text) {
    if (!on_ || text.empty()) return;
    // Removing the equal line first is what moves a repeated text to the end with its full time.
    std::erase_if(lines_, [&](const Line& l) { return l.text == text; });
    lines_.push_back({text, kSeconds});
    // Each call adds at most one line, so dropping the oldest is enough: a fourth text pushes out
    // the first.
    if (lines_.size() > kMostLines) lines_.erase(lines_.begin());
}

void Captions::frame() {
    const float dt = engine_.clock().unscaledDeltaTime();
    for (Line& l : lines_) l.secondsLeft -= dt;
    std::erase_if(lines_, [](const Line& l) { return l.secondsLeft <= 0; });
}

void Captions::restart() {
    // The loaded texts stay; only the switch and the lines are reset.
    on_ = false;
    lines_.clear();
}

std::unique_ptr<Captions> DefaultService<Captions>::create(Engine& engine) {
    auto captions = std::make_unique<Captions>(engine);
    const auto file = engine.config().assetsDir / "data" / "captions.yaml";
    // A failed load is only logged: the service still starts, with no cue texts, and show still
    // works.
    if (const std::string error = captions->loadTexts(file); !error.empty()) engine.log().write(error);
    return captions;
}

}  // namespace zuvy
