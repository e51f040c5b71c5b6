/*
 * Presses buttons and drags a slider the way the pointer would, and checks which bound operations
 * run and what is reported when none do. A click finds the topmost graphic that takes hits, hands
 * the press to the button it belongs to, and runs that button's bindings in order by component and
 * operation name. The probe component on the target object writes its calls to a static list that
 * the tests compare. Refusals come back as a result with a reason, while broken bindings go to the
 * engine's log.
 */
#include <gtest/gtest.h>

#include "UiProbe.h"
#include "platform/core/SceneObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiEvents.h"
#include "platform/ui/UiRect.h"
#include "support/EngineFixture.h"

namespace zuvy::test {

namespace {

using Calls = std::vector<std::string>;
// At this size one reference unit matches one pixel, so panel positions and pointer positions can
// be written in the same numbers.
const Vec2 kScreen{1280, 720};
const Vec2 kCentre{640, 360};

// Names the operation as text, unchecked, so that tests can also build bindings that lead nowhere.
UiBinding call(SceneObject* target, const char* operation, const char* component = "UiProbe") {
    UiBinding b;
    b.target = target;
    b.component = component;
    b.operation = operation;
    return b;
}

class UiEventsTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        canvas = &scene().createObject("Canvas");
        canvas->addComponent<Canvas>();
        target = &scene().createObject("Target");
        target->addComponent<UiProbe>();
    }

    // A graphic of `size` reference units centred at `centre` (from the bottom-left).
    SceneObject& panel(const char* name, SceneObject& parent, Vec2 centre, Vec2 size) {
        SceneObject& o = scene().createObject(name, &parent);
        auto& r = o.addComponent<UiRect>();
        // Both anchors in the parent's bottom-left corner fix the size to sizeDelta and make
        // anchoredPosition count from there.
        r.anchorMin = r.anchorMax = {0, 0};
        r.anchoredPosition = centre;
        r.sizeDelta = size;
        // The image is what the pointer hits; a bare rectangle would catch nothing.
        o.addComponent<Image>();
        return o;
    }
    Button& button(const char* name, SceneObject& parent, Vec2 centre, Vec2 size = {200, 80}) {
        auto& b = panel(name, parent, centre, size).addComponent<Button>();
        // Bound to Ping by default, so one "Ping" in the calls shows that some button was pressed.
        // Tests that need to know which one replace the binding.
        b.onClick = {call(target, "Ping")};
        return b;
    }

    SceneObject* canvas = nullptr;
    SceneObject* target = nullptr;
};

// The list is compared as a whole, so both the order of the bindings and the argument types passed
// on are checked.
TEST_F(UiEventsTest, PressRunsTheBoundOperationsInOrderWithTheirArguments) {
    Button& play = button("Play", *canvas, kCentre);
    UiBinding take = call(target, "Take");
    take.setIntArgument(3);
    UiBinding flag = call(target, "Flag");
    flag.setBoolArgument(true);
    UiBinding name = call(target, "Name");
    name.setStringArgument("qwerty");
    play.onClick = {take, flag, name, call(target, "Ping")};

    EXPECT_TRUE(UiEvents::press(play));
    EXPECT_EQ(UiProbe::calls, (Calls{"Take 3", "Flag true", "Name qwerty", "Ping"}));
}

TEST_F(UiEventsTest, APressOnAHiddenDisabledOrNonInteractableButtonDoesNothingAndSaysWhy) {
    struct Case {
        const char* name;
        void (*spoil)(Button&);
        const char* reason;
    };
    // Each spoiler switches off one condition. Hiding the parent and hiding the button itself give
    // the same reason, since what counts is whether the button shows at all.
    const Case cases[] = {
        {"HiddenByParent", [](Button& b) { b.gameObject().parent()->setActive(false); }, "is not shown"},
        {"HiddenItself", [](Button& b) { b.gameObject().setActive(false); }, "is not shown"},
        {"Disabled", [](Button& b) { b.setEnabled(false); }, "has its Button disabled"},
        {"Locked", [](Button& b) { b.interactable = false; }, "is not interactable"},
    };
    for (const Case& c : cases) {
        // A group per case, so hiding one button's parent doesn't hide the buttons of the cases
        // after it.
        SceneObject& group = scene().createObject(std::string("Group") + c.name, canvas);
        Button& b = button(c.name, group, kCentre);
        c.spoil(b);
        const PressResult result = UiEvents::press(b);
        EXPECT_FALSE(result) << c.name;
        // The object is named by its full path from the canvas, for example
        // 'Canvas/GroupLocked/Locked', which tells apart buttons of the same name.
        EXPECT_EQ(result.reason, "'Canvas/Group" + std::string(c.name) + "/" + c.name + "' " + c.reason);
    }
    EXPECT_TRUE(UiProbe::calls.empty());
}

