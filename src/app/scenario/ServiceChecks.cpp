// Checks on the program as a whole: profile, scene, clock, log, sound,
// notifications.
#include <cmath>

#include "app/scenario/CommandArgs.h"
#include "app/scenario/CommandTable.h"
#include "app/scenario/ScenarioError.h"
#include "app/scenario/ScenarioSession.h"
#include "platform/audio/SoundRecorder.h"
#include "platform/engine/Engine.h"
#include "platform/notifications/Notifications.h"
#include "platform/store/Store.h"

namespace zuvy::scenario {

namespace {

std::string quoted(const std::string& s) { return "\"" + s + "\""; }

// The key is looked up at the moment of the check. The second argument decides the kind of check:
// the word "absent" asks for no such key, anything else is read as the integer the key must hold.
void expectPref(ScenarioSession& s, const CommandArgs& args) {
    args.expectCount(2);
    const std::string key = args.name(0);
    const Store& store = s.engine().store();
    const std::string got = store.has(key) ? std::to_string(store.getInt(key)) : "absent";
    if (args.isWord(1, "absent")) {
        s.check(!store.has(key), "pref " + quoted(key) + " absent", got);
    } else {
        const int want = args.integer(1);
        // Both halves are needed: with `expect pref coins 0` a missing key must fail rather than
        // pass for a stored 0. The two cases also read differently in the message, "absent"
        // against "0".
        s.check(store.has(key) && store.getInt(key) == want, "pref " + quoted(key) + " = " + std::to_string(want), got);
    }
}

// The names must be equal, case included. An empty active name is reported as "no scene", so the
// message does not show a bare pair of quotes.
void expectScene(ScenarioSession& s, const CommandArgs& args) {
    args.expectCount(1);
    const std::string want = args.name(0);
    const std::string& got = s.engine().scenes().activeSceneName();
    s.check(got == want, "scene " + quoted(want), got.empty() ? "no scene" : quoted(got));
}

// A load is carried out at the end of the frame that asked for it, so a
// press or a call can be checked for the load it asked for before a frame runs.
void expectLoading(ScenarioSession& s, const CommandArgs& args) {
    args.expectCount(1);
    const auto& pending = s.engine().scenes().pendingLoad();
    const std::string got = pending ? quoted(*pending) : "none";
    if (args.isWord(0, "none")) {
        s.check(!pending, "no scene load asked for", got);
        return;
    }
    const std::string want = args.name(0);
    // The test of `pending` must come first, because only a load that was asked for has a name to
    // compare. Without one the check fails with "none" as what was found.
    s.check(pending && *pending == want, "a load of scene " + quoted(want) + " asked for", got);
}

void expectTimescale(ScenarioSession& s, const CommandArgs& args) {
    args.expectCount(1);
    const float want = args.number(0);
    const float got = s.engine().clock().timeScale();
    // The tolerance is absolute, not a share of the value: against a wanted 0.5, a scale of
    // 0.50005 passes and 0.5002 fails. It absorbs the rounding of scales that were computed rather
    // than set.
    s.check(std::abs(got - want) <= 1e-4f, "timescale " + Value(want).describe(), Value(got).describe());
}

// Without a count, one or more occurrences of the line pass. With a count the number must match
// exactly, so `expect log "LINE" 0` is the way to say that the line was not logged.
void expectLog(ScenarioSession& s, const CommandArgs& args) {
    args.expectCount(1, 2);
    const std::string line = args.text(0);
    const auto got = static_cast<long>(s.engine().log().count(line));
    if (args.size() == 1) {
        // What was found can be a fixed text, since this check fails only when the count is zero.
        s.check(got > 0, "log line " + quoted(line), "0 times");
        return;
    }
    const int want = args.integer(1);
    // A negative count could not match any log, so it is reported as a mistake in the script
    // instead of as a failed check.
    if (want < 0) args.fail("the count must not be negative");
    s.check(got == want, "log line " + quoted(line) + " " + std::to_string(want) + " time(s)",
            std::to_string(got) + " time(s)");
}

// Counting plays needs a backend that records them, so the sound service is cast to the recording
// type. Any other backend ends the command with an error, because a count of zero would then mean
// nothing.
SoundRecorder& recorder(ScenarioSession& s) {
    auto* r = dynamic_cast<SoundRecorder*>(&s.engine().service<SoundService>());
    if (!r) throw ScenarioError("the sound backend of this run keeps no record of what was played");
    return *r;
}

void expectSound(ScenarioSession& s, const CommandArgs& args) {
    args.expectCount(2);
    const std::string cue = args.name(0);
    const int want = args.integer(1);
    if (want < 0) args.fail("the count must not be negative");
    // The wanted count is validated before the recorder is fetched, so a bad argument is reported
    // first, even in a run whose backend keeps no record.
    const int got = recorder(s).timesAsked(cue);
    s.check(got == want, "sound " + quoted(cue) + " asked " + std::to_string(want) + " time(s)",
            std::to_string(got) + " time(s)");
}

void expectMusic(ScenarioSession& s, const CommandArgs& args) {
    args.expectCount(2);
    const std::string cue = args.name(0);
    const bool want = args.boolean(1);
    const SoundService& sound = recorder(s);
    // The verdict rests on the named cue alone. The current music is read only for the message, to
    // show what was playing when the check failed.
    const bool got = sound.isMusicPlaying(cue);
    const std::string playing = sound.currentMusic().empty() ? "no music" : quoted(sound.currentMusic()) + " playing";
    s.check(got == want, "music " + quoted(cue) + (want ? " playing" : " not playing"), playing);
}

void expectNotifications(ScenarioSession& s, const CommandArgs& args) {
    args.expectCount(1);
    const int want = args.integer(0);
    const auto got = static_cast<long>(s.engine().service<Notifications>().pendingCount());
    s.check(got == want, std::to_string(want) + " pending notification(s)", std::to_string(got));
}

// The wanted notification in expectNotification is printed in this same order, also with its delay
// narrowed to float, so that the two can be compared by eye.
std::string describe(const Notification& n) {
    return quoted(n.title) + " " + quoted(n.text) + " " + Value(static_cast<float>(n.delaySeconds())).describe() + " " +
           quoted(n.data);
}

void expectNotification(ScenarioSession& s, const CommandArgs& args) {
    args.expectCount(4);
    const std::string title = args.text(0);
    const std::string text = args.text(1);
    const double seconds = args.number(2);
    const std::string data = args.text(3);
    // The schedule keeps milliseconds.
    constexpr double kTolerance = 0.002;
    // The loop goes through the whole list even after a match, because it also builds the text of
    // what is pending, with "; " between entries.
    std::string pending;
    bool found = false;
    for (const Notification& n : s.engine().service<Notifications>().pending()) {
        // Title, text, data and delay must all match on one and the same notification; two that
        // each match in part do not add up. For a wanted 1.5 seconds, a delay of 1.501 passes and
        // 1.503 does not.
        found = found || (n.title == title && n.text == text && n.data == data &&
                          std::abs(n.delaySeconds() - seconds) <= kTolerance);
        pending += (pending.empty() ? "" : "; ") + describe(n);
    }
    s.check(found,
            "a pending notification " + quoted(title) + " " + quoted(text) + " " +
                Value(static_cast<float>(seconds)).describe() + " " + quoted(data),
            pending.empty() ? "none pending" : pending);
}

}  // namespace

// The second text of each entry is its usage line. The handler enforces the number of arguments
// itself with expectCount, so a change to one form has to be made in both places.
void addServiceChecks(CommandTable& t) {
    t.add("expect pref", "expect pref KEY INT | expect pref KEY absent", expectPref);
    t.add("expect scene", "expect scene NAME", expectScene);
    t.add("expect loading", "expect loading SCENE | expect loading none", expectLoading);
    t.add("expect timescale", "expect timescale FLOAT", expectTimescale);
    t.add("expect log", "expect log \"LINE\" [N]", expectLog);
    t.add("expect sound", "expect sound CUE N", expectSound);
    t.add("expect music", "expect music CUE BOOL", expectMusic);
    t.add("expect notifications", "expect notifications N", expectNotifications);
    t.add("expect notification", "expect notification \"TITLE\" \"TEXT\" SECONDS \"DATA\"", expectNotification);
}

}  // namespace zuvy::scenario
