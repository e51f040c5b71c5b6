/*
 * Copies object trees in two passes. copyTree() creates the objects and components, copies their
 * values and records which copy stands for which original; remapAll() then turns copied handles to
 * originals into handles to their copies. The second pass must wait for the whole first one,
 * because a field may point at an object further on in the tree that has no copy yet. Handles to
 * things outside the copied tree find no entry and keep their target.
 */
#include "platform/scene/Cloner.h"

#include <algorithm>
#include <cstdint>
#include <unordered_map>
#include <vector>

#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"
#include "platform/reflect/ClassInfo.h"
#include "platform/reflect/TypeRegistry.h"
#include "platform/scene/Scene.h"

namespace zuvy {

namespace {

// Which copy stands for which original. A whole scene is copied through a
// table indexed by the originals' slots, since its objects fill most of the
// slots and every handle of every copied field is a lookup; a few objects
// (a prefab put in play) through a hash map, which costs nothing up front.
class CopyMap {
public:
    explicit CopyMap(bool wholeScene) : dense_(wholeScene) {
        if (dense_) entries_.reserve(ObjectTable::slotCount());
    }
    void add(const Object& original, Object* copy) {
        const ObjectId id = original.id();
        if (!dense_) {
            sparse_[key(id)] = copy;
            return;
        }
        // Grows at least twofold to avoid a resize per object: with 100 entries, index 100 makes
        // it 200, while index 500 makes it 501.
        if (id.index >= entries_.size()) entries_.resize(std::max<std::size_t>(id.index + 1, entries_.size() * 2));
        entries_[id.index] = {id.generation, copy};
    }
    Object* find(ObjectId id) const {
        if (!dense_) {
            auto it = sparse_.find(key(id));
            return it == sparse_.end() ? nullptr : it->second;
        }
        if (id.index >= entries_.size()) return nullptr;
        const Entry& e = entries_[id.index];
        // The generation must match, or a handle to an earlier object of a reused slot would be
        // taken for the current one. Slots never added hold a null copy.
        return e.generation == id.generation ? e.copy : nullptr;
    }

private:
    struct Entry {
        std::uint32_t generation = 0;
        Object* copy = nullptr;
    };
    // Index in the upper half, generation in the lower: index 2 with generation 3 gives
    // 0x200000003.
    static std::uint64_t key(ObjectId id) { return (std::uint64_t(id.index) << 32) | id.generation; }
    bool dense_;
    std::vector<Entry> entries_;
    std::unordered_map<std::uint64_t, Object*> sparse_;
};

void copyFields(const ClassInfo& cls, Object* from, Object* to) {
    for (const FieldInfo* f : cls.allFields()) {
        // A copy makes its own state again (a marker registers its copy).
        if (f->isStatic || f->readOnly) continue;
        if (f->isProperty()) {
            // Goes through the getter and setter, so whatever the setter does also happens on the
            // copy.
            f->set(to, f->get(from));
        } else {
            // Copies the stored value whole; handles inside it still name the originals until
            // remapAll() runs.
            f->type->assign(f->address(to), f->address(from));
        }
    }
}

// Points every handle inside a value of `type` that names a template object at its copy.
void remap(const TypeDesc& type, void* at, const CopyMap& copies) {
    switch (type.kind) {
        case TypeKind::Reference: {
            auto* h = static_cast<HandleBase*>(at);
            // The label is carried over, as only the target changes.
            if (Object* copy = copies.find(h->id())) *h = HandleBase(copy, h->label());
            return;
        }
        case TypeKind::List:
            for (std::size_t i = 0, n = type.size(at); i < n; ++i) remap(*type.element, type.at(at, i), copies);
            return;
        case TypeKind::Record:
            // Only stored fields are entered, since the handle is rewritten in place and a
            // property offers no address for that.
            if (const ClassInfo* cls = TypeRegistry::find(type.target))
                for (const FieldInfo* f : cls->allFields())
                    if (!f->isStatic && !f->isProperty()) remap(*f->type, f->address(at), copies);
            return;
        default: return;
    }
}

SceneObject& copyTree(const SceneObject& original, Scene& scene, SceneObject* parent, CopyMap& copies,
                      std::vector<std::pair<const ClassInfo*, Component*>>& made) {
    SceneObject& copy = scene.createObject(original.name(), parent);
    copies.add(original, &copy);
    copies.add(original.transform(), &copy.transform());
    copy.setTag(original.tag());
    copy.setActive(original.activeSelf());
    copy.transform().setLocalPosition(original.transform().localPosition());
    copy.transform().setLocalRotation(original.transform().localRotation());
    copy.transform().setLocalScale(original.transform().localScale());
    // Starts at 1: the new object already has its transform, whose pose is set above.
    for (std::size_t i = 1; i < original.components().size(); ++i) {
        Component* from = original.components()[i].get();
        const ClassInfo& cls = from->classInfo();
        // A component that cannot be created is logged and left out. It gets no map entry either,
        // so handles to it go on naming the original.
        if (!cls.createComponent) {
            logLine("cannot copy component " + cls.name + " of '" + original.name() + "': it is not registered");
            continue;
        }
        Component& to = copy.addComponent(cls);
        copyFields(cls, from, &to);
        copies.add(*from, &to);
        made.emplace_back(&cls, &to);
    }
    // Children follow once their parent's copy exists, since they are created under it.
    for (const auto& child : original.children()) copyTree(*child, scene, &copy, copies, made);
    return copy;
}

// Takes each component as an Object first, so that address() starts from the same pointer as in
// copyFields().
void remapAll(const std::vector<std::pair<const ClassInfo*, Component*>>& made, const CopyMap& copies) {
    for (auto& [cls, component] : made)
        for (const FieldInfo* f : cls->allFields())
            if (!f->isStatic && !f->isProperty()) remap(*f->type, f->address(static_cast<Object*>(component)), copies);
}

}  // namespace

SceneObject& Cloner::clone(const SceneObject& original, Scene& scene, SceneObject* parent) {
    CopyMap copies(false);
    std::vector<std::pair<const ClassInfo*, Component*>> made;
    SceneObject& root = copyTree(original, scene, parent, copies, made);
    remapAll(made, copies);
    // Without a parent, local pose and world pose are the same, so the copy takes the original's
    // world pose in place of the local one set by copyTree(). An original at (1, 0, 0) under an
    // unrotated, unscaled parent at (5, 0, 0) gives a copy at (6, 0, 0). The scale stays the
    // original's local scale.
    if (!parent) {
        root.transform().setLocalPosition(original.transform().position());
        root.transform().setLocalRotation(original.transform().rotation());
    }
    return root;
}

void Cloner::cloneScene(const Scene& original, Scene& into) {
    CopyMap copies(true);
    std::vector<std::pair<const ClassInfo*, Component*>> made;
    // All roots share one map and are remapped together afterwards, so a handle from one root's
    // tree into another's also ends up at the copy.
    for (const auto& root : original.roots()) copyTree(*root, into, nullptr, copies, made);
    remapAll(made, copies);
}

}  // namespace zuvy
