#pragma once

#include <string>
#include <type_traits>

#include "platform/core/MissingReference.h"
#include "platform/core/Object.h"

namespace zuvy {

// The untyped part of every handle: what the reflection layer reads and
// writes without knowing the target class.
class HandleBase {
public:
    HandleBase() = default;
    explicit HandleBase(const Object* target, const char* label = nullptr)
        : id_(target ? target->id() : ObjectId{}), label_(label) {}

    ObjectId id() const { return id_; }
    Object* object() const { return ObjectTable::resolve(id_); }
    explicit operator bool() const { return object() != nullptr; }
    void reset() { id_ = {}; }

    // The name of the field or static this handle lives in, for the log line
    // when a call goes through it after its target is gone.
    const char* label() const { return label_; }
    void setLabel(const char* label) { label_ = label; }

protected:
    void assign(const Object* target) { id_ = target ? target->id() : ObjectId{}; }
    [[noreturn]] void throwMissing(const char* typeName) const;

private:
    ObjectId id_;
    const char* label_ = nullptr;
};

// A weak reference to an engine object. It reads empty once the target is
// destroyed (or its scene unloaded); calling through an empty handle raises
// MissingReference instead of touching freed memory.
template <class T>
class Handle : public HandleBase {
public:
    Handle() = default;
    Handle(std::nullptr_t) {}
    Handle(const T* target) : HandleBase(target) {}
    Handle(const T& target) : HandleBase(&target) {}

    template <class U, class = std::enable_if_t<std::is_base_of_v<T, U>>>
    Handle(const Handle<U>& other) : HandleBase(other.get()) {
        setLabel(other.label());
    }

    Handle& operator=(const T* target) {
        assign(target);
        return *this;
    }
    Handle& operator=(std::nullptr_t) {
        reset();
        return *this;
    }

    // The target, or nullptr when it is gone.
    T* get() const { return static_cast<T*>(object()); }

    T* operator->() const { return &**this; }
    T& operator*() const {
        T* target = get();
        if (!target) throwMissing(typeid(T).name());
        return *target;
    }

    friend bool operator==(const Handle& a, const Handle& b) { return a.get() == b.get(); }
    friend bool operator==(const Handle& a, const T* b) { return a.get() == b; }
};

}  // namespace zuvy
