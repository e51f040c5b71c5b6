#include "presentation/ChiYaChanEmotion.h"

#include "platform/engine/Engine.h"
#include "platform/random/Random.h"
#include "platform/reflect/ClassBuilder.h"

namespace zuvy {

namespace {

// The eyes sit on the face, some levels below the object that carries the
// expressions, so the search goes through every descendant.
SceneObject* findDescendant(const SceneObject& root, std::string_view name) {
    for (const auto& child : root.children()) {
        if (child->name() == name) return child.get();
        if (SceneObject* deeper = findDescendant(*child, name)) return deeper;
    }
    return nullptr;
}

void show(const Handle<SceneObject>& eye, bool shown) {
    // A model without one of the meshes still shows the others.
    if (SceneObject* o = eye.get()) o->setActive(shown);
}

}  // namespace

void ChiYaChanEmotion::onEnable() {
    eye_blink = findDescendant(gameObject(), "eye_blink");
    eye_normalL = findDescendant(gameObject(), "eye_normalL");
    eye_normalR = findDescendant(gameObject(), "eye_normalR");
    eye_smileL = findDescendant(gameObject(), "eye_smileL");
    eye_smileR = findDescendant(gameObject(), "eye_smileR");
    emotion = Emotion::Normal;
    if (!isBlinking) ApplyEmotion(emotion);
}

void ChiYaChanEmotion::onFirstFrame() { switchBlinkCountdown = nextInterval(); }

void ChiYaChanEmotion::SetEmotion(Emotion e) {
    emotion = e;
    if (!isBlinking) ApplyEmotion(e);
}

void ChiYaChanEmotion::ApplyEmotion(Emotion e) {
    const int n = static_cast<int>(e);
    if (n < 0 || n > static_cast<int>(Emotion::Blink)) return;
    // Rows: blink, normal L, normal R, smile L, smile R. A blink shows the
    // smile meshes, the closed-looking ones; the crazy face has a mesh of its own.
    static constexpr bool kShown[6][5] = {
        {false, true, true, false, false},   // Normal
        {false, false, false, true, true},   // Smile
        {true, false, false, false, false},  // Crazy
        {false, false, true, true, false},   // WinkLeft
        {false, true, false, false, true},   // WinkRight
        {false, false, false, true, true},   // Blink
    };
    const bool* row = kShown[n];
    show(eye_blink, row[0]);
    show(eye_normalL, row[1]);
    show(eye_normalR, row[2]);
    show(eye_smileL, row[3]);
    show(eye_smileR, row[4]);
}

float ChiYaChanEmotion::nextInterval() const {
    return engine().service<Random>().range(blinkIntervalMin, blinkIntervalMax);
}

void ChiYaChanEmotion::onFrame() {
    if (!autoBlink) return;
    switchBlinkCountdown -= engine().clock().deltaTime();
    if (switchBlinkCountdown > 0) return;
    if (isBlinking) {
        isBlinking = false;
        ApplyEmotion(emotion);
        switchBlinkCountdown = nextInterval();
    } else {
        isBlinking = true;
        ApplyEmotion(Emotion::Blink);
        switchBlinkCountdown = blinkTime;
    }
}

ZUVY_REGISTER(ChiYaChanEmotion) {
    using C = ChiYaChanEmotion;
    // The expression is reflected as its number; writing it is SetEmotion.
    cls.property("emotion", &C::emotionNumber, &C::setEmotionByNumber)
        .field("autoBlink", &C::autoBlink)
        .field("blinkIntervalMin", &C::blinkIntervalMin)
        .field("blinkIntervalMax", &C::blinkIntervalMax)
        .field("blinkTime", &C::blinkTime)
        .field("eye_blink", &C::eye_blink)
        .field("eye_normalL", &C::eye_normalL)
        .field("eye_normalR", &C::eye_normalR)
        .field("eye_smileL", &C::eye_smileL)
        .field("eye_smileR", &C::eye_smileR)
        .field("switchBlinkCountdown", &C::switchBlinkCountdown)
        .field("isBlinking", &C::isBlinking)
        .op("SetEmotion", &C::setEmotionByNumber);
}

}  // namespace zuvy
