/*
 * Feeds key and pad events to a KeyMap and checks the command each one returns, along with the
 * state behind it: held directions, bindings, the revision and a pending capture. Each test of
 * commands starts from a new map with the default bindings. Pressed keys stay held until they are
 * released, so the tests let go of them where a held key would change a later step.
 */
#include "platform/input/KeyMap.h"

#include <gtest/gtest.h>

namespace zuvy {
namespace {

// The lookup result is dereferenced unchecked, so pass only names that the key table has.
KeyCode key(const char* name) { return *keyByName(name); }

TEST(KeyMapTest, NamesAndNumbersOfKeysGoBothWays) {
    struct Case {
        const char* name;
        KeyCode code;
    };
    // The numbers are what profiles keep: they must never move.
    const Case cases[] = {{"A", 4},      {"Z", 29},  {"1", 30},   {"0", 39},    {"Return", 40}, {"Escape", 41},
                          {"Space", 44}, {"F1", 58}, {"F12", 69}, {"Left", 80}, {"Up", 82},     {"KeypadEnter", 88}};
    for (const Case& c : cases) {
        EXPECT_EQ(keyName(c.code), c.name);
        EXPECT_EQ(keyByName(c.name), c.code) << c.name;
    }
    // Lookup also accepts lower case. Number 0 belongs to no key and gives an empty name.
    EXPECT_EQ(keyByName("space"), 44);
    EXPECT_FALSE(keyByName("NoSuchKey"));
    EXPECT_EQ(keyName(0), "");
}

TEST(KeyMapTest, ARemappedKeyTakesOverAndNoKeyDoesTwoThings) {
    KeyMap keys;
    EXPECT_EQ(keys.keyDown(key("W")), Command::MoveUp);
    keys.keyUp(key("W"));
    ASSERT_TRUE(keys.bind(Command::MoveUp, key("I")));
    EXPECT_EQ(keys.keyDown(key("I")), Command::MoveUp);
    EXPECT_EQ(keys.keyDown(key("W")), Command::None);
    EXPECT_EQ(keys.heldMove(), Vec2(0, 1));
    keys.releaseAll();
    // Taking Throw's key gives Throw this one's old key.
    keys.bind(Command::Confirm, key("Space"));
    // Confirm was on Return and Throw on Space. The two swap, so neither command is left without a
    // key.
    EXPECT_EQ(keys.key(Command::Confirm), key("Space"));
    EXPECT_EQ(keys.key(Command::Throw), key("Return"));
    // Only the remappable commands, and only keys with names.
    EXPECT_FALSE(keys.bind(Command::Home, key("J")));
    EXPECT_FALSE(keys.bind(Command::Throw, 0));
    const auto before = keys.revision();
    keys.resetBindings();
    EXPECT_GT(keys.revision(), before);
    EXPECT_EQ(keys.key(Command::MoveUp), key("W"));
    EXPECT_EQ(keys.key(Command::Confirm), key("Return"));
}

TEST(KeyMapTest, FixedKeysServeUnlessABindingTookThem) {
    KeyMap keys;
    EXPECT_EQ(keys.keyDown(key("Up")), Command::MoveUp);
    EXPECT_EQ(keys.keyDown(key("Tab")), Command::FocusNext);
    keys.keyDown(key("LeftShift"));
    // Tab changes its meaning while Shift is held, hence the release before the next key.
    EXPECT_EQ(keys.keyDown(key("Tab")), Command::FocusPrevious);
    keys.releaseAll();
    EXPECT_EQ(keys.keyDown(key("H")), Command::Home);
    keys.bind(Command::MoveLeft, key("H"));
    EXPECT_EQ(keys.keyDown(key("H")), Command::MoveLeft);
    // Escape pauses; given to another command, it goes back.
    EXPECT_EQ(keys.keyDown(key("Escape")), Command::Pause);
    keys.bind(Command::Pause, key("P"));
    EXPECT_EQ(keys.keyDown(key("Escape")), Command::Back);
    EXPECT_EQ(keys.padButton(PadButton::A, true), Command::Confirm);
    EXPECT_EQ(keys.padButton(PadButton::A, false), Command::None);
    EXPECT_EQ(keys.padButton(PadButton::DpadLeft, true), Command::MoveLeft);
    // H was pressed for MoveLeft above and not released, and the pad now holds left as well, yet x
    // stays -1 and does not add up to -2.
    EXPECT_EQ(keys.heldMove().x, -1);
}

TEST(KeyMapTest, ACaptureTakesTheNextKeyAndDoesNothingElse) {
    KeyMap keys;
    int changes = 0;
    keys.setOnChange([&] { ++changes; });
    keys.captureNext(Command::Throw);
    // Shift alone is a modifier, not the key being chosen.
    EXPECT_EQ(keys.keyDown(key("LeftShift")), Command::None);
    EXPECT_TRUE(keys.capturing());
    EXPECT_EQ(keys.keyDown(key("T")), Command::None);
    EXPECT_FALSE(keys.capturing());
    EXPECT_EQ(keys.key(Command::Throw), key("T"));
    // The whole capture, from captureNext through Shift to T, gives one notice.
    EXPECT_EQ(changes, 1);
    keys.captureNext(Command::Home);  // not remappable: ignored
    EXPECT_FALSE(keys.capturing());
}

}  // namespace
}  // namespace zuvy
