/*
 * Keeps the object tree and tells components when their object becomes active or inactive. A
 * change of the active flag runs down from parent to children through refreshHierarchyActivation,
 * which delivers the callbacks unless Lifecycle holds them back. Callbacks may change the tree
 * while it is being walked, so flags are set before each call and loops go by index. Two
 * process-wide counters let searches and component lists notice that they are out of date.
 */
#include "platform/core/SceneObject.h"

#include <algorithm>
#include <atomic>

#include <stdexcept>

#include "platform/core/Lifecycle.h"
#include "platform/core/ObjectContext.h"

namespace zuvy {

SceneObject::SceneObject(std::string name) : name_(std::move(name)) {
    auto transform = std::make_unique<Transform>();
    transform->owner_ = this;
    transform_ = transform.get();
    // The transform has to stay component 0: the activation and deactivation loops start at 1 to
    // pass over it.
    components_.push_back(std::move(transform));
}

SceneObject::~SceneObject() = default;

ObjectContext& SceneObject::context() const {
    if (!context_) throw std::logic_error("object '" + name_ + "' was never in a scene");
    return *context_;
}

Engine& SceneObject::engine() const { return context().engine(); }

namespace {
std::atomic<std::uint64_t> arrivalCount{0};
std::atomic<std::uint64_t> treeChangeCount{0};
}  // namespace

// Relaxed order is enough because the counters guard no other data; callers only compare values.
std::uint64_t SceneObject::arrivals() { return arrivalCount.load(std::memory_order_relaxed); }
std::uint64_t SceneObject::treeChanges() { return treeChangeCount.load(std::memory_order_relaxed); }
void SceneObject::noteTreeChange() { treeChangeCount.fetch_add(1, std::memory_order_relaxed); }

void SceneObject::setName(std::string name) {
    name_ = std::move(name);
    arrivalCount.fetch_add(1, std::memory_order_relaxed);
}

void SceneObject::setActive(bool active) {
    if (activeSelf_ == active) return;
    activeSelf_ = active;
    refreshHierarchyActivation();
}

void SceneObject::refreshHierarchyActivation() {
    const bool should = scene_ && activeSelf_ && (!parent_ || parent_->activeInHierarchy_);
    // Children depend on this flag and their own, so if it has not changed nothing below can have
    // changed through it, and the walk stops.
    if (should == activeInHierarchy_) return;
    activeInHierarchy_ = should;
    if (should) arrivalCount.fetch_add(1, std::memory_order_relaxed);
    // While callbacks are held only the flags change. Letting go of the hold delivers nothing by
    // itself, so whoever held them has to deliver the activation afterwards.
    if (!context().lifecycle().callbacksHeld()) {
        if (should) {
            deliverActivation();
        } else {
            deliverDeactivation();
        }
    }
    // Callbacks above may reshape the tree; walk what is there now.
    for (std::size_t i = 0; i < children_.size(); ++i) children_[i]->refreshHierarchyActivation();
}

void SceneObject::deliverActivation() {
    // Index loop: a callback may add components, which then get theirs here too.
    for (std::size_t i = 1; i < components_.size(); ++i) {
        // Checked for every component, since the callback just run may have switched the object
        // off or marked it for destruction.
        if (!activeInHierarchy_ || destroying_) return;
        activateComponent(*components_[i]);
    }
}

void SceneObject::activateComponent(Component& c) {
    Lifecycle& lifecycle = context().lifecycle();
    if (!c.created_) {
        // Set before the call, so onCreate runs once even if it throws or leads back here. A
        // failed onCreate does not keep onEnable from running.
        c.created_ = true;
        lifecycle.guarded(c, "onCreate", [&c] { c.onCreate(); });
    }
    // onCreate may have switched the object or the component off.
    if (c.enabled_ && !c.live_ && activeInHierarchy_ && !destroying_) {
        // Marking the component live first keeps a nested activation from enabling it twice, such
        // as when attach activates a component that the loop in deliverActivation then reaches.
        c.live_ = true;
        lifecycle.becameLive(c);
        lifecycle.guarded(c, "onEnable", [&c] { c.onEnable(); });
    }
}

void SceneObject::deliverDeactivation() {
    ObjectContext& objects = context();
    for (std::size_t i = 1; i < components_.size(); ++i) {
        Component* c = components_[i].get();
        // Components that never went live get no onDisable. The others leave the frame callbacks
        // and lose their sequences before onDisable runs.
        if (!c->live_) continue;
        c->live_ = false;
        objects.lifecycle().becameDormant(*c);
        objects.stopSequences(c->id());
        objects.lifecycle().guarded(*c, "onDisable", [c] { c->onDisable(); });
    }
}

void SceneObject::attach(std::unique_ptr<Component> component) {
    Component* c = component.get();
    c->owner_ = this;
    components_.push_back(std::move(component));
    noteTreeChange();
    // On an inactive object, or during a hold, the component waits for a later deliverActivation.
    if (activeInHierarchy_ && !destroying_ && !context().lifecycle().callbacksHeld()) activateComponent(*c);
}

void SceneObject::removeComponent(Component& component) {
    if (&component == transform_) return;
    context().destroy(component);
}

SceneObject* SceneObject::child(int index) const {
    if (index < 0 || index >= childCount()) return nullptr;
    return children_[static_cast<std::size_t>(index)].get();
}

SceneObject* SceneObject::findChild(std::string_view childName) const {
    for (const auto& c : children_)
        if (c->name_ == childName) return c.get();
    return nullptr;
}

SceneObject* SceneObject::findPath(std::string_view path) const {
    const SceneObject* at = this;
    while (!path.empty() && at) {
        const auto slash = path.find('/');
        const std::string_view part = path.substr(0, slash);
        // Empty parts are skipped, so "/a//b" finds the same object as "a/b", and an empty path
        // gives this object itself.
        at = part.empty() ? at : at->findChild(part);
        if (slash == std::string_view::npos) break;
        path.remove_prefix(slash + 1);
    }
    return const_cast<SceneObject*>(at);
}

std::string SceneObject::path() const { return parent_ ? parent_->path() + "/" + name_ : name_; }

// Hands ownership to the caller, or returns nullptr if `child` is not a direct child. The scene
// and active flags stay as they were; bringing them up to date is left to the caller.
std::unique_ptr<SceneObject> SceneObject::detachChild(SceneObject& child) {
    auto it = std::find_if(children_.begin(), children_.end(), [&](const auto& c) { return c.get() == &child; });
    if (it == children_.end()) return nullptr;
    std::unique_ptr<SceneObject> owned = std::move(*it);
    children_.erase(it);
    noteTreeChange();
    owned->parent_ = nullptr;
    owned->transform_->invalidateWorld();
    return owned;
}

void SceneObject::adoptChild(std::unique_ptr<SceneObject> child, int index) {
    child->parent_ = this;
    // The cached world pose was worked out under another parent. This must come before `child` is
    // moved into the list below.
    child->transform_->invalidateWorld();
    noteTreeChange();
    if (index < 0 || index > childCount()) {
        children_.push_back(std::move(child));
    } else {
        children_.insert(children_.begin() + index, std::move(child));
    }
}

}  // namespace zuvy