TEST_F(UiEventsTest, BrokenBindingsCostOneLogLineEachAndTheRestStillRun) {
    SceneObject& gone = scene().createObject("Gone");
    gone.addComponent<UiProbe>();
    Button& play = button("Play", *canvas, kCentre);
    UiBinding wrongArgument = call(target, "Take");
    wrongArgument.setStringArgument("three");
    // Six bindings fail, each for its own reason, ahead of one that works. The last proves that a
    // failure doesn't end the run, and the index in the messages is the binding's place in this
    // list.
    play.onClick = {call(nullptr, "Ping"), call(target, "Ping", "NoSuchThing"),
                    call(canvas, "Ping"),  call(target, "Pong"),
                    wrongArgument,         call(&gone, "Ping"),
                    call(target, "Ping")};
    // The object goes after the binding was made, and the binding then reports the same as one
    // with no target. The log is cleared afterwards so that only lines from the press are
    // compared.
    engine().scenes().destroyObject(&gone);
    frames(1);
    engine().log().clear();

    // The press itself succeeds, even with broken bindings: the result says whether the button
    // took it, not whether its operations worked.
    EXPECT_TRUE(UiEvents::press(play));
    EXPECT_EQ(UiProbe::calls, (Calls{"Ping"}));
    EXPECT_EQ(engine().log().lines(), (std::vector<std::string>{
                                          "Button 'Canvas/Play' onClick[0]: no object to call UiProbe.Ping on",
                                          "Button 'Canvas/Play' onClick[1]: there is no component class 'NoSuchThing'",
                                          "Button 'Canvas/Play' onClick[2]: 'Canvas' has no UiProbe",
                                          "Button 'Canvas/Play' onClick[3]: UiProbe has no operation 'Pong'",
                                          "UiProbe.Take on 'Target': error: UiProbe.Take expects an int, got \"three\"",
                                          "Button 'Canvas/Play' onClick[5]: no object to call UiProbe.Ping on",
                                      }));
}

TEST_F(UiEventsTest, AClickPressesTheTopmostShownTargetAndHiddenPanelsDoNotCatchIt) {
    panel("Background", *canvas, kCentre, kScreen);
    Button& play = button("Play", *canvas, kCentre);
    auto& label = scene().createObject("Label", &play.gameObject()).addComponent<Text>();
    label.text = "Play";
    // Lies over the button's centre but has raycastTarget off, so the click goes through it.
    // Without that, it would be the hit instead of the label.
    panel("Sparkle", *canvas, kCentre, {50, 50}).getComponent<Image>()->raycastTarget = false;
    SceneObject& popup = panel("Popup", *canvas, kCentre, {600, 400});
    popup.setActive(false);

    PointerClick click = UiEvents::pointerClick(kCentre, kScreen);
    EXPECT_TRUE(click.press);
    EXPECT_EQ(click.hit, &label) << "the label lies over its button and passes the press to it";
    EXPECT_EQ(UiProbe::calls, (Calls{"Ping"}));

    // Outside the button, which spans 540 to 740 across and 320 to 400 up, so only the background
    // is left to hit.
    click = UiEvents::pointerClick({20, 20}, kScreen);
    EXPECT_EQ(click.hit, canvas->findChild("Background")->getComponent<Image>());
    EXPECT_FALSE(click.press);
    EXPECT_EQ(click.press.reason, "'Canvas/Background' is not a button");

    // Made last, so it lies on top once shown. It has no button, and the click ends there instead
    // of going on to the one below.
    popup.setActive(true);
    click = UiEvents::pointerClick(kCentre, kScreen);
    EXPECT_EQ(click.hit, popup.getComponent<Image>()) << "a shown panel over the button swallows the click";
    EXPECT_EQ(UiProbe::calls.size(), 1u);

    // Left of the screen's edge, so not even the full-screen background is hit.
    EXPECT_EQ(UiEvents::pointerClick({-5, 10}, kScreen).hit, nullptr);
}

TEST_F(UiEventsTest, ALockedButtonSwallowsTheClickAndAHigherCanvasIsHitFirst) {
    Button& below = button("Below", *canvas, kCentre, {400, 200});
    Button& locked = button("Locked", *canvas, kCentre);
    locked.interactable = false;
    // The button below is the larger one and also covers this point, so it would get the click if
    // a locked button let it through.
    PointerClick click = UiEvents::pointerClick(kCentre, kScreen);
    EXPECT_EQ(click.press.reason, "'Canvas/Locked' is not interactable");
    EXPECT_TRUE(UiProbe::calls.empty()) << "the button below is not reached";

    // A canvas made earlier but sorted higher covers this one.
    SceneObject& overlay = scene().createObject("Overlay");
    overlay.addComponent<Canvas>().sortOrder = 1;
    Button& dialog = button("Ok", overlay, kCentre, {100, 100});
    UiBinding take = call(target, "Take");
    take.setIntArgument(7);
    dialog.onClick = {take};
    // Unlocked again, so it would accept the press if the overlay were not tried first. "Take 7"
    // instead of "Ping" shows that the dialog got it.
    locked.interactable = true;
    EXPECT_TRUE(UiEvents::pointerClick(kCentre, kScreen).press);
    EXPECT_EQ(UiProbe::calls, (Calls{"Take 7"}));
    (void)below;
}

TEST_F(UiEventsTest, DraggingMovesTheSliderUnderThePointerAlongItsBar) {
    SceneObject& bar = panel("Height", *canvas, kCentre, {400, 40});
    auto& slider = bar.addComponent<Slider>();
    // The bar runs from 440 to 840, so pointer x = 540 is a quarter of the way: 0.25 * 20 = 5.
    slider.maxValue = 20;

    EXPECT_TRUE(UiEvents::pointerDrag({540, 360}, kScreen));
    EXPECT_NEAR(slider.value(), 5, 1e-4);
    EXPECT_TRUE(UiEvents::pointerDrag({840, 360}, kScreen));
    EXPECT_NEAR(slider.value(), 20, 1e-4) << "the right end of the bar is the maximum";

    slider.interactable = false;
    // The middle of the bar would give 10; the value staying at 20 shows that a refused drag
    // changes nothing.
    EXPECT_EQ(UiEvents::pointerDrag({640, 360}, kScreen).reason, "'Canvas/Height' is not interactable");
    EXPECT_NEAR(slider.value(), 20, 1e-4);
}

}  // namespace

}  // namespace zuvy::test
