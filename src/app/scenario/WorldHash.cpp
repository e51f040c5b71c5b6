/*
 * Writes the engine's state out as text and folds that text into a 64-bit number. Statics, assets
 * and components all go down through fields and field, which call each other for nested records
 * until value writes a leaf. Everything is appended to one string, so the order of the sections,
 * the spacing and the number format are part of the hash: changing any of them changes the hash of
 * a game that itself stayed the same.
 */
#include "app/scenario/WorldHash.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>

#include "platform/core/Component.h"
#include "platform/core/DataAsset.h"
#include "platform/core/Joined.h"
#include "platform/core/SceneObject.h"
#include "platform/engine/Engine.h"
#include "platform/notifications/Notifications.h"
#include "platform/reflect/FieldAccess.h"
#include "platform/reflect/TypeRegistry.h"
#include "platform/scene/Scene.h"
#include "platform/store/Store.h"

namespace zuvy::scenario {

namespace {

// Lists inside lists inside records: deeper than any game data goes.
constexpr int kMaxDepth = 8;

// Rounds to three decimals, so 1.23456 reads "1.235". NaN and the infinities are spelled out here,
// since C libraries may print them differently.
std::string number(double v) {
    if (std::isnan(v)) return "nan";
    if (std::isinf(v)) return v > 0 ? "inf" : "-inf";
    double r = std::round(v * 1000.0) / 1000.0;
    // For example -0.0004 rounds to -0, which would print as "-0.000".
    if (r == 0) r = 0;  // -0 and 0 are the same place
    char text[64];
    std::snprintf(text, sizeof text, "%.3f", r);
    return text;
}

// A line break becomes a space to keep each item on one line. Quotes and backslashes are escaped,
// so a text can't seem to end early.
std::string quoted(const std::string& s) {
    std::string out = "\"";
    for (char c : s) {
        if (c == '"' || c == '\\') out += '\\';
        out += c == '\n' ? ' ' : c;
    }
    return out + "\"";
}

// The most specific name available is used: an object's path, a component's object and class, an
// asset's name, or else just the class. Two components of one class on the same object therefore
// read alike.
std::string reference(const Object* o) {
    if (!o) return "none";
    if (auto* so = dynamic_cast<const SceneObject*>(o)) return joined({"@", so->path()});
    if (auto* c = dynamic_cast<const Component*>(o)) return joined({"@", c->gameObject().path(), ".", c->className()});
    if (auto* a = dynamic_cast<const DataAsset*>(o)) return "asset " + a->assetName();
    return TypeRegistry::classOf(*o).name;
}

// The stored type shows in the text: an int 1 reads "1" and a float 1 reads "1.000", so changing a
// field's type changes the hash.
std::string value(const Value& v) {
    const auto& s = v.storage();
    if (std::holds_alternative<std::monostate>(s)) return "none";
    if (auto* b = std::get_if<bool>(&s)) return *b ? "true" : "false";
    if (auto* i = std::get_if<int>(&s)) return std::to_string(*i);
    if (auto* f = std::get_if<float>(&s)) return number(*f);
    if (auto* t = std::get_if<std::string>(&s)) return quoted(*t);
    if (auto* p = std::get_if<Vec3>(&s)) return joined({"(", number(p->x), " ", number(p->y), " ", number(p->z), ")"});
    if (auto* c = std::get_if<Color>(&s))
        return "#(" + number(c->r) + " " + number(c->g) + " " + number(c->b) + " " + number(c->a) + ")";
    if (auto* r = std::get_if<RefValue>(&s)) return reference(ObjectTable::resolve(r->id));
    return "?";
}

void fields(const ClassInfo& cls, void* self, std::string& out, int depth);

void field(const TypeDesc& type, void* at, std::string& out, int depth) {
    // The depth grows by one for each list or record entered. Past the limit only "..." is
    // written, so differences further down don't reach the hash.
    if (depth > kMaxDepth) {
        out += "...";
        return;
    }
    if (type.kind == TypeKind::List) {
        const std::size_t n = type.size(at);
        out += "[";
        for (std::size_t i = 0; i < n; ++i) {
            if (i) out += ", ";
            field(*type.element, type.at(at, i), out, depth + 1);
        }
        out += "]";
    } else if (type.kind == TypeKind::Record) {
        out += "{";
        // A record whose type isn't registered reads "{}", and its contents don't count.
        if (const ClassInfo* record = TypeRegistry::find(type.target)) fields(*record, at, out, depth + 1);
        out += "}";
    } else {
        out += value(readValue(type, at));
    }
}

void fields(const ClassInfo& cls, void* self, std::string& out, int depth) {
    bool first = true;
    for (const FieldInfo* f : cls.allFields()) {
        // Statics belong to the class, so statics() writes them instead of repeating them for each
        // instance.
        if (f->isStatic) continue;
        out += first ? "" : " ";
        first = false;
        out += f->name + "=";
        // A property is read through its getter and written as a single value; a plain field is
        // read in place and can be descended into.
        if (f->isProperty()) {
            try {
                out += value(f->get(self));
            } catch (const std::exception&) {
                // A property that cannot be read now (a missing reference)
                // reads the same way in every run.
                out += "unreadable";
            }
        } else {
            field(*f->type, f->address(self), out, depth);
        }
    }
}

void statics(std::string& out) {
    std::vector<const ClassInfo*> classes = TypeRegistry::all();
    // Sorted by name so the text doesn't depend on the order in which the registry hands out its
    // classes.
    std::sort(classes.begin(), classes.end(), [](auto* a, auto* b) { return a->name < b->name; });
    for (const ClassInfo* cls : classes) {
        for (const FieldInfo& f : cls->fields) {
            if (!f.isStatic) continue;
            out += "static " + cls->name + "." + f.name + " ";
            if (f.isProperty()) {
                out += value(f.get(nullptr));
            } else {
                field(*f.type, f.address(nullptr), out, 0);
            }
            out += '\n';
        }
    }
}

// Inactive objects and disabled components are written in full and marked as such. The active flag
// is the object's own, whatever its parents' state.
void object(SceneObject& o, std::string& out) {
    out += "object " + quoted(o.path()) + (o.activeSelf() ? " active" : " inactive") + " tag " + quoted(o.tag()) + '\n';
    for (const auto& c : o.components()) {
        const ClassInfo& cls = c->classInfo();
        out += "  " + cls.name + (c->enabled() ? " " : " disabled ");
        fields(cls, c.get(), out, 0);
        out += '\n';
    }
}

double secondsSinceEpoch(Notification::Time t) { return std::chrono::duration<double>(t.time_since_epoch()).count(); }

}  // namespace

// Only the classes in statics() are sorted; entries, assets, scenes, objects and notifications
// keep the order the engine gives them, so that order counts in the hash.
std::string WorldHash::describe(Engine& engine) {
    std::string out;
    const SceneManager& scenes = engine.scenes();
    out += "scene " + quoted(scenes.activeSceneName()) + '\n';
    out += "time " + number(engine.clock().unscaledTime()) + " scale " + number(engine.clock().timeScale()) + '\n';
    for (const auto& [key, v] : engine.store().entries()) out += "pref " + quoted(key) + " " + std::to_string(v) + '\n';
    statics(out);
    for (DataAsset* asset : engine.assets().loaded()) {
        out += "asset " + asset->assetName() + " ";
        fields(TypeRegistry::classOf(*asset), asset, out, 0);
        out += '\n';
    }
    for (Scene* scene : scenes.loadedScenes()) {
        out += "loaded " + quoted(scene->name()) + '\n';
        for (const auto& root : scene->roots()) forEachInTree(*root, [&](SceneObject& o) { object(o, out); });
    }
    // Fire times are rounded to whole seconds, so 12.6 is written as 13.
    for (const Notification& n : engine.service<Notifications>().pending())
        out += "notification " + quoted(n.title) + " " + quoted(n.text) + " " + quoted(n.data) + " at " +
               std::to_string(static_cast<long long>(std::llround(secondsSinceEpoch(n.fireAt)))) + '\n';
    return out;
}

std::uint64_t WorldHash::of(Engine& engine) {
    // FNV-1a: simple, and the same on every machine.
    std::uint64_t h = 14695981039346656037ull;
    // Read as unsigned char, because a signed byte above 127 would be sign-extended and give
    // another hash on platforms where char is signed.
    for (unsigned char c : describe(engine)) {
        // The XOR must come before the multiplication; swapping them gives different hashes. The
        // product wraps at 64 bits, which is well defined for unsigned numbers.
        h ^= c;
        h *= 1099511628211ull;
    }
    return h;
}

std::string WorldHash::hex(std::uint64_t hash) {
    // Sixteen digits and the terminating null. Short values are padded, so 255 gives
    // "00000000000000ff".
    char text[17];
    std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(hash));
    return text;
}

}  // namespace zuvy::scenario
