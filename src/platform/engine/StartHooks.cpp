/*
 * Runs registered hooks in the order added, from a function-local list that exists even during
 * other files' static initialisation.
 */
#include "platform/engine/StartHooks.h"

#include <vector>

namespace zuvy {

namespace {
std::vector<StartHooks::Hook>& hooks() {
    static std::vector<StartHooks::Hook> list;
    return list;
}
}  // namespace

void StartHooks::add(Hook hook) { hooks().push_back(hook); }

void StartHooks::runAll(Engine& engine) {
    for (Hook hook : hooks()) hook(engine);
}

}  // namespace zuvy
