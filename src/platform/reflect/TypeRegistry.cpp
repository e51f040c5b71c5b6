/*
 * Keeps the table of registered classes and answers lookups by name and by C++ type. add() stores
 * a bare entry together with the function that describes it; a later lookup first runs the pending
 * descriptions, then searches. The ClassInfo methods build on that: they climb from a class to its
 * base with one type lookup per step. Everything lives in a single Registry that is shared by all
 * callers and grows but never drops an entry.
 */
#include "platform/reflect/TypeRegistry.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>
#include <unordered_map>

#include "platform/core/Object.h"

namespace zuvy {
namespace {

struct Entry {
    // Held by pointer so that a ClassInfo stays where it is when the vector grows: callers keep
    // the addresses and isA() compares them.
    std::unique_ptr<ClassInfo> info;
    TypeRegistry::Describe describe;
    bool described = false;
};

struct Registry {
    std::vector<Entry> entries;
    std::unordered_map<std::string, std::size_t> byName;
    std::unordered_map<std::type_index, std::size_t> byType;
    std::unordered_map<std::type_index, std::unique_ptr<ClassInfo>> unregistered;
    std::size_t describedCount = 0;  // entries [0, describedCount) are described
    bool describing = false;
};

Registry& registry() {
    // Built on first use, so a registration that runs during program start finds it ready
    // whichever source file comes first.
    static Registry r;
    return r;
}

// Descriptions are filled lazily: a field's type may name a class whose own
// registration runs later during program start.
void describeAll() {
    Registry& r = registry();
    // Every lookup passes here, so the common case must cost nothing.
    if (r.describedCount == r.entries.size() || r.describing) return;
    // A description may itself look up a class. The flag makes that inner call return at once, so
    // it can get an entry whose fields are not filled in yet.
    r.describing = true;
    // With 10 entries described and 12 present, only 10 and 11 are visited. The size is read again
    // each round, so entries added meanwhile are covered too.
    for (std::size_t i = r.describedCount; i < r.entries.size(); ++i) {
        Entry& e = r.entries[i];
        if (!e.described) {
            e.described = true;
            e.describe(*e.info);
        }
    }
    r.describedCount = r.entries.size();
    r.describing = false;
}

std::string demangle(const char* mangled) {
    int status = 0;
    // The demangler allocates its result with malloc, hence std::free. If it fails, the mangled
    // name is used as it is.
    std::unique_ptr<char, void (*)(void*)> d(abi::__cxa_demangle(mangled, nullptr, nullptr, &status), std::free);
    std::string name = status == 0 && d ? d.get() : mangled;
    auto colon = name.rfind("::");
    return colon == std::string::npos ? name : name.substr(colon + 2);
}

}  // namespace

bool TypeRegistry::add(const char* name, std::type_index type, ClassKind kind, Describe describe) {
    Registry& r = registry();
    auto info = std::make_unique<ClassInfo>();
    info->name = name;
    info->type = type;
    info->kind = kind;
    // Both maps take the index that the push below fills. Registering a name or type again points
    // its map at the newer entry, while the older one stays in the list.
    r.byName[name] = r.entries.size();
    r.byType[type] = r.entries.size();
    r.entries.push_back({std::move(info), describe, false});
    return true;
}

const ClassInfo* TypeRegistry::find(std::string_view name) {
    describeAll();
    Registry& r = registry();
    auto it = r.byName.find(std::string(name));
    return it == r.byName.end() ? nullptr : r.entries[it->second].info.get();
}

const ClassInfo* TypeRegistry::find(std::type_index type) {
    describeAll();
    Registry& r = registry();
    auto it = r.byType.find(type);
    return it == r.byType.end() ? nullptr : r.entries[it->second].info.get();
}

const ClassInfo& TypeRegistry::classOf(const Object& object) {
    const std::type_index type = typeid(object);
    if (const ClassInfo* info = find(type)) return *info;
    // Kept per type, so repeated calls return the same bare entry and its address stays valid.
    auto& slot = registry().unregistered[type];
    if (!slot) {
        slot = std::make_unique<ClassInfo>();
        slot->name = demangle(type.name());
        slot->type = type;
    }
    return *slot;
}

std::vector<const ClassInfo*> TypeRegistry::all() {
    describeAll();
    std::vector<const ClassInfo*> out;
    for (const Entry& e : registry().entries) out.push_back(e.info.get());
    return out;
}

void TypeRegistry::resetStatics() {
    // The reset functions belong to the descriptions, so a class not described yet would have none
    // to run.
    describeAll();
    for (const Entry& e : registry().entries)
        for (const auto& reset : e.info->staticResets) reset();
}

const ClassInfo* ClassInfo::base() const {
    // Without the second test, a class that names itself as its base would keep the walks below
    // going forever. An unregistered base also ends the walk, as find() returns null.
    if (baseType == typeid(void) || baseType == type) return nullptr;
    return TypeRegistry::find(baseType);
}

const FieldInfo* ClassInfo::findField(std::string_view fieldName) const {
    // The class's own fields are searched before its base's, so a field redeclared under the same
    // name hides the inherited one.
    for (const ClassInfo* c = this; c; c = c->base())
        for (const FieldInfo& f : c->fields)
            if (f.name == fieldName) return &f;
    return nullptr;
}

const OperationInfo* ClassInfo::findOperation(std::string_view opName) const {
    for (const ClassInfo* c = this; c; c = c->base())
        for (const OperationInfo& o : c->operations)
            if (o.name == opName) return &o;
    return nullptr;
}

bool ClassInfo::isA(const ClassInfo& other) const {
    for (const ClassInfo* c = this; c; c = c->base())
        if (c == &other) return true;
    return false;
}

std::vector<const FieldInfo*> ClassInfo::allFields() const {
    std::vector<const FieldInfo*> out;
    // Inherited fields come first: for a Transform, `enabled` precedes `position`. A name declared
    // at both levels is listed twice.
    if (const ClassInfo* b = base()) out = b->allFields();
    for (const FieldInfo& f : fields) out.push_back(&f);
    return out;
}

std::string typeName(const TypeDesc& type) {
    switch (type.kind) {
        case TypeKind::Reference:
            if (type.handleTarget == HandleTarget::ToObject) return "object";
            if (const ClassInfo* c = TypeRegistry::find(type.target)) return c->name;
            return demangle(type.target.name());
        case TypeKind::Record:
            if (const ClassInfo* c = TypeRegistry::find(type.target)) return c->name;
            return demangle(type.target.name());
        // Recurses into the element type, so a vector of vectors of int reads "list of list of
        // int".
        case TypeKind::List: return "list of " + typeName(*type.element);
        default: return type.name;
    }
}

}  // namespace zuvy
