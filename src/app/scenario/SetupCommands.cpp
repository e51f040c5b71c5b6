// Set-up and time: relaunch, the profile, fields, scenes and frames.
#include <chrono>
#include <cmath>
#include <cstdio>

#include "app/scenario/CommandArgs.h"
#include "app/scenario/CommandTable.h"
#include "app/scenario/FieldValues.h"
#include "app/scenario/ScenarioError.h"
#include "app/scenario/ScenarioSession.h"
#include "platform/core/Joined.h"
#include "platform/engine/Engine.h"
#include "platform/engine/WallClock.h"
#include "platform/store/Store.h"

namespace zuvy::scenario {

namespace {

// Below this a `wait` would need absurdly many frames; above it a frame
// would skip fixed steps (the clock drops those past its per-frame limit).
constexpr float kMinFrameTime = 1e-4f;
constexpr float kMaxFrameTime = 1.0f;

void restart(ScenarioSession& s, const CommandArgs& args) {
    args.expectCount(0);
    s.relaunch();
}

// Removing the key is not the same as storing 0: after `pref KEY absent` the check `expect pref
// KEY absent` holds, while a stored 0 counts as present.
void pref(ScenarioSession& s, const CommandArgs& args) {
    args.expectCount(2);
    const std::string key = args.name(0);
    if (args.isWord(1, "absent")) {
        s.engine().store().remove(key);
    } else {
        s.engine().store().setInt(key, args.integer(1));
    }
}

void set(ScenarioSession& s, const CommandArgs& args) {
    args.expectCount(2);
    const Place place = s.resolver().resolve(args.target(0));
    // The target is resolved before the value is fitted, because the type of the place found
    // decides what the value must become.
    const Value value = fitToType(place.type, args.value(1));
    // An empty text from write means success; anything else is the reason for the refusal and ends
    // the command.
    if (std::string why = place.write(value); !why.empty())
        throw ScenarioError("cannot set '" + place.text + "': " + why);
}

// Shared end of `load` and `load-file`. The load itself has already run when this is entered,
// since its result is the argument. A filled `error` stops the command before any frame; otherwise
// one frame runs, so the next command sees the scene after its first frame.
void runLoaded(ScenarioSession& s, const std::optional<std::string>& error, const std::string& what) {
    if (error) throw ScenarioError("cannot load " + what + ": " + *error);
    s.runFrames(1);
}

void load(ScenarioSession& s, const CommandArgs& args) {
    args.expectCount(1);
    const std::string name = args.name(0);
    // A negative build index means that the name is not in the list. The error prints the whole
    // list, so that a misspelt name can be put right from the message.
    if (SceneManager::buildIndexOf(name) < 0) {
        std::string list;
        for (const auto& n : SceneManager::buildList()) list += (list.empty() ? "" : ", ") + n;
        throw ScenarioError("scene '" + name + "' is not in the build list (" + list + ")");
    }
    // Counts start before the load, so that what the scene does at its start counts.
    s.forgetCounts();
    runLoaded(s, s.engine().scenes().loadNow(name), "scene '" + name + "'");
}

// Test scenes live beside the scripts that use them, not among the game's.
// A script is data that may come with a bug report, so it reaches no file
// outside its own folder.
void loadFile(ScenarioSession& s, const CommandArgs& args) {
    args.expectCount(1, 2);
    // Normalising works on the text alone and moves any net climb to the front: "a/../b.scene"
    // becomes "b.scene", while "a/../../b.scene" becomes "../b.scene". Looking at the first
    // element is therefore enough to find one.
    const std::filesystem::path relative = std::filesystem::path(args.name(0)).lexically_normal();
    // The test for an empty path must stay ahead of the last one, because the first element of an
    // empty path must not be read.
    if (relative.is_absolute() || relative.empty() || *relative.begin() == "..")
        args.fail("the scene file must be a path inside the script's folder, got '" + args.name(0) + "'");
    const std::filesystem::path file = s.scriptDir() / relative;
    std::error_code ec;
    // With an error code passed in, a path that cannot be examined gives false instead of an
    // exception, so it ends in the same message as a missing file.
    if (!std::filesystem::is_regular_file(file, ec)) throw ScenarioError("no scene file '" + file.string() + "'");
    // Without a second argument the scene is named after its file: "rooms/Arena.scene" gives
    // "Arena".
    const std::string name = args.size() > 1 ? args.name(1) : file.stem().string();
    s.forgetCounts();
    // The name need not be in the build list here, unlike in `load`; buildIndexOf then gives a
    // negative index. A file that is given the name of a built scene gets that scene's index.
    runLoaded(s, s.engine().scenes().loadFile(file, name, SceneManager::buildIndexOf(name)),
              joined({"'", file.string(), "'"}));
}

void frames(ScenarioSession& s, const CommandArgs& args) {
    args.expectCount(1);
    const int n = args.integer(0);
    // 0 is accepted and asks for no frames. The upper bound is the same one that `wait` applies
    // after turning seconds into frames.
    if (n < 0 || n > ScenarioSession::kMaxFramesPerCommand)
        args.fail("frames must be 0 to " + std::to_string(ScenarioSession::kMaxFramesPerCommand) + ", got " +
                  std::to_string(n));
    s.runFrames(n);
}

void wait(ScenarioSession& s, const CommandArgs& args) {
    args.expectCount(1);
    const double seconds = args.number(0);
    // A hair under a whole frame still counts as one: 0.5 s at 1/60 is 30 frames, not 31.
    const double frames = std::ceil(seconds / static_cast<double>(s.frameTime()) - 1e-6);
    // The sign is tested on the seconds, since rounding up hides small negatives: -0.001 s at 1/60
    // is -0.06 frames, which rounds up to zero. Rounding up also means a wait lasts at least as
    // long as asked: 0.501 s is 30.06 frames and runs 31.
    if (seconds < 0 || frames > static_cast<double>(ScenarioSession::kMaxFramesPerCommand))
        args.fail("wait must be 0 or more seconds and at most " +
                  std::to_string(ScenarioSession::kMaxFramesPerCommand) + " frames, got " + std::to_string(seconds));
    s.runFrames(static_cast<long>(std::max(0.0, frames)));
}

void frametime(ScenarioSession& s, const CommandArgs& args) {
    args.expectCount(1);
    const float seconds = args.number(0);
    // Written as a negated range so that a NaN, for which both comparisons are false, is turned
    // away as well.
    if (!(seconds >= kMinFrameTime && seconds <= kMaxFrameTime))
        args.fail("frame time must be 0.0001 to 1 seconds, got " + std::to_string(seconds));
    s.setFrameTime(seconds);
}

// "YYYY-MM-DD HH:MM:SS" in UTC, as seconds since 1970.
std::optional<std::int64_t> parseUtc(const std::string& text) {
    int y = 0, mo = 0, d = 0, h = 0, mi = 0, sec = 0;
    char end = 0;
    // The extra %c catches anything after the seconds: a full match without a tail converts six
    // items, while "2024-05-01 10:00:00Z" converts seven and is refused. Leading zeros are not
    // required, so "2024-5-1 9:00:00" is read too.
    if (std::sscanf(text.c_str(), "%d-%d-%d %d:%d:%d%c", &y, &mo, &d, &h, &mi, &sec, &end) != 6) return std::nullopt;
    using namespace std::chrono;
    const year_month_day date{year{y}, month{static_cast<unsigned>(mo)}, day{static_cast<unsigned>(d)}};
    // The calendar check refuses days that the month does not have, such as 30 February. A leap
    // second written as 60 is refused as well.
    if (!date.ok() || h < 0 || h > 23 || mi < 0 || mi > 59 || sec < 0 || sec > 59) return std::nullopt;
    // Whole days since 1970 come from the date and the time of day is added in seconds:
    // "1970-01-02 01:00:00" gives 86400 + 3600 = 90000.
    return duration_cast<std::chrono::seconds>(sys_days{date}.time_since_epoch()).count() + h * 3600 + mi * 60 + sec;
}

// The device's calendar clock, which the player may set as they like.
void wallclock(ScenarioSession& s, const CommandArgs& args) {
    WallClock& clock = s.engine().service<WallClock>();
    // Each form checks its own argument count after its word is known, because `real` stands alone
    // while the others take one more argument.
    if (args.isWord(0, "set")) {
        args.expectCount(2);
        const auto when = parseUtc(args.text(1));
        // The code below relies on fail not returning, since `when` is read right after it.
        if (!when) args.fail("the time must read \"YYYY-MM-DD HH:MM:SS\" (UTC), got \"" + args.text(1) + "\"");
        clock.pin(*when);
    } else if (args.isWord(0, "run")) {
        args.expectCount(2);
        const auto when = parseUtc(args.text(1));
        if (!when) args.fail("the time must read \"YYYY-MM-DD HH:MM:SS\" (UTC), got \"" + args.text(1) + "\"");
        clock.followFrames(*when);
    } else if (args.isWord(0, "move")) {
        args.expectCount(2);
        // Moving is relative, so it needs a clock that the script has put somewhere; on the real
        // clock the result would differ from run to run.
        if (!clock.pinned()) args.fail("the clock is the real one; set it first");
        clock.advance(args.integer(1));
    } else if (args.isWord(0, "real")) {
        args.expectCount(1);
        clock.unpin();
    } else {
        args.fail("expected set, run, move or real");
    }
}

}  // namespace

void addSetupCommands(CommandTable& t) {
    t.add("restart", "restart", restart);
    t.add("pref", "pref KEY INT | pref KEY absent", pref);
    t.add("set", "set TARGET VALUE", set);
    t.add("load", "load SCENE", load);
    t.add("load-file", "load-file PATH [NAME]", loadFile);
    t.add("frames", "frames N", frames);
    t.add("wait", "wait SECONDS", wait);
    t.add("frametime", "frametime SECONDS", frametime);
    t.add("wallclock",
          "wallclock set \"YYYY-MM-DD HH:MM:SS\" | wallclock run \"YYYY-MM-DD HH:MM:SS\" | wallclock move SECONDS | "
          "wallclock real",
          wallclock);
}

}  // namespace zuvy::scenario
