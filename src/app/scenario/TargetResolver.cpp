/*
 * Follows a parsed target through the live program and ends at a Place: a class, an object or a
 * value with the means to reach it. The head gives the first Place, and each step derives the next
 * from the one before, so every intermediate result must be of a kind the next step accepts.
 * Objects are looked up afresh on each call, through the engine's scenes and assets and the type
 * registry. TargetMissing is thrown where something is not there at the moment, such as an object,
 * a child or a list element; ScenarioError is thrown where the target itself does not make sense
 * or is ambiguous.
 */
#include "app/scenario/TargetResolver.h"

#include <vector>

#include "platform/core/Component.h"
#include "platform/core/SceneObject.h"
#include "platform/engine/Engine.h"
#include "platform/reflect/FieldAccess.h"
#include "platform/scene/Scene.h"

namespace zuvy::scenario {

namespace {

Place objectPlace(Object& object, const std::string& text) {
    Place p;
    p.kind = Place::Kind::Object;
    p.object = &object;
    p.text = text;
    return p;
}

Place staticPlace(const FieldInfo& field, const std::string& text) {
    Place p;
    p.text = text;
    p.type = field.type;
    // A static field belongs to no object, hence the null instance.
    p.address = field.address(nullptr);
    return p;
}

// A field of `self` (an object, or a record's storage).
Place fieldPlace(const FieldInfo& field, void* self, const std::string& text) {
    if (field.isStatic) return staticPlace(field, text);
    Place p;
    p.text = text;
    p.type = field.type;
    p.readOnly = field.readOnly;
    // A property is kept as its field description together with the object it belongs to, instead
    // of an address into storage. The other fields are reached directly by address.
    if (field.isProperty()) {
        p.property = &field;
        p.self = self;
    } else {
        p.address = field.address(self);
    }
    return p;
}

std::string describeObject(const Object& object) {
    if (auto* so = dynamic_cast<const SceneObject*>(&object)) return "'" + so->path() + "'";
    if (auto* c = dynamic_cast<const Component*>(&object))
        return "'" + c->gameObject().path() + "' (" + c->className() + ")";
    return TypeRegistry::classOf(object).name;
}

// A component counts as gone as soon as its scene object is being destroyed. Objects that are
// neither, such as data assets, are not tracked and count as present.
bool isGone(const Object& object) {
    if (auto* so = dynamic_cast<const SceneObject*>(&object)) return so->isDestroying();
    if (auto* c = dynamic_cast<const Component*>(&object)) return c->gameObject().isDestroying();
    return false;
}

}  // namespace

SceneObject* TargetResolver::findRooted(const std::string& path) const {
    // The whole path is tried by names before anything else, so a child that is really called "2"
    // wins over the child at place 2.
    if (SceneObject* o = engine_.scenes().findPath(path)) return o;
    // Names first; a number that names no child picks a child by its place,
    // as `X/N` does.
    const std::size_t slash = path.find('/');
    SceneObject* o = engine_.scenes().findPath(path.substr(0, slash));
    std::size_t start = slash;
    // The walk goes down one name at a time and stops with null at the first part that matches
    // nothing. For "Root/List/2" it finds Root, then List, and if List has no child named "2" it
    // takes child(2). A path without a slash skips the loop, as there is nothing below the root to
    // try.
    while (o && start != std::string::npos) {
        const std::size_t next = path.find('/', start + 1);
        const std::string name =
            path.substr(start + 1, next == std::string::npos ? std::string::npos : next - start - 1);
        SceneObject* child = o->findChild(name);
        // At most eight digits are accepted, which keeps std::stoi within the range of an int, so
        // it cannot throw here.
        if (!child && !name.empty() && name.size() < 9 && name.find_first_not_of("0123456789") == std::string::npos)
            child = o->child(std::stoi(name));
        o = child;
        start = next;
    }
    return o;
}

// Two passes, so that a component of exactly this class is preferred even when one of a subclass
// stands before it on the object. Within a pass the first in component order wins, and null means
// there is none.
Component* findComponentOfClass(const SceneObject& object, const ClassInfo& cls) {
    for (const auto& c : object.components())
        if (&c->classInfo() == &cls) return c.get();
    for (const auto& c : object.components())
        if (c->classInfo().isA(cls)) return c.get();
    return nullptr;
}

Place TargetResolver::resolve(const TargetPath& path) const {
    Place place;
    place.text = path.text;
    if (path.rooted) {
        SceneObject* o = findRooted(path.head);
        if (!o) throw TargetMissing("no object '@" + path.head + "' in the loaded scenes");
        place = objectPlace(*o, path.text);
    } else {
        const ClassInfo* cls = TypeRegistry::find(path.head);
        if (!cls) throw ScenarioError("unknown class '" + path.head + "' in target '" + path.text + "'");
        // The class is not turned into an object yet. A member step may find a static field that
        // needs no instance, and a target that is only a class name stays a class.
        place.kind = Place::Kind::Class;
        place.cls = cls;
    }
    for (const TargetStep& s : path.steps) place = step(place, s, path.text);
    return place;
}

Place TargetResolver::step(const Place& from, const TargetStep& s, const std::string& text) const {
    switch (s.kind) {
        case TargetStep::Kind::Member: return member(from, s.name, text);
        case TargetStep::Kind::Index: {
            // A list count and a property without an address are refused here too, because an
            // element can only be reached through the storage of the list.
            if (from.kind != Place::Kind::Value || from.count || !from.type || from.type->kind != TypeKind::List ||
                !from.address)
                throw ScenarioError("'" + text + "': [" + std::to_string(s.index) + "] needs a list, got a " +
                                    from.typeName());
            const std::size_t size = from.type->size(from.address);
            // parseIndex has already ruled out negative indexes, so the cast cannot wrap. An empty
            // list refuses every index.
            if (static_cast<std::size_t>(s.index) >= size)
                throw TargetMissing("'" + text + "': index " + std::to_string(s.index) + " is out of range (" +
                                    std::to_string(size) + " elements)");
            Place p;
            p.text = text;
            p.type = from.type->element;
            p.address = from.type->at(from.address, static_cast<std::size_t>(s.index));
            // An element of a read-only list is read-only as well.
            p.readOnly = from.readOnly;
            return p;
        }
        case TargetStep::Kind::ChildIndex: {
            // The starting place may be a component or a reference: objectOf leads from either to
            // the scene object whose children are meant.
            SceneObject& o = objectOf(from);
            SceneObject* child = o.child(s.index);
            if (!child)
                throw TargetMissing("'" + text + "': '" + o.path() + "' has no child " + std::to_string(s.index) +
                                    " (" + std::to_string(o.childCount()) + " children)");
            return objectPlace(*child, text);
        }
        case TargetStep::Kind::ChildName: {
            SceneObject& o = objectOf(from);
            SceneObject* child = o.findChild(s.name);
            if (!child) throw TargetMissing("'" + text + "': '" + o.path() + "' has no child '" + s.name + "'");
            return objectPlace(*child, text);
        }
    }
    // Each known kind returns or throws above, so this is reached only by a step whose kind is
    // none of them.
    throw ScenarioError("bad target '" + text + "'");
}

Place TargetResolver::member(const Place& from, const std::string& name, const std::string& text) const {
    switch (from.kind) {
        case Place::Kind::Class: {
            // Static fields are tried before an instance is sought, so they can be read while no
            // object of the class exists.
            const FieldInfo* f = from.cls->findField(name);
            if (f && f->isStatic) return staticPlace(*f, text);
            if (from.cls->kind == ClassKind::Static)
                throw ScenarioError("'" + text + "': " + from.cls->name + " has no static field '" + name + "'");
            Object& instance = instanceOf(*from.cls);
            // The field is looked up in the class the instance really has, not the one that was
            // named, so fields of a subclass can be reached through the name of its parent.
            return fieldOf(instance, TypeRegistry::classOf(instance), name, text);
        }
        case Place::Kind::Object: return fieldOf(*from.object, TypeRegistry::classOf(*from.object), name, text);
        case Place::Kind::Value: break;
    }
    // Must stay ahead of the switch: a count is a bare number whose place is made without a type,
    // and the switch reads the type.
    if (from.count) throw ScenarioError("'" + text + "': a count has no '" + name + "'");
    switch (from.type->kind) {
        // asObject gives a place of kind Object, so this goes one call deeper and no further.
        case TypeKind::Reference: return member(asObject(from), name, text);
        case TypeKind::List: {
            if (name != "count") throw ScenarioError("'" + text + "': a list has no '" + name + "' (only count)");
            Place p;
            p.text = text;
            // The size is taken now and kept as a number. A list that changes later needs a fresh
            // resolve.
            p.count = static_cast<int>(from.type->size(from.address));
            return p;
        }
        case TypeKind::Record: {
            const ClassInfo* record = TypeRegistry::find(from.type->target);
            // A record type that the registry does not know ends in the same error as a missing
            // field.
            const FieldInfo* f = record ? record->findField(name) : nullptr;
            if (!f) throw ScenarioError("'" + text + "': " + typeName(*from.type) + " has no field '" + name + "'");
            Place p = fieldPlace(*f, from.address, text);
            // Read-only is passed down: a writable field inside a read-only record must not be
            // changed through the longer path.
            p.readOnly = p.readOnly || from.readOnly;
            return p;
        }
        default: throw ScenarioError("'" + text + "': a " + from.typeName() + " value has no '" + name + "'");
    }
}

Place TargetResolver::fieldOf(Object& object, const ClassInfo& cls, const std::string& name,
                              const std::string& text) const {
    // A name is tried as a field of the object itself, then as a component class, then, for a
    // scene object, as a field of one of its components. A field therefore hides a component class
    // of the same name.
    if (const FieldInfo* f = cls.findField(name)) return fieldPlace(*f, static_cast<void*>(&object), text);
    const ClassInfo* other = TypeRegistry::find(name);
    if (other && other->kind == ClassKind::Component) {
        const SceneObject* owner = dynamic_cast<const SceneObject*>(&object);
        // For a component the search covers its siblings, so one component can be named through
        // another on the same object. A data object has no owner and falls through to the error at
        // the end.
        if (auto* c = dynamic_cast<const Component*>(&object)) owner = &c->gameObject();
        if (owner) {
            Component* found = findComponentOfClass(*owner, *other);
            if (!found) throw TargetMissing("'" + text + "': '" + owner->path() + "' has no " + name);
            return objectPlace(*found, text);
        }
    }
    if (auto* so = dynamic_cast<SceneObject*>(&object)) {
        // An object stands for its components: the first that has the field,
        // the transform last, so that `enabled` means the object's behaviour.
        const auto& components = so->components();
        // Starting at 1 and wrapping puts component 0 last: three components are tried in the
        // order 1, 2, 0, and a single one as 0. With none the loop does not run, so there is no
        // division by zero.
        for (std::size_t i = 1; i <= components.size(); ++i) {
            Component& c = *components[i % components.size()];
            // The pointer is converted to Object before it becomes void, as in the first line of
            // this method. A void pointer carries no type, so both callers must hand over the same
            // base address.
            if (const FieldInfo* f = c.classInfo().findField(name))
                return fieldPlace(*f, static_cast<void*>(static_cast<Object*>(&c)), text);
        }
        throw ScenarioError("'" + text + "': no component of '" + so->path() + "' has a field '" + name +
                            "', and it is not a component class");
    }
    throw ScenarioError("'" + text + "': " + cls.name + " has no field or component '" + name + "'");
}

Place TargetResolver::asObject(const Place& from) const {
    switch (from.kind) {
        case Place::Kind::Object: return from;
        case Place::Kind::Class: return objectPlace(instanceOf(*from.cls), from.text);
        case Place::Kind::Value: break;
    }
    if (from.count || !from.type || from.type->kind != TypeKind::Reference)
        throw ScenarioError("'" + from.text + "' names a " + from.typeName() + " value, not an object");
    // The reference is read at this moment, so the result is whatever it points to now. An empty
    // one is reported as missing, not as a mistake in the target.
    Object* target = from.read().asObject();
    if (!target) throw TargetMissing("'" + from.text + "' is an empty reference");
    return objectPlace(*target, from.text);
}

// Accepts a scene object, a component, which stands for its owner, or whatever asObject can turn
// into one of these. Data objects have no place in a scene and are refused.
SceneObject& TargetResolver::objectOf(const Place& place) const {
    const Place p = asObject(place);
    if (auto* so = dynamic_cast<SceneObject*>(p.object)) return *so;
    if (auto* c = dynamic_cast<Component*>(p.object)) return c->gameObject();
    throw ScenarioError("'" + place.text + "' names a data object, not a scene object");
}

Component& TargetResolver::componentOf(const Place& place, const ClassInfo& cls) const {
    const Place p = asObject(place);
    // A target that already names a fitting component is taken as it is, even if its object has
    // another of the class earlier in its list. Otherwise the search covers that object only, not
    // its children.
    if (auto* c = dynamic_cast<Component*>(p.object); c && c->classInfo().isA(cls)) return *c;
    SceneObject& o = objectOf(p);
    if (Component* found = findComponentOfClass(o, cls)) return *found;
    throw TargetMissing("'" + place.text + "': '" + o.path() + "' has no " + cls.name);
}

Object& TargetResolver::instanceOf(const ClassInfo& cls) const {
    switch (cls.kind) {
        case ClassKind::Static:
            throw ScenarioError(cls.name + " has only static members; name one of them (" + cls.name + ".Name)");
        case ClassKind::Record: throw ScenarioError(cls.name + " is a record type; reach one through a field");
        case ClassKind::DataAsset: {
            // An asset that is already loaded is preferred, so the script works on the object in
            // use. Only otherwise is it loaded under the name of its class, and a failure becomes
            // a ScenarioError that names the class.
            if (DataAsset* loaded = engine_.assets().findLoadedOfClass(cls)) return *loaded;
            try {
                return engine_.assets().get(cls.name);
            } catch (const std::exception& e) {
                throw ScenarioError("cannot load the data object " + cls.name + ": " + e.what());
            }
        }
        case ClassKind::Component: break;
    }
    // A class may register its current object in a static reference field called Instance, which
    // settles the choice without a search. A property of that name is left alone, because the
    // field is read straight from its address.
    if (const FieldInfo* f = cls.findField("Instance");
        f && f->isStatic && f->type->kind == TypeKind::Reference && !f->isProperty()) {
        Object* registered = readValue(*f->type, f->address(nullptr)).asObject();
        // An empty registration, one of another class or one whose object is being destroyed is
        // ignored, and the search through the scenes decides instead.
        if (registered && TypeRegistry::classOf(*registered).isA(cls) && !isGone(*registered)) return *registered;
    }
    // Exactly this class first, so that a subclass does not make its parent ambiguous.
    std::vector<Component*> exact, derived;
    for (Scene* scene : engine_.scenes().loadedScenes()) {
        for (std::size_t r = 0; r < scene->roots().size(); ++r) {
            forEachInTree(*scene->roots()[r], [&](SceneObject& o) {
                // Objects on their way out are skipped, so that an old object does not make its
                // replacement ambiguous.
                if (o.isDestroying()) return;
                for (const auto& c : o.components()) {
                    const ClassInfo& ci = c->classInfo();
                    if (&ci == &cls) {
                        exact.push_back(c.get());
                    } else if (ci.isA(cls)) {
                        derived.push_back(c.get());
                    }
                }
            });
        }
    }
    // Subclasses count only when no component of exactly this class exists, shown or not. With one
    // hidden Enemy and two shown components of a subclass, the hidden Enemy is the one returned.
    const std::vector<Component*>& all = exact.empty() ? derived : exact;
    std::vector<Component*> shown;
    // Activity in the hierarchy narrows the choice: of three candidates with one active, that one
    // is meant. Two or more active ones are an error, as picking the first would depend on scene
    // order.
    for (Component* c : all)
        if (c->gameObject().activeInHierarchy()) shown.push_back(c);
    if (shown.size() == 1) return *shown.front();
    if (shown.size() > 1)
        throw ScenarioError(std::to_string(shown.size()) + " components of class " + cls.name +
                            " are shown; name one by its @path (first: " + describeObject(*shown.front()) + ")");
    // With nothing active, a lone hidden component is still accepted, so a closed panel can be
    // named by its class. Several hidden ones are ambiguous and need a path.
    if (all.size() == 1) return *all.front();
    if (all.empty()) throw TargetMissing("no " + cls.name + " in the loaded scenes");
    throw ScenarioError(std::to_string(all.size()) + " components of class " + cls.name +
                        " in the loaded scenes, none shown; name one by its @path");
}

}  // namespace zuvy::scenario
