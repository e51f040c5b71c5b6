/*
 * Checks how image, text and slider values are limited, refused or kept when written, through C++
 * members and by field name through the class info. Out-of-range numbers are brought into range,
 * NaN is ignored, and unknown words are refused with a message. A slider's range applies when its
 * value is read, and that read value also decides whether its bindings run.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "UiProbe.h"
#include "platform/core/SceneObject.h"
#include "platform/reflect/TypeRegistry.h"
#include "platform/ui/Image.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "support/EngineFixture.h"

namespace zuvy::test {

namespace {

using UiValuesTest = EngineTest;

// Returns an empty string when the write is taken, the field's own message when it is refused, and
// "no field" for a name the class does not have, so a misspelt name fails a comparison with "".
std::string writeField(Component& c, const char* field, const Value& v) {
    const FieldInfo* f = c.classInfo().findField(field);
    if (!f) return "no field";
    return f->set(static_cast<Object*>(&c), v);
}

// The field must exist, because the result of the lookup is used directly.
Value readField(Component& c, const char* field) {
    return c.classInfo().findField(field)->get(static_cast<Object*>(&c));
}

TEST_F(UiValuesTest, FillAmountStaysInsideZeroToOneHoweverItIsWritten) {
    struct Case {
        float written;
        float read;
    };
    const Case cases[] = {{-0.5f, 0}, {0, 0}, {0.25f, 0.25f}, {1, 1}, {1.7f, 1}, {std::nanf(""), 0.25f}};
    auto& image = scene().createObject("Fill").addComponent<Image>();
    image.setFillAmount(0.25f);
    for (const Case& c : cases) {
        // Starts again from 0.25 so that the NaN case shows the old value being kept, not a
        // leftover from the case before.
        image.setFillAmount(0.25f);
        image.setFillAmount(c.written);
        EXPECT_FLOAT_EQ(image.fillAmount(), c.read) << "written " << c.written;
        // Scenes and scenarios write it by name; the same clamp applies.
        image.setFillAmount(0.25f);
        EXPECT_EQ(writeField(image, "fillAmount", Value(c.written)), "");
        EXPECT_TRUE(readField(image, "fillAmount").matches(Value(c.read))) << "by name, written " << c.written;
    }
}

TEST_F(UiValuesTest, NamedChoicesTakeTheirWordsAndRefuseOthersWithTheList) {
    SceneObject& o = scene().createObject("Label");
    auto& image = o.addComponent<Image>();
    auto& text = o.addComponent<Text>();

    EXPECT_EQ(writeField(image, "fillMethod", Value("radial360")), "");
    EXPECT_EQ(image.fillMethod, FillMethod::Radial360);
    EXPECT_EQ(writeField(image, "fillMethod", Value("diagonal")),
              "expects one of none, horizontal, vertical, radial360, got \"diagonal\"");
    EXPECT_EQ(image.fillMethod, FillMethod::Radial360) << "a refused word changes nothing";

    EXPECT_EQ(writeField(text, "alignment", Value("bottom-right")), "");
    EXPECT_EQ(text.alignment, TextAlignment::BottomRight);
    EXPECT_NE(writeField(text, "alignment", Value("middle")), "");
    EXPECT_TRUE(readField(text, "alignment").matches(Value("bottom-right")));
}

TEST_F(UiValuesTest, SliderValueReadsInsideItsRangeWhicheverIsSetFirst) {
    auto& slider = scene().createObject("Height").addComponent<Slider>();
    // The 5 itself is stored and clamping happens on reading, which is why raising the maximum to
    // 10 below brings it back.
    slider.setValue(5);
    EXPECT_FLOAT_EQ(slider.value(), 1) << "clamped to the default range";
    slider.maxValue = 10;
    EXPECT_FLOAT_EQ(slider.value(), 5) << "a range given after the value still keeps the value";
    slider.minValue = 6;
    EXPECT_FLOAT_EQ(slider.value(), 6);
    slider.wholeNumbers = true;
    slider.setValue(7.6f);
    EXPECT_FLOAT_EQ(slider.value(), 8);
    // The position is measured from the minimum: (8 - 6) / (10 - 6) = 0.5.
    EXPECT_FLOAT_EQ(slider.normalizedValue(), 0.5f);
    slider.setValue(std::nanf(""));
    EXPECT_FLOAT_EQ(slider.value(), 8);
}

TEST_F(UiValuesTest, SliderRunsItsBindingsWithTheNewValueOnlyWhenTheValueChanges) {
    SceneObject& target = scene().createObject("Target");
    target.addComponent<UiProbe>();
    auto& slider = scene().createObject("Volume").addComponent<Slider>();
    UiBinding level;
    level.target = &target;
    level.component = "UiProbe";
    level.operation = "Level";
    level.setArgumentName("value");
    slider.onValueChanged = {level};

    slider.setValue(0.5f);
    slider.setValue(0.5f);
    slider.setValue(3);  // reads 1
    slider.setValue(4);  // still reads 1: no change
    EXPECT_EQ(UiProbe::calls,
              (std::vector<std::string>{"Level " + std::to_string(0.5f), "Level " + std::to_string(1.0f)}));
}

}  // namespace

}  // namespace zuvy::test
