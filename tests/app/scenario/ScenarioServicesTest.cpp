/*
 * Drives the scenario runner with scripts of one command per line and checks, through
 * expectOutcomes, that a line either prints nothing or prints a given piece of a message. The
 * lines of one table form one script and one run, so a line builds on what the lines above it left
 * behind: the loaded scene, scores, held input, fingers, counts. Refused commands sit among
 * accepted ones, and later lines show that a refusal changed nothing. The fixture supplies
 * ui.yaml, the finger test writes a canvas of its own, and the clock test loads no scene.
 */
#include <gtest/gtest.h>

#include "ScenarioTest.h"

namespace zuvy::scenario::test {
namespace {

// Play carries a Button, a Text and an Image at once, so one target serves the press, text, fill
// and texture checks. Locked and Away give two different refusals: one is shown but not
// interactable, the other is inactive. Renaming an object or changing a value here breaks the
// exact strings in the tables below.
constexpr const char* kUiScene = R"(objects:
  - name: Game
    components: [{type: ProbeController}]
  - name: Canvas
    children:
      - name: Play
        components:
          - type: Button
            onClick: [{target: Game, component: ProbeController, operation: Bump}]
          - {type: Text, text: "Level 12"}
          - {type: Image, fillAmount: 0.25, sprite: star}
      - name: Locked
        components: [{type: Button, interactable: false}]
      - name: Away
        active: false
        components: [{type: Button}]
  - name: Kid
    components:
      - {type: Animator}
      - type: MeshRenderer
        material: {textures: [{name: _MainTex, texture: skin2}]}
)";

class ScenarioServicesTest : public ScenarioTest {
protected:
    void SetUp() override {
        // The base set-up must come first, because it creates the folder that write() puts files
        // into.
        ScenarioTest::SetUp();
        write("ui.yaml", kUiScene);
    }
};

// The score is checked again after three refused presses: it still reads 2, so none of them ran
// Bump. "Level 1" is the start of "Level 12" and is still rejected, so expect text compares the
// whole text, and the pattern "Level" fails for the same reason.
TEST_F(ScenarioServicesTest, PressesButtonsAndReadsTheUi) {
    // The strings are escaped twice, once for C++ and once for the script. Four backslashes before
    // the 1 reach the script as two and the matcher as one, so L(e)v\1l 12 repeats the captured e
    // and matches "Level 12". Values read back in the component's own form: a fill of 3 reads 1,
    // and "#ff0000" reads "1, 0, 0, 1". A texture may be compared with a quoted name or with
    // another target, whose value (here "star") then appears in the message.
    expectOutcomes({
        {"load-file ui.yaml", ""},
        {"press @Canvas/Play", ""},
        {"press @Canvas/Play.Text", ""},  // a component stands for its object's button
        {"expect value ProbeController.score 2", ""},
        {"press @Canvas/Locked", "cannot press: 'Canvas/Locked' is not interactable"},
        {"press @Canvas/Away", "cannot press: 'Canvas/Away' is not shown"},
        {"press @Game", "'Game' has no Button"},
        {"expect value ProbeController.score 2", ""},
        {"expect text @Canvas/Play \"Level 12\"", ""},
        {"expect text @Canvas/Play \"Level 1\"", "expected '@Canvas/Play' to read \"Level 1\", got \"Level 12\""},
        {"expect text-matches @Canvas/Play \"Level [0-9]+\"", ""},
        {"expect text-matches @Canvas/Play \"Level\"", "to match"},
        {"expect text-matches @Canvas/Play \"([\"", "bad regular expression"},
        {"expect text-matches @Canvas/Play \"L(e)v\\\\1l 12\"", ""},  // a back-reference
        {"expect interactable @Canvas/Locked false", ""},
        {"set @Canvas/Locked.Button.interactable true", ""},
        {"expect interactable @Canvas/Locked true", ""},
        {"expect fill @Canvas/Play 0.25", ""},
        {"set @Canvas/Play.Image.fillAmount 3", ""},  // the image clamps
        {"expect fill @Canvas/Play 1", ""},
        {"expect value @Canvas/Play.Image.sprite \"star\"", ""},
        {"set @Canvas/Play.Image.color \"#ff0000\"", ""},
        {"expect value @Canvas/Play.Image.color \"1, 0, 0, 1\"", ""},
        {"expect texture @Kid \"_MainTex\" \"skin2\"", ""},
        {"expect texture @Kid \"_MainTex\" @Canvas/Play.Image.sprite", "\"_MainTex\" = \"star\", got \"skin2\""},
        {"expect texture @Kid \"_BumpMap\" \"skin2\"", "got no texture"},
        {"expect texture @Kid \"_MainTex\" @Kid", "names a object, not a texture"},
        // A pattern that backtracks without end in a plain matcher must still finish.
        {"set @Canvas/Play.Text.text \"aaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaa!\"", ""},
        {"expect text-matches @Canvas/Play \"(a+)+$\"", "to match \"(a+)+$\""},
    });
}

// Counts and states behave differently here. Two SetTrigger calls read as fired 2 and two plays as
// sound 2, and clear takes both back to 0, while the music goes on. The single BalloonPop played
// just before the second load-file is there to give that load a count to reset.
TEST_F(ScenarioServicesTest, ReadsAnimatorsSoundsAndNotifications) {
    // A notification is compared by its title, text, delay in seconds and last string together.
    // Asking for 60 when 86400 was scheduled fails, and the message lists what is really there.
    expectOutcomes({
        {"load-file ui.yaml", ""},
        {"call @Kid.SetBool \"Run\" true", ""},
        {"call @Kid.SetFloat \"InputVertical\" 0.5", ""},
        {"call @Kid.SetTrigger \"Win\"", ""},
        {"call @Kid.SetTrigger \"Win\"", ""},
        {"expect anim @Kid Run true", ""},
        {"expect anim @Kid InputVertical 0.5", ""},
        {"expect anim @Kid Win fired 2", ""},
        {"expect anim @Kid Happy true", "got no parameter of that name"},
        {"expect anim @Kid Run fired", "too few arguments"},
        {"call ProbeController.Play \"BalloonPop\" \"GamePlayClip\"", ""},
        {"call ProbeController.Play \"BalloonPop\" \"GamePlayClip\"", ""},
        {"expect sound BalloonPop 2", ""},
        {"expect music GamePlayClip true", ""},
        {"expect music MainMenuClip false", ""},
        {"expect music MainMenuClip true", "got \"GamePlayClip\" playing"},
        {"clear", ""},
        {"expect sound BalloonPop 0", ""},
        {"expect anim @Kid Win fired 0", ""},
        {"expect music GamePlayClip true", ""},  // clear forgets counts, not what plays
        {"call ProbeController.Play \"BalloonPop\" \"\"", ""},
        {"load-file ui.yaml", ""},  // a load starts the counts again
        {"expect sound BalloonPop 0", ""},
        {"expect notifications 0", ""},
        {"call ProbeController.Remind \"Daily\" 86400", ""},
        {"expect notifications 1", ""},
        {"expect notification \"Daily\" \"come back\" 86400 \"probe\"", ""},
        {"expect notification \"Daily\" \"come back\" 60 \"probe\"", "got \"Daily\" \"come back\" 86400 \"probe\""},
    });
}

// One "input clear" undoes both kinds of held input: the axis goes from 0.75 back to 0 and pointer
// 0 is no longer held. The advert levers split in two: loaded and load-failed pass even with no
// load waiting, while earn, close and show-failed need an advert on screen.
TEST_F(ScenarioServicesTest, HoldsInputAndAnswersAdverts) {
    expectOutcomes({
        {"load-file ui.yaml", ""},
        {"input Horizontal 0.75", ""},
        {"frames 1", ""},
        {"call ProbeController.ReadAxis \"Horizontal\"", ""},
        {"expect returned 0.75", ""},
        {"input Sideways 1", "unknown input axis 'Sideways'"},
        {"pointer 0 down", ""},
        {"call ProbeController.PointerHeld 0", ""},
        {"expect returned true", ""},
        {"input clear", ""},
        {"call ProbeController.ReadAxis \"Horizontal\"", ""},
        {"expect returned 0", ""},
        {"call ProbeController.PointerHeld 0", ""},
        {"expect returned false", ""},
        {"pointer 3 down", "pointer buttons are 0, 1 and 2"},
        {"pointer 0 sideways", "say down or up"},
        {"pointer at 10 20", ""},
        {"ads loaded", ""},
        {"ads load-failed", ""},
        {"ads earn", "no advert on screen"},
        {"ads close", "no advert on screen"},
        {"ads show-failed", "no advert on screen"},
        {"ads auto", ""},
        {"ads", "'ads' needs a lever"},
        {"ads maybe", "unknown lever 'ads maybe'"},
    });
}

// The first touch is refused because it lands on the UI, and the finger stays up, so the same
// finger can go down at 900 400 on the next line. Fingers 1 and 2 then both move 60 to the right,
// which keeps them 200 apart. PointerHeld 1 answers true for two fingers, for a pushed right stick
// and for a held RightStick button, so an "input clear" or a release has to come between those
// checks.
TEST_F(ScenarioServicesTest, PutsFingersOnTheWorldAndHoldsTheControllersSticks) {
    // Corner has its anchors and pivot at 0, 0 and a size of 200 by 200, so it covers 0 to 200
    // both ways: 100 100 falls inside it, 900 400 well outside.
    write("canvas.yaml", R"(objects:
  - name: Game
    components: [{type: ProbeController}]
  - name: Canvas
    components: [{type: Canvas, referenceResolution: [1280, 720]}]
    children:
      - name: Corner
        components:
          - {type: UiRect, anchorMin: [0, 0], anchorMax: [0, 0], pivot: [0, 0], sizeDelta: [200, 200]}
          - {type: Image}
)");
    expectOutcomes({
        {"load-file canvas.yaml", ""},
        {"touch 1 down 100 100", "lands on the UI ('Canvas/Corner'): write press for a tap there"},
        {"touch 1 down 900 400", ""},
        {"touch 1 down 900 400", "finger 1 is down already"},
        {"touch 2 move 10 10", "finger 2 is not down"},
        {"touch 2 up", "finger 2 is not down"},
        {"touch 1 sideways 1 1", "say down X Y, move X Y or up"},
        {"touch 1 move 3", "too few arguments"},
        {"touch 100 down 5 5", "fingers are numbered 0 to 99, got 100"},
        {"touch 2 down 1100 400", ""},
        {"touch 1 move 960 400", ""},
        {"touch 2 move 1160 400", ""},
        {"frames 1", ""},
        {"call ProbeController.PointerHeld 1", ""},
        {"expect returned true", ""},
        // Clearing the input lifts the fingers too.
        {"input clear", ""},
        {"call ProbeController.PointerHeld 1", ""},
        {"expect returned false", ""},
        {"touch 1 up", "finger 1 is not down"},
        {"pad stick right 1 0", ""},
        {"call ProbeController.PointerHeld 1", ""},
        {"expect returned true", ""},
        {"pad stick left -1 0.5", ""},
        {"call ProbeController.ReadAxis \"Horizontal\"", ""},
        {"expect returned -1", ""},
        {"input clear", ""},
        {"call ProbeController.PointerHeld 1", ""},
        {"expect returned false", ""},
        {"pad stick up 1 0", "say left or right"},
        {"pad stick left 2 0", "a stick reaches -1 to 1 each way"},
        {"pad RightStick down", ""},
        {"call ProbeController.PointerHeld 1", ""},
        {"expect returned true", ""},
        {"pad RightStick up", ""},
        {"pad LeftStick", "no pad button 'LeftStick'"},
    });
}

// Order matters: a move is refused while the real clock is in use, so a set has to come before it.
// A negative move is accepted and goes back, here by one hour.
TEST_F(ScenarioServicesTest, SetsAndMovesTheDeviceClock) {
    // 30 February has the right shape but is no real day, and it gets the same message as free
    // text. A bare number is refused earlier, for not being a quoted string.
    expectOutcomes({
        {"wallclock move 60", "the clock is the real one; set it first"},
        {"wallclock set \"2025-06-01 09:00:00\"", ""},
        {"wallclock move -3600", ""},
        {"wallclock move 1.5", "must be a whole number"},
        {"wallclock set \"2025-02-30 09:00:00\"", "YYYY-MM-DD HH:MM:SS"},
        {"wallclock set \"9 o'clock\"", "YYYY-MM-DD HH:MM:SS"},
        {"wallclock set 1748768400", "must be a quoted string"},
        {"wallclock soon", "expected set, run, move or real"},
        {"wallclock real", ""},
    });
}

}  // namespace
}  // namespace zuvy::scenario::test
