/*
 * Loads small scenes from YAML text and checks that UI settings reach the components, that
 * pressing and sliding run the configured bindings, and that bad words are reported with their
 * line. The bindings call UiProbe on the scene's Controller object, whose static list of calls
 * records what ran and in what order; that list must be empty when a test that reads it starts.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "UiProbe.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiEvents.h"
#include "platform/ui/UiLayout.h"
#include "support/EngineFixture.h"

namespace zuvy::test {

namespace {

class UiSceneTest : public EngineTest {
protected:
    // Gives nullopt on success, otherwise the load error. The unnamed stream is destroyed at the
    // end of its statement, which flushes and closes the file before the scene loader opens it.
    std::optional<std::string> load(const std::string& yaml) {
        const auto file = tempDir() / "Ui.yaml";
        std::ofstream(file) << yaml;
        return engine().scenes().loadFile(file, "Ui", 0);
    }
};

// The keys the UI docs tell scene authors to use.
const char* const kMenu = R"(objects:
  - name: Controller
    components: [{type: UiProbe}]
  - name: Canvas
    components:
      - {type: Canvas, referenceResolution: [1280, 720]}
    children:
      - name: Meter
        components:
          - {type: UiRect, anchorMin: [0, 1], anchorMax: [1, 1], pivot: [0.5, 1], sizeDelta: [0, 40]}
          - {type: Image, sprite: MeterBar, fillMethod: horizontal, fillAmount: 1.5, color: "#ff8000"}
      - name: Play
        components:
          - {type: UiRect, sizeDelta: [240, 90]}
          - {type: Image, sprite: ButtonGreen}
          - type: Button
            onClick:
              - {target: Controller, component: UiProbe, operation: Take, int: 3}
              - {target: Controller, component: UiProbe, operation: Name, string: qwerty}
              - {target: Controller, component: UiProbe, operation: Ping}
        children:
          - name: Label
            components: [{type: Text, text: Play, fontSize: 40, alignment: center}]
      - name: Volume
        components:
          - {type: UiRect, anchoredPosition: [0, -200], sizeDelta: [300, 30]}
          - type: Slider
            value: 7
            maxValue: 10
            onValueChanged: [{target: Controller, component: UiProbe, operation: Level, argument: value}]
)";

TEST_F(UiSceneTest, AMenuBuiltFromSceneDataLaysOutAndPressesAsConfigured) {
    ASSERT_EQ(load(kMenu), std::nullopt);
    Scene& ui = scene();
    auto* meter = ui.findPath("Canvas/Meter")->getComponent<Image>();
    // The YAML asks for 1.5, which is held to 1.
    EXPECT_FLOAT_EQ(meter->fillAmount(), 1);
    EXPECT_EQ(meter->fillMethod, FillMethod::Horizontal);
    // Hex 80 is 128, and alpha is 1 when the colour has only six digits.
    EXPECT_EQ(meter->color, (Color{1, 128 / 255.0f, 0, 1}));
    EXPECT_EQ(ui.findPath("Canvas/Play/Label")->getComponent<Text>()->text, "Play");

    auto* volume = ui.findPath("Canvas/Volume")->getComponent<Slider>();
    EXPECT_FLOAT_EQ(volume->value(), 7) << "the value is kept although the range came after it";
    EXPECT_TRUE(UiProbe::calls.empty()) << "loading runs no bindings";

    const auto play = UiLayout::screenRect(*ui.findPath("Canvas/Play"), {1280, 720});
    ASSERT_TRUE(play);
    // The label fills the button and covers the clicked point, yet the press still runs Play's
    // three bindings, in the order they are listed.
    EXPECT_TRUE(UiEvents::pointerClick(play->center(), {1280, 720}).press);
    // Moving from 7 to 2 is a change, so Level runs and receives the slider's value.
    volume->setValue(2);
    EXPECT_EQ(UiProbe::calls,
              (std::vector<std::string>{"Take 3", "Name qwerty", "Ping", "Level " + std::to_string(2.0f)}));
}

TEST_F(UiSceneTest, BadUiDataStopsTheLoadWithTheLineAndTheWordsThatWouldWork) {
    struct Case {
        const char* yaml;
        const char* error;
    };
    const Case cases[] = {
        {"objects:\n  - name: Fill\n    components: [{type: Image, fillMethod: diagonal}]\n",
         ":3: field 'fillMethod' of Image expects one of none, horizontal, vertical, radial360, got \"diagonal\""},
        {"objects:\n  - name: B\n    components:\n      - type: Button\n        onClick: [{operation: Ping, argument: "
         "double}]\n",
         ":5: field 'argument' of UiBinding in field 'onClick' of Button[0] expects one of none, int, float, bool, "
         "string, value, got \"double\""},
    };
    for (const Case& c : cases) {
        const auto error = load(c.yaml);
        // This has to end the test when it fails, as the next check dereferences the error.
        ASSERT_TRUE(error.has_value()) << c.yaml;
        // The expected text may stand anywhere in the message, so whatever precedes the line
        // number is left open.
        EXPECT_NE(error->find(c.error), std::string::npos) << *error;
    }
}

}  // namespace

}  // namespace zuvy::test
