/*
 * Translates the options into a scene and a list of statics, and writes such statics into the
 * game's classes by name through reflection.
 */
#include "app/StartPoint.h"

#include <stdexcept>

#include "platform/reflect/ClassInfo.h"
#include "platform/reflect/FieldAccess.h"
#include "platform/reflect/TypeRegistry.h"

namespace zuvy {

StartPoint startPointOf(const Options& options) {
    StartPoint start;
    start.scene = options.scene.value_or("MainGUi");
    // The level decides the scene, whatever --scene said. The parser refuses --level with
    // --challenge; given both, the challenge's scene would win and both statics would be listed.
    if (options.level) {
        start.scene = "qwerty";
        start.statics.push_back({"LevelController", "CurrentLevel", *options.level});
    }
    if (options.challenge) {
        start.scene = "gp";
        start.statics.push_back({"myLevelController", "CurrentLevel", *options.challenge});
    }
    return start;
}

void applyStartStatic(const StartStatic& s) {
    const ClassInfo* cls = TypeRegistry::find(s.className);
    if (!cls) throw std::runtime_error("this build has no class " + s.className);
    const FieldInfo* field = cls->findField(s.field);
    if (!field || !field->isStatic) throw std::runtime_error(s.className + " has no static " + s.field);
    // A static belongs to no object, hence the null instance. A property goes through its setter,
    // a plain field is written at its address, and either way an empty text means success.
    const std::string why = field->isProperty() ? field->set(nullptr, Value(s.value))
                                                : writeValue(*field->type, field->address(nullptr), Value(s.value));
    if (!why.empty()) throw std::runtime_error("cannot set " + s.className + "." + s.field + ": " + why);
}

}  // namespace zuvy
