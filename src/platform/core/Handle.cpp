/*
 * Builds the error for a call through an empty handle, naming the handle's label and its target
 * type.
 */
#include "platform/core/Handle.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>

namespace zuvy {

namespace {
std::string readableTypeName(const char* mangled) {
    int status = 0;
    // The demangler allocates its result with malloc, hence free as the deleter.
    std::unique_ptr<char, void (*)(void*)> demangled(abi::__cxa_demangle(mangled, nullptr, nullptr, &status),
                                                     std::free);
    std::string name = status == 0 && demangled ? demangled.get() : mangled;
    const std::string prefix = "zuvy::";
    // Only a leading prefix goes: "zuvy::Transform" becomes "Transform".
    if (name.rfind(prefix, 0) == 0) name.erase(0, prefix.size());
    return name;
}
}  // namespace

void HandleBase::throwMissing(const char* typeName) const {
    std::string what = "missing reference ";
    what += label_ ? label_ : "(unnamed)";
    what += " (";
    what += readableTypeName(typeName);
    what += ")";
    throw MissingReference(what);
}

}  // namespace zuvy
