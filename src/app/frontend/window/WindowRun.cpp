/*
 * Turns the command line's options into the front end's settings, then opens the front end and
 * runs it for the exit code. Opening can fail in two ways: an exception ends with code 1, while a
 * null front end leaves its reason in whyNot and leads to a headless run of the same options,
 * unless a screenshot or recording was asked for. Desktop services go in between opening and
 * running, because they need the opened front end's engine.
 */
#include "app/frontend/window/WindowRun.h"

#include "app/frontend/window/DesktopServices.h"

#include <iostream>

#include "app/Headless.h"
#include "app/frontend/window/FrontEnd.h"
#include "platform/render/Screen.h"
#include "platform/store/Store.h"

namespace zuvy::frontend {

FrontEndConfig configFrom(const Options& o) {
    FrontEndConfig c;
    c.window.width = o.width;
    c.window.height = o.height;
    c.window.fullscreen = o.fullscreen;
    c.windowFromCommandLine = o.windowGiven;
    // A screenshot needs no one to look at the window.
    c.window.allowOffscreen = o.screenshot.has_value();
    c.mute = o.mute;
    // Without the option the config's own default stands. A word other than saver or unlimited
    // falls through to Display.
    if (o.frameRate)
        c.pacing = *o.frameRate == "saver"       ? Screen::Pacing::BatterySaver
                   : *o.frameRate == "unlimited" ? Screen::Pacing::Unlimited
                                                 : Screen::Pacing::Display;
    // The option is in percent and the config takes a fraction: 75 becomes 0.75.
    if (o.renderScale) c.renderScale = static_cast<float>(*o.renderScale) / 100.0f;
    c.assetsDir = o.assets;
    c.profile = o.profile ? *o.profile : defaultProfilePath();
    c.logFile = o.logFile;
    c.logDetail = o.verbose;
    const StartPoint start = startPointOf(o);
    c.scene = start.scene;
    c.statics = start.statics;
    c.record = o.record;
    c.presses = o.presses;
    c.screenshot = o.screenshot;
    // A picture of a level shows it being played, not its opening panel.
    c.startPlaying = o.screenshot && (o.level || o.challenge);
    c.screenshotAt = o.screenshotAt.value_or(0);
    c.frames = o.frames;
    if (o.ads) {
        c.adsFill = o.ads->fill;
        c.adsLatency = o.ads->latency;
    }
    return c;
}

int runWindowed(const Options& options) {
    const FrontEndConfig config = configFrom(options);
    std::string whyNot;
    std::unique_ptr<FrontEnd> frontEnd;
    try {
        frontEnd = FrontEnd::open(config, whyNot);
    } catch (const std::exception& e) {
        std::cerr << "zuvy: " << e.what() << '\n';
        return 1;
    }
    if (!frontEnd) {
        // Falling back to headless here would end without the picture or recording that was asked
        // for, so this is an error instead.
        if (options.screenshot || options.record) {
            std::cerr << "zuvy: " << whyNot << "; a screenshot or a recording needs a window\n";
            return 1;
        }
        std::cerr << "zuvy: " << whyNot << "; running headless instead (--headless says so)\n";
        return runHeadless(options);
    }
    installDesktopServices(frontEnd->engine());
    try {
        return frontEnd->run();
    } catch (const std::exception& e) {
        std::cerr << "zuvy: " << e.what() << '\n';
        return 1;
    }
}

}  // namespace zuvy::frontend
