/*
 * Makes the probe types reachable by name: each registration lists members that scenes and
 * scenario scripts can then address, such as ProbeController.score or ProbeController.Add. The
 * methods defined here pass their arguments on to services of Engine::current(), so they need a
 * current engine when called. Statics outlive any one object, so the types that have them also
 * register how to put them back.
 */
#include "ProbeTypes.h"

#include "platform/audio/SoundService.h"
#include "platform/engine/Engine.h"
#include "platform/input/Input.h"
#include "platform/notifications/Notifications.h"
#include "platform/reflect/ClassBuilder.h"

namespace zuvy {

void ProbeController::Play(std::string effect, std::string music) {
    SoundService& sound = Engine::current().service<SoundService>();
    sound.playEffect(effect);
    sound.playMusic(music);
}

void ProbeController::Remind(std::string heading, int seconds) {
    // Title and delay come from the caller; text and data are fixed, so they are the same for each
    // reminder.
    NotificationRequest request;
    request.title = std::move(heading);
    request.text = "come back";
    request.delay = std::chrono::seconds(seconds);
    request.data = "probe";
    Engine::current().service<Notifications>().schedule(request);
}

float ProbeController::ReadAxis(std::string axis) { return Engine::current().service<Input>().axis(axis); }

bool ProbeController::PointerHeld(int button) { return Engine::current().service<Input>().pointerHeld(button); }

// Serves the elements of ProbeController::entries, so that a path such as
// ProbeController.entries[0].target can step into one.
ZUVY_REGISTER(ProbeEntry) {
    cls.field("label", &ProbeEntry::label).field("value", &ProbeEntry::value).field("target", &ProbeEntry::target);
}

ZUVY_REGISTER(ProbeSettings) { cls.field("coins", &ProbeSettings::coins); }

ZUVY_REGISTER(ProbeController) {
    cls.field("score", &ProbeController::score)
        .field("speed", &ProbeController::speed)
        .field("flag", &ProbeController::flag)
        .field("title", &ProbeController::title)
        .field("tint", &ProbeController::tint)
        .field("numbers", &ProbeController::numbers)
        .field("entries", &ProbeController::entries)
        .field("panel", &ProbeController::panel)
        .field("settings", &ProbeController::settings)
        .field("framesSeen", &ProbeController::framesSeen)
        .field("triggers", &ProbeController::triggers)
        .field("collisions", &ProbeController::collisions)
        .field("lastOther", &ProbeController::lastOther)
        .staticField("Instance", &ProbeController::Instance)
        .staticField("Level", &ProbeController::Level)
        .op("Add", &ProbeController::Add)
        .op("Greet", &ProbeController::Greet)
        .op("Half", &ProbeController::Half)
        .op("Bump", &ProbeController::Bump)
        .op("Explode", &ProbeController::Explode)
        .op("LoseInstance", &ProbeController::LoseInstance)
        .staticOp("Twice", &ProbeController::Twice)
        .op("Play", &ProbeController::Play)
        .op("Remind", &ProbeController::Remind)
        .op("ReadAxis", &ProbeController::ReadAxis)
        .op("PointerHeld", &ProbeController::PointerHeld)
        .resetStatics([] {
            // onCreate() claims Instance only while none is live, so clearing it lets the next
            // controller created take the place. Level returns to its initial value in the class;
            // change the two together.
            ProbeController::Instance = nullptr;
            ProbeController::Level = 8;
        });
}

ZUVY_REGISTER(ProbeMarker) {
    cls.field("id", &ProbeMarker::id).field("explodeOnTrigger", &ProbeMarker::explodeOnTrigger);
}

ZUVY_REGISTER(ProbeRules) {
    // Count() returns the raised counter, so its result depends on earlier calls until Calls is
    // put back to 0.
    cls.staticField("Calls", &ProbeRules::Calls).staticOp("Count", &ProbeRules::Count).resetStatics([] {
        ProbeRules::Calls = 0;
    });
}

}  // namespace zuvy
