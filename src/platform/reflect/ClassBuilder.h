/*
 * Turns member pointers into the type-erased entries of a ClassInfo, so that a class's fields and
 * operations can be reached by name. ZUVY_REGISTER hands TypeRegistry a callback during static
 * initialisation; that callback runs fillClassInfo, which sets the defaults for the class's kind
 * and then passes a ClassBuilder to the registration block. Plain fields become closures that
 * yield an address, properties become get and set closures that go through Value, and operations
 * become one invoke closure that checks and converts its arguments. A refused property write
 * returns a sentence; a bad operation call throws.
 */
#pragma once

#include <stdexcept>
#include <string>
#include <tuple>
#include <type_traits>
#include <utility>

#include "platform/core/Component.h"
#include "platform/core/SceneObject.h"
#include "platform/reflect/ClassInfo.h"
#include "platform/reflect/FieldAccess.h"
#include "platform/reflect/TypeRegistry.h"

namespace zuvy {

namespace detail {

template <class A>
using Bare = std::remove_cvref_t<A>;

// Converts an operation argument from its Value.
template <class A>
A argumentFrom(const Value& v, const std::string& opName) {
    using T = Bare<A>;
    // Builds the exception without throwing it, so each branch ends in a visible throw and needs
    // no return after it.
    auto fail = [&](const char* expected) -> std::invalid_argument {
        return std::invalid_argument(opName + " expects " + expected + ", got " + v.describe());
    };
    if constexpr (std::is_same_v<T, bool>) {
        if (v.is<bool>()) return v.as<bool>();
        throw fail("a bool");
    } else if constexpr (std::is_same_v<T, int>) {
        if (v.is<int>()) return v.as<int>();
        throw fail("an int");
    } else if constexpr (std::is_same_v<T, float>) {
        // The test is for whether a float came back, not for its value, so 0 is accepted.
        if (auto f = v.asFloat()) return *f;
        throw fail("a float");
    } else if constexpr (std::is_same_v<T, std::string> || std::is_same_v<T, std::string_view>) {
        if (v.is<std::string>()) return T(v.as<std::string>());
        throw fail("a string");
    } else if constexpr (std::is_pointer_v<T>) {
        using Target = std::remove_pointer_t<T>;
        // A none value, and below it a reference that no longer leads to an object, both arrive as
        // nullptr without an error, so an operation taking a pointer has to expect null.
        if (v.isNone()) return nullptr;
        if (!v.is<RefValue>()) throw fail("an object");
        Object* o = v.asObject();
        if (!o) return nullptr;
        if (auto* t = dynamic_cast<Target*>(o)) return t;
        // Where a component is wanted, a scene object will do: the component is looked up on it.
        // The direct cast comes first, so a reference to the component itself is used as it is.
        if constexpr (std::is_base_of_v<Component, Target>) {
            if (auto* so = dynamic_cast<SceneObject*>(o)) {
                if (auto* t = so->getComponent<Target>()) return t;
            }
        }
        throw fail("an object of another kind");
    } else {
        // The condition depends on T, so it fails only when an operation with an unsupported
        // argument type is registered, not whenever this header is included.
        static_assert(std::is_same_v<T, void>, "operation argument type is not supported");
    }
}

template <class R>
Value resultValue(R&& r) {
    using T = Bare<R>;
    if constexpr (std::is_same_v<T, bool> || std::is_same_v<T, int> || std::is_same_v<T, float> ||
                  std::is_same_v<T, std::string>) {
        return Value(r);
    } else if constexpr (std::is_pointer_v<T> && std::is_base_of_v<Object, std::remove_pointer_t<T>>) {
        return Value::ref(r);
    } else {
        (void)r;
        // A result of any other type, a double for instance, is dropped after the call has run;
        // the operation can still be registered for its effect.
        return Value();
    }
}

template <class R>
const TypeDesc* resultType() {
    using T = Bare<R>;
    if constexpr (std::is_void_v<T>) {
        return nullptr;
    } else if constexpr (std::is_same_v<T, bool> || std::is_same_v<T, int> || std::is_same_v<T, float> ||
                         std::is_same_v<T, std::string>) {
        return &typeOf<T>();
    } else {
        return nullptr;  // not representable as a Value: callers see nothing returned
    }
}

template <class A>
const TypeDesc* paramType() {
    using T = Bare<A>;
    // Describes parameters the way argumentFrom reads them: a string view is filled from a string,
    // and a pointer from an object reference, which is described as a Handle.
    if constexpr (std::is_same_v<T, std::string_view>) {
        return &typeOf<std::string>();
    } else if constexpr (std::is_pointer_v<T>) {
        return &typeOf<Handle<std::remove_pointer_t<T>>>();
    } else {
        return &typeOf<T>();
    }
}

template <class F, class... A, std::size_t... I>
Value invokeWith(F& f, std::span<const Value> args, const std::string& opName, std::index_sequence<I...>) {
    // The count must match exactly, since default arguments are not part of a function pointer's
    // type. Two parameters and one value give "takes 2 argument(s), got 1".
    if (args.size() != sizeof...(A)) {
        throw std::invalid_argument(opName + " takes " + std::to_string(sizeof...(A)) + " argument(s), got " +
                                    std::to_string(args.size()));
    }
    using R = std::invoke_result_t<F, A...>;
    if constexpr (std::is_void_v<R>) {
        f(argumentFrom<A>(args[I], opName)...);
        return Value();
    } else {
        return resultValue(f(argumentFrom<A>(args[I], opName)...));
    }
}

}  // namespace detail

// The registration block's view of one class: name its fields and operations.
template <class C>
class ClassBuilder {
public:
    explicit ClassBuilder(ClassInfo& info) : info_(info) {}

