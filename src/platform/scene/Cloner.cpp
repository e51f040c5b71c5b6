#include "platform/scene/Cloner.h"

#include <unordered_map>

#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"
#include "platform/reflect/ClassInfo.h"
#include "platform/reflect/TypeRegistry.h"
#include "platform/scene/Scene.h"

namespace zuvy {

namespace {

struct IdHash {
    std::size_t operator()(ObjectId id) const {
        // A 32-bit size_t (WebAssembly) cannot take the index shifted past it.
        if constexpr (sizeof(std::size_t) >= 8) {
            return (std::size_t(id.index) << 32) ^ id.generation;
        } else {
            return std::size_t(id.index) * 0x9E3779B1u ^ id.generation;
        }
    }
};
using CopyMap = std::unordered_map<ObjectId, Object*, IdHash>;

void copyFields(const ClassInfo& cls, Object* from, Object* to) {
    for (const FieldInfo* f : cls.allFields()) {
        // A copy makes its own state again (a marker registers its copy).
        if (f->isStatic || f->readOnly) continue;
        if (f->isProperty()) {
            f->set(to, f->get(from));
        } else {
            f->type->assign(f->address(to), f->address(from));
        }
    }
}

// Points every handle inside a value of `type` that names a template object at its copy.
void remap(const TypeDesc& type, void* at, const CopyMap& copies) {
    switch (type.kind) {
        case TypeKind::Reference: {
            auto* h = static_cast<HandleBase*>(at);
            auto it = copies.find(h->id());
            if (it != copies.end()) *h = HandleBase(it->second, h->label());
            return;
        }
        case TypeKind::List:
            for (std::size_t i = 0, n = type.size(at); i < n; ++i) remap(*type.element, type.at(at, i), copies);
            return;
        case TypeKind::Record:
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
    copies[original.id()] = &copy;
    copies[original.transform().id()] = &copy.transform();
    copy.setTag(original.tag());
    copy.setActive(original.activeSelf());
    copy.transform().setLocalPosition(original.transform().localPosition());
    copy.transform().setLocalRotation(original.transform().localRotation());
    copy.transform().setLocalScale(original.transform().localScale());
    for (std::size_t i = 1; i < original.components().size(); ++i) {
        Component* from = original.components()[i].get();
        const ClassInfo& cls = from->classInfo();
        if (!cls.createComponent) {
            logLine("cannot copy component " + cls.name + " of '" + original.name() +
                                          "': it is not registered");
            continue;
        }
        Component& to = copy.addComponent(cls);
        copyFields(cls, from, &to);
        copies[from->id()] = &to;
        made.emplace_back(&cls, &to);
    }
    for (const auto& child : original.children()) copyTree(*child, scene, &copy, copies, made);
    return copy;
}

void remapAll(const std::vector<std::pair<const ClassInfo*, Component*>>& made, const CopyMap& copies) {
    for (auto& [cls, component] : made)
        for (const FieldInfo* f : cls->allFields())
            if (!f->isStatic && !f->isProperty()) remap(*f->type, f->address(static_cast<Object*>(component)), copies);
}

}  // namespace

SceneObject& Cloner::clone(const SceneObject& original, Scene& scene, SceneObject* parent) {
    CopyMap copies;
    std::vector<std::pair<const ClassInfo*, Component*>> made;
    SceneObject& root = copyTree(original, scene, parent, copies, made);
    remapAll(made, copies);
    if (!parent) {
        root.transform().setLocalPosition(original.transform().position());
        root.transform().setLocalRotation(original.transform().rotation());
    }
    return root;
}

void Cloner::cloneScene(const Scene& original, Scene& into) {
    CopyMap copies;
    copies.reserve(4096);
    std::vector<std::pair<const ClassInfo*, Component*>> made;
    for (const auto& root : original.roots()) copyTree(*root, into, nullptr, copies, made);
    remapAll(made, copies);
}

}  // namespace zuvy
