/*
 * Two small components that tests drive through the engine: one flips a pair of panels, the other
 * moves its object by input axes. Both register their fields by name, and PanelSwitch registers
 * its Switch operation too.
 */
#include "TestComponents.h"

#include "platform/engine/Engine.h"
#include "platform/input/Input.h"
#include "platform/reflect/ClassBuilder.h"

namespace zuvy::test {

void PanelSwitch::Switch() {
    // Counted before the handles are looked at, so a switch with neither panel set still records
    // its presses.
    ++presses;
    if (show) show->setActive(true);
    if (hide) hide->setActive(false);
}

void AxisWalker::onFixedStep() {
    Engine& engine = Engine::current();
    const Input& input = engine.service<Input>();
    const Vec3 step(input.axis("Horizontal"), 0, input.axis("Vertical"));
    // Scaled by the step's time: at speed 3 a full axis covers three units per second.
    transform().translate(step * speed * engine.clock().deltaTime());
}

ZUVY_REGISTER(PanelSwitch) {
    cls.base<Component>()
        .field("show", &PanelSwitch::show)
        .field("hide", &PanelSwitch::hide)
        .field("presses", &PanelSwitch::presses)
        .op("Switch", &PanelSwitch::Switch);
}

ZUVY_REGISTER(AxisWalker) { cls.base<Component>().field("speed", &AxisWalker::speed); }

}  // namespace zuvy::test
