/*
 * Streams a session to a text script line by line, holding back only a count of frames that ran at
 * the same length. frame() adds to that count, and the event methods build their text and pass it
 * to line(), which writes the count out first, so each event stays behind the frames that ran
 * before it. begin() writes straight to the file, so it has to come before the first frame or
 * event. finish() flushes the count, adds the closing checks and sets the flag the destructor
 * looks at.
 */
#include "app/frontend/recording/SessionRecorder.h"

#include <ctime>
#include <stdexcept>

#include "app/scenario/WorldHash.h"
#include "platform/animation/Animator.h"
#include "platform/core/Joined.h"
#include "platform/core/NumberText.h"
#include "platform/core/SceneObject.h"
#include "platform/engine/Engine.h"
#include "platform/physics/CharacterMotor.h"
#include "platform/physics/Rigidbody.h"
#include "platform/store/Store.h"

namespace zuvy::frontend {

namespace {

// The scenario runner caps one `frames` line; longer still frames are split.
constexpr long kFramesPerLine = 100000;
// Final position checks for this many moving objects at most.
constexpr int kMaxPositionChecks = 24;

// A quote or backslash inside gets a backslash in front, so a"b becomes "a\"b".
std::string escaped(const std::string& s) {
    std::string out = "\"";
    for (char c : s) {
        if (c == '"' || c == '\\') out += '\\';
        out += c;
    }
    return out + "\"";
}

// A bare word where the lexer reads it as one, quoted otherwise.
std::string word(const std::string& s) {
    // An empty string has to be quoted too, or its field would vanish from the line.
    return !s.empty() && s.find_first_of(" \t\"#\\") == std::string::npos ? s : escaped(s);
}

bool movesAround(const SceneObject& o) {
    return o.getComponent<CharacterMotor>() || o.getComponent<Rigidbody>() || o.getComponent<Animator>();
}

}  // namespace

SessionRecorder::SessionRecorder(const std::filesystem::path& file) : out_(file), file_(file) {
    if (!out_) throw std::runtime_error("cannot write the recording " + file.string());
}

SessionRecorder::~SessionRecorder() {
    // A session dropped without finish() still gets its last counted frames written, but no
    // closing checks.
    if (!finished_) {
        flushFrames();
        out_.flush();
    }
}

std::string SessionRecorder::utcTime(std::int64_t unixSeconds) {
    const std::time_t t = static_cast<std::time_t>(unixSeconds);
    std::tm utc{};
    gmtime_r(&t, &utc);
    char text[32];
    std::strftime(text, sizeof text, "%Y-%m-%d %H:%M:%S", &utc);
    return text;
}

std::string SessionRecorder::target(const SceneObject& object, const std::string& suffix) {
    std::string t = "@";
    t += object.path();
    // The suffix joins before quoting, so it ends up inside the quotes: "@Menu/Big
    // Bar.Slider.value".
    t += suffix;
    return word(t);
}

void SessionRecorder::line(const std::string& text) {
    flushFrames();
    out_ << text << '\n';
}

void SessionRecorder::flushFrames() {
    while (pendingFrames_ > 0) {
        // 250000 pending frames come out as 100000, 100000 and 50000; with none pending, nothing
        // is written.
        const long n = std::min(pendingFrames_, kFramesPerLine);
        out_ << "frames " << n << '\n';
        pendingFrames_ -= n;
    }
}

void SessionRecorder::begin(Engine& engine, const std::vector<std::string>& setup, const std::string& loadLine) {
    out_ << "# A play session recorded by the window build.\n"
            "# Replay: zuvy --headless --scenario "
         << file_.filename().string() << "\n";
    for (const auto& [key, value] : engine.store().entries()) out_ << "pref " << word(key) << ' ' << value << '\n';
    for (const std::string& s : setup) out_ << s << '\n';
    // The load runs its first frame at the runner's default frame time,
    // which is what the window uses for the loading frame too.
    out_ << loadLine << '\n';
}

void SessionRecorder::frame(float dt) {
    // The frames counted so far ran at the old length, so they must be written before the new
    // frametime line. A session that stays at the initial 1/60 gets no such line from here.
    if (dt != frameTime_) {
        flushFrames();
        out_ << "frametime " << numberText(dt) << '\n';
        frameTime_ = dt;
    }
    ++pendingFrames_;
}

void SessionRecorder::axis(const std::string& name, float value) {
    line("input " + word(name) + " " + numberText(value));
}

void SessionRecorder::pointerAt(const Vec2& p) { line("pointer at " + numberText(p.x) + " " + numberText(p.y)); }

void SessionRecorder::pointerButton(int button, bool down) {
    line("pointer " + std::to_string(button) + (down ? " down" : " up"));
}

void SessionRecorder::touch(int finger, const char* what, const Vec2& p) {
    std::string text = "touch " + std::to_string(finger) + " " + what;
    // The string_view makes this compare characters; two bare pointers would compare addresses. A
    // lifted finger is written without a position.
    if (std::string_view(what) != "up") text += joined({" ", numberText(p.x), " ", numberText(p.y)});
    line(text);
}

void SessionRecorder::padStick(const char* which, const Vec2& raw) {
    line(std::string("pad stick ") + which + " " + numberText(raw.x) + " " + numberText(raw.y));
}

void SessionRecorder::padButton(const char* name, bool down) {
    line(std::string("pad ") + name + (down ? " down" : " up"));
}

void SessionRecorder::press(const SceneObject& button) { line("press " + target(button)); }

void SessionRecorder::slider(const SceneObject& slider, float value) {
    line("set " + target(slider, ".Slider.value") + " " + numberText(value));
}

void SessionRecorder::focus(bool focused) { line(focused ? "focus true" : "focus false"); }

void SessionRecorder::adClosed() { line("ads close"); }

void SessionRecorder::finish(Engine& engine) {
    // The lines below go to out_ directly rather than through line(), so the count has to be
    // flushed here for the checks to follow the last frame.
    flushFrames();
    out_ << "# Where the session ended.\n";
    out_ << "expect scene " << engine.scenes().activeSceneName() << '\n';
    int checks = 0;
    for (Scene* scene : engine.scenes().loadedScenes())
        for (const auto& root : scene->roots())
            forEachInTree(*root, [&](SceneObject& o) {
                if (checks >= kMaxPositionChecks || !o.activeInHierarchy() || !movesAround(o)) return;
                // A name shared with an earlier sibling would check that sibling instead.
                if (engine.scenes().findPath(o.path()) != &o) return;
                const Vec3 p = o.transform().position();
                out_ << "expect position " << target(o) << ' ' << numberText(p.x) << ' ' << numberText(p.y) << ' '
                     << numberText(p.z) << " 0.001\n";
                // Counted only once a line is written, so skipped objects don't use up the limit.
                ++checks;
            });
    out_ << "expect hash " << scenario::WorldHash::hex(scenario::WorldHash::of(engine)) << '\n';
    out_.flush();
    finished_ = true;
}

}  // namespace zuvy::frontend