    template <class B>
    ClassBuilder& base() {
        static_assert(std::is_base_of_v<B, C>);
        // Replaces the default that fillClassInfo set before the block ran.
        info_.baseType = typeid(B);
        return *this;
    }

    // `B` is the class or one of its bases: a field two classes inherit
    // from a shared base is still registered under each class's name.
    template <class F, class B>
    ClassBuilder& field(const char* name, F B::*member) {
        static_assert(std::is_base_of_v<B, C>);
        // The false is isStatic and the three empty braces are address, get and set. Filling in
        // address alone is what makes isProperty() return false.
        FieldInfo f{name, &typeOf<F>(), false, {}, {}, {}};
        // Holds just the member pointer and works out the address anew for each object, so one
        // entry serves every instance.
        f.address = [member](void* self) -> void* { return &(asSelf(self)->*member); };
        info_.fields.push_back(std::move(f));
        return *this;
    }

    // A field the component alone writes (see FieldInfo::readOnly).
    template <class F, class B>
    ClassBuilder& readOnlyField(const char* name, F B::*member) {
        field(name, member);
        // Relies on field() having just appended its entry at the back of the list.
        info_.fields.back().readOnly = true;
        return *this;
    }

    // A field whose storage lives elsewhere (a list shared with a data
    // asset), reached in place through `accessor`: reads and writes go to
    // whatever the accessor returns at that moment.
    template <class F>
    ClassBuilder& fieldAt(const char* name, F& (C::*accessor)()) {
        FieldInfo f{name, &typeOf<F>(), false, {}, {}, {}};
        f.address = [accessor](void* self) -> void* { return &(asSelf(self)->*accessor)(); };
        info_.fields.push_back(std::move(f));
        return *this;
    }

    // A value read and written through accessors; `T` is a scalar the
    // reflection layer knows (bool, int, float, string, vectors, colour).
    template <class T>
    ClassBuilder& property(const char* name, T (C::*getter)() const, void (C::*setter)(T)) {
        // The accessor overloads differ in how they pass T. T is spelled out because it cannot be
        // deduced from a lambda when the parameter is a std::function.
        return addProperty<T>(
            name, [getter](C& c) { return (c.*getter)(); }, [setter](C& c, const T& v) { (c.*setter)(v); });
    }
    template <class T>
    ClassBuilder& property(const char* name, const T& (C::*getter)() const, void (C::*setter)(const T&)) {
        return addProperty<T>(
            name, [getter](C& c) { return (c.*getter)(); }, [setter](C& c, const T& v) { (c.*setter)(v); });
    }
    template <class T>
    ClassBuilder& property(const char* name, T (C::*getter)() const, void (C::*setter)(const T&)) {
        return addProperty<T>(
            name, [getter](C& c) { return (c.*getter)(); }, [setter](C& c, const T& v) { (c.*setter)(v); });
    }

