// The parts of components and objects that need the registry: a component's
// class, and adding a component by its class. They live here, above the
// object layer, so that layer knows no registry.
#include "platform/core/Component.h"
#include "platform/core/SceneObject.h"
#include "platform/reflect/ClassInfo.h"
#include "platform/reflect/TypeRegistry.h"

namespace zuvy {

const ClassInfo& Component::classInfo() const { return TypeRegistry::classOf(*this); }
const std::string& Component::className() const { return classInfo().name; }

Component& SceneObject::addComponent(const ClassInfo& cls) {
    auto component = cls.createComponent();
    Component& ref = *component;
    attach(std::move(component));
    return ref;
}

}  // namespace zuvy
