/*
 * Registers the probe's operations by name for bindings to call, and clears its shared call list
 * when statics are reset.
 */
#include "UiProbe.h"

#include "platform/reflect/ClassBuilder.h"

namespace zuvy::test {

ZUVY_REGISTER(UiProbe) {
    cls.op("Ping", &UiProbe::Ping)
        .op("Take", &UiProbe::Take)
        .op("Flag", &UiProbe::Flag)
        .op("Name", &UiProbe::Name)
        .op("Level", &UiProbe::Level)
        .resetStatics([] { UiProbe::calls.clear(); });
}

}  // namespace zuvy::test
