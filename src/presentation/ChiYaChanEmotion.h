#pragma once

#include "platform/core/Component.h"
#include "platform/core/Handle.h"
#include "platform/core/SceneObject.h"

namespace zuvy {

// The girl's face: which of her eye meshes show for an expression, and her
// own blinking. The eyes are the model's child objects "eye_blink",
// "eye_normalL", "eye_normalR", "eye_smileL" and "eye_smileR".
class ChiYaChanEmotion : public Component {
public:
    enum class Emotion { Normal = 0, Smile = 1, Crazy = 2, WinkLeft = 3, WinkRight = 4, Blink = 5 };

    // The expression shown when not blinking; a blink keeps it.
    Emotion emotion = Emotion::Normal;
    bool autoBlink = true;
    float blinkIntervalMin = 0.5f;  // seconds between blinks, shortest
    float blinkIntervalMax = 5;     // and longest
    float blinkTime = 0.1f;         // how long a blink lasts

    // Found by name when the component is enabled.
    Handle<SceneObject> eye_blink;
    Handle<SceneObject> eye_normalL;
    Handle<SceneObject> eye_normalR;
    Handle<SceneObject> eye_smileL;
    Handle<SceneObject> eye_smileR;
    float switchBlinkCountdown = 0;  // until the next blink starts or this one ends
    bool isBlinking = false;

    // Shows `e` now, or once a blink on screen is over.
    void SetEmotion(Emotion e);
    // The same with the expression's number, as animation events and
    // buttons give it; a number that names no expression changes no eye.
    void setEmotionByNumber(int e) { SetEmotion(static_cast<Emotion>(e)); }
    int emotionNumber() const { return static_cast<int>(emotion); }

    void onEnable() override;
    void onFirstFrame() override;
    void onFrame() override;

private:
    void ApplyEmotion(Emotion e);
    float nextInterval() const;
};

}  // namespace zuvy
