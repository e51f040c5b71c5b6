// Scripts made of scripts, the world's hash and the stopwatch.
#include <cstdio>

#include "app/scenario/CommandArgs.h"
#include "app/scenario/CommandTable.h"
#include "app/scenario/ScenarioError.h"
#include "app/scenario/ScenarioSession.h"
#include "app/scenario/WorldHash.h"

namespace zuvy::scenario {

namespace {

void include(ScenarioSession& s, const CommandArgs& args) {
    args.expectCount(1);
    s.include(args.name(0));
}

void hash(ScenarioSession& s, const CommandArgs& args) {
    args.expectCount(0);
    // Printed as a note, in the same hex form that expectHash compares, so the value can be copied
    // into a script.
    s.note("world hash " + WorldHash::hex(WorldHash::of(s.engine())));
}

// A stopwatch reading for route timings: scripts mark moments (control
// handed over, the win) and scripts/route_times.sh subtracts them.
void time(ScenarioSession& s, const CommandArgs& args) {
    args.expectCount(1);
    char seconds[32];
    std::snprintf(seconds, sizeof seconds, "%.2f", s.simulatedSeconds());
    s.note("time " + args.name(0) + " " + seconds + " s");
}

void expectHash(ScenarioSession& s, const CommandArgs& args) {
    args.expectCount(1);
    const std::string want = args.name(0);
    // A malformed hash is an error in the script, not a failed check. Upper case is refused
    // because the comparison below is by text and would not match it.
    if (want.size() != 16 || want.find_first_not_of("0123456789abcdef") != std::string::npos)
        args.fail("a world hash is 16 lower-case hex digits, got '" + want + "'");
    const std::string got = WorldHash::hex(WorldHash::of(s.engine()));
    s.check(got == want, "world hash " + want, got);
}

}  // namespace

void addScriptCommands(CommandTable& t) {
    t.add("include", "include PATH", include);
    t.add("hash", "hash", hash);
    t.add("time", "time LABEL", time);
    t.add("expect hash", "expect hash HEX", expectHash);
}

}  // namespace zuvy::scenario
