// The shop's padlock on a skin for sale must leave the skin in view: it is
// what the player is deciding to buy.
#include "WindowFixture.h"
#include "platform/core/SceneObject.h"
#include "platform/engine/Engine.h"
#include "platform/render/MeshRenderer.h"

namespace zuvy::test {
namespace {

class ShopLockTest : public WindowTest {};

TEST_F(ShopLockTest, TheLockCoversNoneOfTheSkinForSale) {
    frontend::FrontEndConfig config = baseConfig();
    config.scene = "MainGUi";
    config.sceneFile.reset();
    config.fixedFrameTime = 1.0f / 60.0f;
    if (!open(config)) return;
    steps(2);
    pressButton("Canvas/MainMenu/PlayButton");
    steps(2);
    pressButton("Canvas/CharacterSelectPanel/NextButton");
    steps(2);
    SceneObject* lock = findObject("Canvas/CharacterSelectPanel/LockImage");
    SceneObject* girl = findObject("UIPlayer");
    ASSERT_TRUE(lock && girl);
    ASSERT_TRUE(lock->activeInHierarchy()) << "the second skin is for sale on a fresh profile";

    // How much of her shows: the pixels that change when she is hidden.
    auto girlPixels = [&] {
        const frontend::ImageRgba shot = fe().capture();
        for (MeshRenderer* r : girl->getComponentsInChildren<MeshRenderer>()) r->visible = false;
        const frontend::ImageRgba without = fe().capture();
        for (MeshRenderer* r : girl->getComponentsInChildren<MeshRenderer>()) r->visible = true;
        return differingPixels(shot, without);
    };
    const int withLock = girlPixels();
    lock->setActive(false);
    const int withoutLock = girlPixels();
    ASSERT_GT(withoutLock, 1000) << "the preview girl is not on screen";
    EXPECT_GE(withLock, withoutLock * 98 / 100)
        << "the lock hides " << withoutLock - withLock << " of her " << withoutLock << " pixels";
}

}  // namespace
}  // namespace zuvy::test
