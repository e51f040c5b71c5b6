// Checks on what a target names: objects, fields and components.
#include "app/scenario/CommandArgs.h"
#include "app/scenario/CommandTable.h"
#include "app/scenario/FieldValues.h"
#include "app/scenario/ScenarioError.h"
#include "app/scenario/ScenarioSession.h"
#include "platform/animation/Animator.h"
#include "platform/core/Joined.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Transform.h"
#include "platform/render/MeshRenderer.h"

namespace zuvy::scenario {

namespace {

const char* word(bool b) { return b ? "true" : "false"; }

// Resolves the target anew for each check, so the answer reflects the objects as they are at this
// line. A target that cannot be found comes out as an exception, which expectExists catches.
SceneObject& objectArg(ScenarioSession& s, const CommandArgs& args, std::size_t i) {
    const TargetResolver resolver = s.resolver();
    return resolver.objectOf(resolver.resolve(args.target(i)));
}

// Reads activeSelf, where expectShown reads activeInHierarchy, so the two are not interchangeable.
// The wanted value is read first, so a malformed BOOL is reported before the target is looked up.
void expectActive(ScenarioSession& s, const CommandArgs& args) {
    args.expectCount(2);
    const bool want = args.boolean(1);
    const bool got = objectArg(s, args, 0).activeSelf();
    s.check(got == want, joined({"'", args.name(0), "' active ", word(want)}), word(got));
}

void expectShown(ScenarioSession& s, const CommandArgs& args) {
    args.expectCount(2);
    const bool want = args.boolean(1);
    const bool got = objectArg(s, args, 0).activeInHierarchy();
    s.check(got == want, joined({"'", args.name(0), "' shown ", word(want)}), word(got));
}

void expectExists(ScenarioSession& s, const CommandArgs& args) {
    args.expectCount(2);
    const bool want = args.boolean(1);
    bool got = false;
    try {
        // Only TargetMissing counts as absent; any other exception still leaves the check, so an
        // unrelated failure cannot pass for exists false. An object already being destroyed counts
        // as gone.
        got = !objectArg(s, args, 0).isDestroying();
    } catch (const TargetMissing&) {
        got = false;
    }
    s.check(got == want, joined({"'", args.name(0), "' exists ", word(want)}), word(got));
}

void expectValue(ScenarioSession& s, const CommandArgs& args) {
    args.expectCount(2);
    const Place place = s.resolver().resolve(args.target(0));
    if (place.kind != Place::Kind::Value)
        throw ScenarioError("'" + place.text + "' names " +
                            (place.kind == Place::Kind::Class ? "a class" : "an object") + ", not a value");
    // The type is looked at only after the kind test above has passed. No literal stands for a
    // whole list or record, but a count can be compared, so count places skip this test.
    if (!place.count && (place.type->kind == TypeKind::List || place.type->kind == TypeKind::Record))
        throw ScenarioError("'" + place.text + "' is a " + place.typeName() +
                            "; check its count, an element or a field");
    // The field's type shapes the literal: "#ff0000" becomes the channels 1, 0, 0, 1 for a colour
    // field and stays text for a string field.
    const Value want = fitToType(place.type, args.value(1));
    const Value got = place.read();
    s.check(valuesMatch(got, want), "'" + place.text + "' = " + want.describe(), got.describe());
}

// There is no field type to go by here, so the literal is compared without fitToType and "#ff0000"
// stays a string.
void expectReturned(ScenarioSession& s, const CommandArgs& args) {
    args.expectCount(1);
    const Value want = args.value(0);
    if (!s.returned()) {
        s.check(false, "returned " + want.describe(), "no call yet");
        // Keeps the dereference below away from an absent result, whether or not check throws.
        return;
    }
    const Value& got = *s.returned();
    s.check(valuesMatch(got, want), "returned " + want.describe(), got.isNone() ? "nothing" : got.describe());
}

void expectPosition(ScenarioSession& s, const CommandArgs& args) {
    args.expectCount(4, 5);
    const Vec3 want(args.number(1), args.number(2), args.number(3));
    const float tolerance = args.size() > 4 ? args.number(4) : 0.01f;
    if (tolerance < 0) args.fail("the tolerance must not be negative");
    const Vec3 got = objectArg(s, args, 0).transform().position();
    // The tolerance is a straight-line distance, not a limit per axis: being 0.008 off in both x
    // and y is about 0.0113 away and fails the default 0.01. A distance equal to the tolerance
    // passes.
    s.check(glm::length(got - want) <= tolerance,
            joined({"'", args.name(0), "' at ", Value(want).describe(), " within ", Value(tolerance).describe()}),
            Value(got).describe());
}

// The texture a target names: a texture (or sprite, or string) value, or a
// quoted texture name.
std::string textureNamed(ScenarioSession& s, const CommandArgs& args, std::size_t i) {
    // Quoted text is the texture name itself and is not looked up as a target.
    if (args.at(i).quoted) return args.text(i);
    const Place place = s.resolver().resolve(args.target(i));
    // An object or class becomes an empty Value, which fails the string test below and so gets the
    // same message as a value of the wrong type.
    const Value v = place.kind == Place::Kind::Value ? place.read() : Value();
    if (!v.is<std::string>())
        throw ScenarioError("'" + place.text + "' names a " + place.typeName() + ", not a texture");
    return v.as<std::string>();
}

void expectTexture(ScenarioSession& s, const CommandArgs& args) {
    args.expectCount(3);
    const TargetResolver resolver = s.resolver();
    const MeshRenderer& renderer = resolver.componentOf<MeshRenderer>(resolver.resolve(args.target(0)));
    const std::string property = args.text(1);
    const std::string want = textureNamed(s, args, 2);
    const std::string got = renderer.material().texture(property).name;
    s.check(got == want, joined({"'", args.name(0), "' texture \"", property, "\" = \"", want, "\""}),
            got.empty() ? "no texture" : "\"" + got + "\"");
}

void expectAnim(ScenarioSession& s, const CommandArgs& args) {
    args.expectCount(3, 4);
    const TargetResolver resolver = s.resolver();
    const Animator& animator = resolver.componentOf<Animator>(resolver.resolve(args.target(0)));
    const std::string param = args.name(1);
    const std::string what = joined({"'", args.name(0), "' ", param});
    // Only the bare word selects this form; a quoted "fired" is compared as a string value. With
    // fired 2 the trigger count must be exactly 2.
    if (args.isWord(2, "fired")) {
        args.expectCount(4);
        const int want = args.integer(3);
        const int got = animator.triggerCount(param);
        s.check(got == want, what + " fired " + std::to_string(want) + " time(s)", std::to_string(got) + " time(s)");
        return;
    }
    // Up to 4 arguments were let through for the fired form, so a surplus one is caught here.
    args.expectCount(3);
    const Value want = args.value(2);
    const Value got = animator.parameter(param);
    s.check(valuesMatch(got, want), what + " = " + want.describe(),
            got.isNone() ? "no parameter of that name" : got.describe());
}

}  // namespace

// The counts in the handlers cover only what follows the two-word name: expect active TARGET BOOL
// has 2 arguments, with TARGET at index 0.
void addObjectChecks(CommandTable& t) {
    t.add("expect active", "expect active TARGET BOOL", expectActive);
    t.add("expect shown", "expect shown TARGET BOOL", expectShown);
    t.add("expect exists", "expect exists TARGET BOOL", expectExists);
    t.add("expect value", "expect value TARGET VALUE", expectValue);
    t.add("expect returned", "expect returned VALUE", expectReturned);
    t.add("expect position", "expect position TARGET X Y Z [TOL]", expectPosition);
    t.add("expect texture", "expect texture TARGET \"PROPERTY\" TARGET2", expectTexture);
    t.add("expect anim", "expect anim TARGET PARAM VALUE | expect anim TARGET PARAM fired N", expectAnim);
}

}  // namespace zuvy::scenario