    // A property whose setter may refuse a value: it returns the sentence
    // that says why ("expects one of none, horizontal, ..., got \"x\""), or an
    // empty string once it took the value. Scenes and scenarios report it.
    template <class T>
    ClassBuilder& property(const char* name, T (C::*getter)() const, std::string (C::*setter)(const T&)) {
        // Chosen by the setter's std::string return type; the plain overloads take setters that
        // return void.
        return addCheckedProperty<T>(
            name, [getter](C& c) { return (c.*getter)(); }, [setter](C& c, const T& v) { return (c.*setter)(v); });
    }

    template <class F>
    ClassBuilder& staticField(const char* name, F* variable) {
        FieldInfo f{name, &typeOf<F>(), true, {}, {}, {}};
        // Ignores its argument, so a static can be reached with a null self.
        f.address = [variable](void*) -> void* { return variable; };
        info_.fields.push_back(std::move(f));
        return *this;
    }

    template <class R, class B, class... A>
    ClassBuilder& op(const char* name, R (B::*fn)(A...)) {
        // A pointer to an inherited method carries the type of the class that declares it, so B
        // may be a base of C.
        static_assert(std::is_base_of_v<B, C>);
        return addOp<R, A...>(name, false, [fn](Object* self, auto&&... a) -> R {
            return (asSelf(self)->*fn)(std::forward<decltype(a)>(a)...);
        });
    }
    template <class R, class B, class... A>
    ClassBuilder& op(const char* name, R (B::*fn)(A...) const) {
        static_assert(std::is_base_of_v<B, C>);
        return addOp<R, A...>(name, false, [fn](Object* self, auto&&... a) -> R {
            return (asSelf(self)->*fn)(std::forward<decltype(a)>(a)...);
        });
    }
    template <class R, class... A>
    ClassBuilder& staticOp(const char* name, R (*fn)(A...)) {
        // Drops the object pointer; the true flag also makes addOp skip its null check.
        return addOp<R, A...>(name, true,
                              [fn](Object*, auto&&... a) -> R { return fn(std::forward<decltype(a)>(a)...); });
    }

    // Puts the class's statics back to their program-start values.
    ClassBuilder& resetStatics(std::function<void()> reset) {
        // Runs once right away, and has to do so before the move below, which gives the function
        // away to the list.
        reset();
        info_.staticResets.push_back(std::move(reset));
        return *this;
    }

private:
    static C* asSelf(void* self) {
        // For classes derived from Object, the void pointer must have been made from an Object*,
        // not from a C*. Casting back through Object* lets the compiler adjust the address where
        // the Object part does not sit at the start of C.
        if constexpr (std::is_base_of_v<Object, C>) {
            return static_cast<C*>(static_cast<Object*>(self));
        } else {
            return static_cast<C*>(self);
        }
    }

    template <class T>
    ClassBuilder& addProperty(const char* name, std::function<T(C&)> get, std::function<void(C&, const T&)> set) {
        FieldInfo f{name, &typeOf<T>(), false, {}, {}, {}};
        f.get = [get](void* self) -> Value {
            // The getter may return a temporary, so its value is kept in a local whose address
            // readValue can take.
            const T value = get(*asSelf(self));
            return readValue(typeOf<T>(), &value);
        };
        f.set = [set](void* self, const Value& v) -> std::string {
            T value{};
            std::string error = writeValue(typeOf<T>(), &value, v);
            // The value is converted into a scratch T first, so the setter never sees a failed
            // conversion and the object stays as it was.
            if (error.empty()) set(*asSelf(self), value);
            return error;
        };
        info_.fields.push_back(std::move(f));
        return *this;
    }

