#pragma once

namespace zuvy {

class Engine;

// Work of the game's at every program start: the settings kept in the
// profile go into the services. A hook runs at the start of the first frame
// after the engine was made or restarted, so the services a window installs
// after making the engine get them too; a scene's first frame already sees
// them. Hooks are added by static registration, in no particular order.
class StartHooks {
public:
    using Hook = void (*)(Engine& engine);
    static void add(Hook hook);
    static void runAll(Engine& engine);
};

}  // namespace zuvy
