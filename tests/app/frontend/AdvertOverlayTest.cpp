/*
 * Plays a simulated rewarded advert in a real window and checks that it covers the game until it
 * may be closed. The advert is loaded and shown through the network, then the test reads the drawn
 * picture and sends mouse presses. Presses must do nothing at first, and the close button must
 * work once the countdown has run out.
 */
#include "TestComponents.h"
#include "WindowFixture.h"
#include "app/frontend/ui/AdOverlayLayout.h"
#include "platform/ads/SimulatedAdNetwork.h"
#include "platform/engine/Engine.h"
#include "platform/ui/UiLayout.h"

namespace zuvy::test {
namespace {

class AdvertOverlayTest : public WindowTest {};

TEST_F(AdvertOverlayTest, CoversTheGameUntilItsCloseButtonIsPressed) {
    frontend::FrontEndConfig config = baseConfig();
    config.fixedFrameTime = 0.1f;  // the advert's countdown runs on game time
    if (!open(config)) return;
    SimulatedAdNetwork& network = SimulatedAdNetwork::of(fe().engine());
    auto advert = network.createRewarded("test-unit");
    advert->load({});
    for (int i = 0; i < 5 && !advert->isLoaded(); ++i) steps(1);
    ASSERT_TRUE(advert->isLoaded());
    advert->show();
    steps(2);
    ASSERT_TRUE(network.overlay().screen);
    ASSERT_FALSE(network.overlay().screen->closable);

    // Drawn over everything, dark, with the game's panel gone from view.
    const frontend::ImageRgba shot = fe().capture();
    // Four bytes a pixel, row 40, column 40: at a width of 1280 that is (40 * 1280 + 40) * 4 =
    // 204960.
    const std::size_t corner = static_cast<std::size_t>((40 * shot.width + 40) * 4);
    EXPECT_LT(shot.pixels[corner] + shot.pixels[corner + 1] + shot.pixels[corner + 2], 120);
    // Presses do not reach the game under it, nor does the close button before the countdown.
    const Vec2 screen(fe().window().drawableSize());
    const Vec2 play =
        UiLayout::screenRect(*fe().engine().scenes().findPath("Canvas/Menu/Play Button"), screen)->center();
    const Vec2 close = frontend::AdOverlayLayout::closeButton(screen).center();
    for (Vec2 at : {play, close}) {
        mouseButton(at, true);
        mouseButton(at, false);
        steps(1);
    }
    EXPECT_TRUE(network.overlay().screen);
    EXPECT_EQ(fe().engine().scenes().findPath("Switcher")->getComponent<PanelSwitch>()->presses, 0);

    // At 0.1 s a step this waits at most 8 s of game time.
    for (int i = 0; i < 80 && !network.overlay().screen->closable; ++i) steps(1);
    ASSERT_TRUE(network.overlay().screen->closable);
    mouseButton(close, true);
    mouseButton(close, false);
    steps(2);
    EXPECT_FALSE(network.overlay().screen);
}

}  // namespace
}  // namespace zuvy::test
