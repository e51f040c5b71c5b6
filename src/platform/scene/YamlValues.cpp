/*
 * Turns parsed YAML nodes into typed values and stores them in the fields of reflected objects and
 * records. Control enters at writeField, which hands a property's value to its setter and sends
 * other fields to writeTyped; that recurses through lists and records, and record members go back
 * through writeField. Leaf values come from yamlScalarValue, which checks shape and range before
 * anything is stored. Asset references resolve on the spot, while object references are queued in
 * the shared pending list with the context current at that moment. A SceneError thrown midway
 * leaves earlier elements and fields written.
 */
#include "platform/scene/YamlValues.h"

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <optional>

#include "platform/core/CharConv.h"
#include "platform/reflect/FieldAccess.h"
#include "platform/reflect/TypeRegistry.h"
#include "platform/scene/AssetUses.h"
#include "platform/scene/DataAssets.h"
#include "platform/scene/SceneError.h"

namespace zuvy {

namespace {

// Wording for the "got ..." end of error messages. A null node comes out as "nothing", while an
// empty quoted text shows as ''.
std::string shown(const YAML::Node& node) {
    if (node.IsScalar()) return "'" + node.Scalar() + "'";
    if (node.IsSequence()) return "a list";
    if (node.IsMap()) return "a mapping";
    return "nothing";
}

// No position, size, speed or count of this game comes near it; a value past
// it is a typing slip or a damaged file, and would poison physics and drawing.
constexpr double kLargestMagnitude = 1e6;

// The plain decimal forms a scene is written in, read without the stream
// the YAML library builds for every number (a large share of a scene load).
// Anything else (".inf", leading zeros of a whole number that the library
// reads as octal, hexadecimal) is left to the library, so the two agree on
// every text.
bool plainDigitAt(const std::string& text, std::size_t at) {
    return at < text.size() && ((text[at] >= '0' && text[at] <= '9') || text[at] == '.');
}

// An empty result means "not decided here" rather than "not a number": callers then ask the YAML
// library, which has the last word.
template <class T>
std::optional<T> fastNumber(const std::string& text) {
    // from_chars takes a minus but not a plus.
    const std::size_t begin = !text.empty() && text[0] == '+' ? 1 : 0;
    // Index of the first character after the sign. "-3" gives begin 0 and digits 1, "+3" gives 1
    // for both. For "+-3" digits stays on the minus, so the next check turns the text away;
    // from_chars starting there would have read -3.
    const std::size_t digits = begin == 0 && !text.empty() && text[0] == '-' ? 1 : begin;
    // Also keeps out words such as "inf" and "nan", which from_chars accepts for floating types.
    if (!plainDigitAt(text, digits)) return std::nullopt;
    if constexpr (std::is_integral_v<T>) {
        // A lone "0" or "-0" is still read here, but "010" and "0x1F" go to the library. Floating
        // types skip this test, so "0.5" stays on the fast path.
        if (text[digits] == '0' && digits + 1 < text.size()) return std::nullopt;
    }
    T value{};
    const char* end = text.data() + text.size();
    const auto [at, error] = fromChars(text.data() + begin, end, value);
    // The whole text must be used up: for an integer, "1.5" stops at the point with no error but
    // at != end. Overflow arrives as an error code and is left to the library too.
    if (error != std::errc() || at != end) return std::nullopt;
    return value;
}

float number(const YAML::Node& node, const YamlSource& src, const std::string& what) {
    double v = 0;
    try {
        if (!node.IsScalar())
            throw SceneError(src.file, src.lineOf(node), what + " expects a number, got " + shown(node));
        if (const auto fast = fastNumber<double>(node.Scalar())) {
            v = *fast;
        } else {
            // Forms such as ".inf" and ".nan" convert without an exception here and are caught by
            // the range check below.
            v = node.as<double>();
        }
    } catch (const YAML::Exception&) {
        throw SceneError(src.file, src.lineOf(node), what + " expects a number, got " + shown(node));
    }
    // The finiteness test is needed beside the limit: a comparison with NaN is false, so NaN would
    // slip past the magnitude test alone.
    if (!std::isfinite(v) || std::fabs(v) > kLargestMagnitude)
        throw SceneError(src.file, src.lineOf(node),
                         what + " expects a finite number within +-1e6, got " + shown(node));
    return static_cast<float>(v);
}

// Hex pairs are scaled to 0..1, while list components are taken as written, within the limits of
// number(). Alpha is 1 when it is left out in either form.
Color parseColor(const YAML::Node& node, const YamlSource& src, const std::string& what) {
    // The hex form must be quoted in the file, because YAML takes a # after a space as the start
    // of a comment and the node would be null.
    if (node.IsScalar() && !node.Scalar().empty() && node.Scalar()[0] == '#') {
        const std::string hex = node.Scalar().substr(1);
        if (hex.size() == 6 || hex.size() == 8) {
            char* end = nullptr;
            const unsigned long v = std::strtoul(hex.c_str(), &end, 16);
            // strtoul stops at the first character that is not a hex digit, so "#12345g" leaves
            // end on the g and falls through to the error at the bottom.
            if (end && *end == '\0') {
                const bool alpha = hex.size() == 8;
                // With eight digits the lowest byte is alpha and is shifted out first. "#ff800040"
                // gives rgb 0xff8000, so r = 1, g = 128/255, b = 0, and alpha = 0x40/255, about
                // 0.25.
                const unsigned long rgb = alpha ? v >> 8 : v;
                return Color{((rgb >> 16) & 0xff) / 255.0f, ((rgb >> 8) & 0xff) / 255.0f, (rgb & 0xff) / 255.0f,
                             alpha ? (v & 0xff) / 255.0f : 1.0f};
            }
        }
    } else if (node.IsSequence() && (node.size() == 3 || node.size() == 4)) {
        Color c;
        c.r = number(node[0], src, what);
        c.g = number(node[1], src, what);
        c.b = number(node[2], src, what);
        c.a = node.size() == 4 ? number(node[3], src, what) : 1.0f;
        return c;
    }
    throw SceneError(src.file, src.lineOf(node),
                     what + " expects a colour ([r, g, b], [r, g, b, a] or \"#rrggbb\"), got " + shown(node));
}

}  // namespace

// Null is accepted just for the text kinds, where it becomes an empty string; for the other kinds
// it is an error.
Value yamlScalarValue(const TypeDesc& type, const YAML::Node& node, const YamlSource& src, const std::string& what) {
    const int line = src.lineOf(node);
    switch (type.kind) {
        case TypeKind::Bool:
            try {
                if (node.IsScalar()) return Value(node.as<bool>());
            } catch (const YAML::Exception&) {
            }
            // Reached both by nodes that are not scalars and by text that as<bool> refused, since
            // the catch above deliberately falls out to here.
            throw SceneError(src.file, line, what + " expects true or false, got " + shown(node));
        case TypeKind::Int: {
            long long v = 0;
            try {
                if (!node.IsScalar())
                    throw SceneError(src.file, line, what + " expects a whole number, got " + shown(node));
                if (const auto fast = fastNumber<long long>(node.Scalar())) {
                    v = *fast;
                } else {
                    v = node.as<long long>();
                }
            } catch (const YAML::Exception&) {
                throw SceneError(src.file, line, what + " expects a whole number, got " + shown(node));
            }
            // Checked while still a long long, before the narrowing to int: 3000000000 is read
            // correctly and then refused for its size instead of wrapping.
            if (v < -kLargestMagnitude || v > kLargestMagnitude)
                throw SceneError(src.file, line, what + " expects a whole number within +-1e6, got " + shown(node));
            return Value(static_cast<int>(v));
        }
        case TypeKind::Float: return Value(number(node, src, what));
        case TypeKind::TextureName:
        case TypeKind::SpriteName:
            // Texture and sprite names are stored like other text; the one difference is that the
            // name and its place in the file are noted first. A null node is not noted.
            if (node.IsScalar()) asset_uses::note(node.Scalar(), src.file, line);
            [[fallthrough]];
        case TypeKind::String:
            if (node.IsNull()) return Value(std::string());
            if (node.IsScalar()) return Value(node.Scalar());
            throw SceneError(src.file, line, what + " expects text, got " + shown(node));
        // Two-component vectors travel as a Vec3 with z = 0.
        case TypeKind::Vector2:
            if (node.IsSequence() && node.size() == 2)
                return Value(Vec3(number(node[0], src, what), number(node[1], src, what), 0));
            throw SceneError(src.file, line, what + " expects [x, y], got " + shown(node));
        case TypeKind::Vector3:
            if (node.IsSequence() && node.size() == 3)
                return Value(Vec3(number(node[0], src, what), number(node[1], src, what), number(node[2], src, what)));
            throw SceneError(src.file, line, what + " expects [x, y, z], got " + shown(node));
        case TypeKind::Colour: return Value(parseColor(node, src, what));
        // Properties come straight here from writeField, so a property whose type is a reference,
        // list or record ends in this error; for plain fields writeTyped handles those kinds
        // itself.
        default: throw SceneError(src.file, line, what + " cannot be given as one value");
    }
}

void YamlFieldWriter::writeField(const FieldInfo& field, void* self, const YAML::Node& node, const YamlSource& src,
                                 const std::string& owner) {
    const std::string what = "field '" + field.name + "' of " + owner;
    if (field.readOnly) throw SceneError(src.file, src.lineOf(node), what + " is read-only: the component sets it");
    if (field.isProperty()) {
        // The setter may refuse the value: it returns its reason as text, and an empty string
        // means it was accepted.
        const std::string error = field.set(self, yamlScalarValue(*field.type, node, src, what));
        if (!error.empty()) throw SceneError(src.file, src.lineOf(node), what + " " + error);
        return;
    }
    // The label is a pointer into field.name, and a queued reference keeps that pointer, so the
    // FieldInfo must outlive the pending list.
    writeTyped(*field.type, field.address(self), node, src, what, field.name.c_str());
}

// `at` must point to live storage of exactly the described type, as it is cast without a check.
// `what` grows with the nesting for messages, while `label` stays the field's name through list
// elements.
void YamlFieldWriter::writeTyped(const TypeDesc& type, void* at, const YAML::Node& node, const YamlSource& src,
                                 const std::string& what, const char* label) {
    const int line = src.lineOf(node);
    switch (type.kind) {
        case TypeKind::Reference: {
            auto* handle = static_cast<HandleBase*>(at);
            handle->setLabel(label);
            if (node.IsNull() || (node.IsScalar() && node.Scalar().empty())) {
                handle->reset();
                return;
            }
            if (!node.IsScalar())
                throw SceneError(src.file, line, what + " expects the path of an object, got " + shown(node));
            if (type.handleTarget == HandleTarget::ToAsset) {
                DataAsset& asset = assets_.get(node.Scalar());
                // writeValue does the type check here: an error means the asset exists but is of a
                // class this handle does not accept.
                const std::string error = writeValue(type, at, Value::ref(&asset), label);
                if (!error.empty())
                    throw SceneError(src.file, line,
                                     what + " names asset '" + node.Scalar() + "', which is not a " + typeName(type));
                return;
            }
            // The entry holds the handle's raw address, so the storage around it must not move or
            // be resized until the reference is resolved. context_ is copied, so a later
            // setContext does not affect entries already queued.
            pending_.push_back({handle, &type, label, node.Scalar(), line, src.file, context_});
            return;
        }
        case TypeKind::List: {
            if (node.IsNull()) {
                type.resize(at, 0);
                return;
            }
            if (!node.IsSequence()) throw SceneError(src.file, line, what + " expects a list, got " + shown(node));
            // Sized once, before the elements are written: elements that are references queue
            // their own addresses, and growing the list in between could move them.
            type.resize(at, node.size());
            for (std::size_t i = 0; i < node.size(); ++i)
                writeTyped(*type.element, type.at(at, i), node[i], src, what + "[" + std::to_string(i) + "]", label);
            return;
        }
        case TypeKind::Record: {
            const ClassInfo* cls = TypeRegistry::find(type.target);
            if (!cls) throw SceneError(src.file, line, what + " has a record type that is not registered");
            if (!node.IsMap())
                throw SceneError(src.file, line, what + " expects a " + cls->name + " record, got " + shown(node));
            // Fields the mapping does not mention are left as they are.
            for (const auto& kv : node) {
                const std::string key = kv.first.Scalar();
                const FieldInfo* f = cls->findField(key);
                if (!f) throw SceneError(src.file, src.lineOf(kv.first), cls->name + " has no field '" + key + "'");
                // Errors read from the inside out: a bad `count` in the third entry of `waves` is
                // reported as "field 'count' of Wave in field 'waves' of Spawner[2]".
                writeField(*f, at, kv.second, src, cls->name + " in " + what);
            }
            return;
        }
        default: {
            const std::string error = writeValue(type, at, yamlScalarValue(type, node, src, what), label);
            if (!error.empty()) throw SceneError(src.file, line, what + " " + error);
        }
    }
}

}  // namespace zuvy
