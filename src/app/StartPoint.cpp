/*
 * Works out the scene and level statics a run starts with, and writes such statics into the game's
 * classes by name. runHeadless applies them after resetting the statics and before loading the
 * scene.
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
    if (options.level) {
        start.scene = "qwerty";
        // Classes and fields are named by text, so a wrong name shows up only when
        // applyStartStatic looks it up.
        start.statics.push_back({"LevelController", "CurrentLevel", *options.level});
    }
    if (options.challenge) {
        start.scene = "gp";
        start.statics.push_back({"myLevelController", "CurrentLevel", *options.challenge});
    }
    return start;
}

void applyStartStatic(const StartStatic& start) {
    const ClassInfo* cls = TypeRegistry::find(start.className);
    if (!cls) throw std::runtime_error("this build has no class " + start.className);
    const FieldInfo* field = cls->findField(start.field);
    if (!field || !field->isStatic) throw std::runtime_error(start.className + " has no static " + start.field);
    // A property goes through its setter, a plain field is written at its address. The null stands
    // for the instance, which a static has none of. Both return an empty string on success.
    const std::string why = field->isProperty() ? field->set(nullptr, Value(start.value))
                                                : writeValue(*field->type, field->address(nullptr), Value(start.value));
    if (!why.empty()) throw std::runtime_error("cannot set " + start.className + "." + start.field + ": " + why);
}

}  // namespace zuvy
