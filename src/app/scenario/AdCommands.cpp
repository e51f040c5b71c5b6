// `ads`: the levers of the simulated ad network. Its answers reach the game
// through the frame queue, so they take effect at the next frame.
#include "app/scenario/CommandArgs.h"
#include "app/scenario/CommandTable.h"
#include "app/scenario/ScenarioError.h"
#include "app/scenario/ScenarioSession.h"
#include "platform/ads/SimulatedAdNetwork.h"
#include "platform/engine/Engine.h"

namespace zuvy::scenario {

namespace {

SimulatedAdNetwork& network(ScenarioSession& s) { return SimulatedAdNetwork::of(s.engine()); }

// With no load pending there is nothing to answer; the game may simply have
// asked earlier, so that is no error.
void loaded(ScenarioSession& s, const CommandArgs& args) {
    args.expectCount(0);
    network(s).completeLoads();
}

void loadFailed(ScenarioSession& s, const CommandArgs& args) {
    args.expectCount(0);
    network(s).failLoads();
}

void onScreen(ScenarioSession& s, const CommandArgs& args, bool (SimulatedAdNetwork::*lever)(), const char* what) {
    args.expectCount(0);
    if (!(network(s).*lever)()) throw ScenarioError(std::string("no advert on screen to ") + what);
}

void earn(ScenarioSession& s, const CommandArgs& args) { onScreen(s, args, &SimulatedAdNetwork::earn, "pay a reward"); }
void close(ScenarioSession& s, const CommandArgs& args) { onScreen(s, args, &SimulatedAdNetwork::close, "close"); }
void showFailed(ScenarioSession& s, const CommandArgs& args) {
    onScreen(s, args, &SimulatedAdNetwork::failShow, "fail");
}

void automatic(ScenarioSession& s, const CommandArgs& args) {
    args.expectCount(0);
    network(s).configure(AdSimulationSettings::automatic(1.0, 0.0));
}

// Loads the game has asked for that the network has not answered yet.
void expectPending(ScenarioSession& s, const CommandArgs& args) {
    args.expectCount(1);
    const int want = args.integer(0);
    const int got = network(s).pendingLoads();
    s.check(got == want, "ads-pending " + std::to_string(want), std::to_string(got));
}

}  // namespace

void addAdCommands(CommandTable& t) {
    t.add("ads loaded", "ads loaded", loaded);
    t.add("ads load-failed", "ads load-failed", loadFailed);
    t.add("ads earn", "ads earn", earn);
    t.add("ads close", "ads close", close);
    t.add("ads show-failed", "ads show-failed", showFailed);
    t.add("ads auto", "ads auto", automatic);
    t.add("expect ads-pending", "expect ads-pending N", expectPending);
}

}  // namespace zuvy::scenario