    template <class T>
    ClassBuilder& addCheckedProperty(const char* name, std::function<T(C&)> get,
                                     std::function<std::string(C&, const T&)> set) {
        FieldInfo f{name, &typeOf<T>(), false, {}, {}, {}};
        f.get = [get](void* self) -> Value {
            const T value = get(*asSelf(self));
            return readValue(typeOf<T>(), &value);
        };
        f.set = [set](void* self, const Value& v) -> std::string {
            T value{};
            std::string error = writeValue(typeOf<T>(), &value, v);
            // Two refusals share one return path: a value that does not convert reports
            // writeValue's sentence, and one that converts reports whatever the setter answers,
            // empty meaning accepted.
            return error.empty() ? set(*asSelf(self), value) : error;
        };
        info_.fields.push_back(std::move(f));
        return *this;
    }

    template <class R, class... A, class Call>
    ClassBuilder& addOp(const char* name, bool isStatic, Call call) {
        OperationInfo op;
        op.name = name;
        op.isStatic = isStatic;
        op.params = {detail::paramType<A>()...};
        op.result = detail::resultType<R>();
        // Needs info_.name to be set already. The closure below keeps its own copy of the text for
        // error messages, since it outlives this call.
        std::string opName = info_.name + "." + name;
        op.invoke = [call, opName, isStatic](Object* self, std::span<const Value> args) -> Value {
            if (!isStatic && !self) throw std::invalid_argument(opName + " needs an object to run on");
            // Fixes the object for this one call, leaving a callable that takes just the declared
            // arguments, which is the shape invokeWith expects.
            auto bound = [&](auto&&... a) -> R { return call(self, std::forward<decltype(a)>(a)...); };
            return detail::invokeWith<decltype(bound), A...>(bound, args, opName, std::index_sequence_for<A...>{});
        };
        info_.operations.push_back(std::move(op));
        return *this;
    }

    ClassInfo& info_;
};

template <class C>
constexpr ClassKind classKindOf() {
    // The order matters: a component or data asset could also pass the Record test below, so the
    // base classes are checked first.
    if constexpr (std::is_base_of_v<Component, C>) {
        return ClassKind::Component;
    } else if constexpr (std::is_base_of_v<DataAsset, C>) {
        return ClassKind::DataAsset;
    } else if constexpr (std::is_default_constructible_v<C> && std::is_copy_assignable_v<C> && !std::is_empty_v<C>) {
        // A record has to be creatable and assignable as a plain value and hold some data. A class
        // with nothing but static members is empty and so falls through to Static.
        return ClassKind::Record;
    } else {
        return ClassKind::Static;
    }
}

template <class C>
void fillClassInfo(ClassInfo& info, void (*describe)(ClassBuilder<C>&)) {
    if constexpr (std::is_base_of_v<Component, C>) {
        info.baseType = typeid(Component);
        // An abstract class, or one without a default constructor, is still registered, but its
        // createComponent stays empty.
        if constexpr (std::is_default_constructible_v<C> && !std::is_abstract_v<C>)
            info.createComponent = [] { return std::unique_ptr<Component>(std::make_unique<C>()); };
    } else if constexpr (std::is_base_of_v<DataAsset, C>) {
        if constexpr (std::is_default_constructible_v<C> && !std::is_abstract_v<C>)
            info.createAsset = [] { return std::unique_ptr<DataAsset>(std::make_unique<C>()); };
    }
    // The builder lives just for this call. That is enough, because the stored closures capture
    // member pointers, functions and strings by value and nothing of the builder. Calling describe
    // last lets base() override the default base type.
    ClassBuilder<C> builder(info);
    describe(builder);
}

}  // namespace zuvy

// One registration block per class, in its .cpp file:
//     ZUVY_REGISTER(LevelController) {
//         cls.field("endDelay", &LevelController::endDelay)
//            .op("EndLevel", &LevelController::EndLevel);
//     }
#define ZUVY_REGISTER(Class)                                                                                         \
    static void zuvyDescribe_##Class(::zuvy::ClassBuilder<Class>& cls);                                              \
    [[maybe_unused]] static const bool zuvyRegistered_##Class =                                                      \
        ::zuvy::TypeRegistry::add(#Class, typeid(Class), ::zuvy::classKindOf<Class>(), [](::zuvy::ClassInfo& info) { \
            ::zuvy::fillClassInfo<Class>(info, &zuvyDescribe_##Class);                                               \
        });                                                                                                          \
    static void zuvyDescribe_##Class([[maybe_unused]] ::zuvy::ClassBuilder<Class>& cls)
