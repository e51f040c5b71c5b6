#pragma once

#include <string_view>
#include <typeindex>
#include <vector>

#include "platform/reflect/ClassInfo.h"

namespace zuvy {

template <class C>
class ClassBuilder;

// Every class that data can name. Classes register at program start through
// ZUVY_REGISTER; their descriptions are filled in on first use, when every
// registered type is known.
class TypeRegistry {
public:
    using Describe = void (*)(ClassInfo& info);

    static bool add(const char* name, std::type_index type, ClassKind kind, Describe describe);
    static const ClassInfo* find(std::string_view name);
    static const ClassInfo* find(std::type_index type);
    // The class of a live object; unregistered classes get a bare entry named
    // after the C++ type, so logs can still name them.
    static const ClassInfo& classOf(const Object& object);
    static std::vector<const ClassInfo*> all();

    // Puts every static of every registered class back to its program-start
    // value: the one reset point for tests and scenario runs.
    static void resetStatics();
};

}  // namespace zuvy
