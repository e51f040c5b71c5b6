#include "app/CommandLine.h"

#include <charconv>

#include "platform/scene/SceneManager.h"

namespace zuvy {

namespace {

int parseCount(const std::string& option, const std::string& text) {
    int value = 0;
    const auto* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, value);
    if (ec != std::errc() || ptr != end || value < 0)
        throw UsageError(option + " expects a whole number of 0 or more, got '" + text + "'");
    return value;
}

}  // namespace

Options parseCommandLine(const std::vector<std::string>& args) {
    Options o;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        auto value = [&]() -> const std::string& {
            if (i + 1 >= args.size()) throw UsageError(a + " needs a value");
            return args[++i];
        };
        if (a == "--help" || a == "-h") {
            o.help = true;
        } else if (a == "--version") {
            o.version = true;
        } else if (a == "--headless") {
            o.headless = true;
        } else if (a == "--profile") {
            o.profile = value();
        } else if (a == "--assets") {
            o.assets = value();
            if (!std::filesystem::is_directory(*o.assets))
                throw UsageError("--assets: no such folder: " + o.assets->string());
        } else if (a == "--scene") {
            o.scene = value();
            if (SceneManager::buildIndexOf(*o.scene) < 0)
                throw UsageError("--scene: unknown scene '" + *o.scene + "' (MainGUi, qwerty, gp or Car2dGame)");
        } else if (a == "--frames") {
            o.frames = parseCount(a, value());
        } else if (a == "--log") {
            o.logFile = value();
            const auto dir = std::filesystem::path(o.logFile).parent_path();
            if (!dir.empty() && !std::filesystem::is_directory(dir))
                throw UsageError("--log: no such folder: " + dir.string());
        } else {
            throw UsageError("unknown option '" + a + "' (see --help)");
        }
    }
    return o;
}

std::string usageText() {
    return "usage: zuvy [options]\n"
           "  --help               this text\n"
           "  --version            the game's version\n"
           "  --headless           no window: run the simulation only\n"
           "  --scene NAME         start in scene NAME (MainGUi, qwerty, gp, Car2dGame)\n"
           "  --frames N           run N frames headless, then exit\n"
           "  --profile PATH       the profile database (default: the user's data folder)\n"
           "  --assets DIR         the game's assets folder\n"
           "  --log FILE           write the log to FILE instead of standard error\n";
}

std::string versionText() { return std::string("zuvy ") + ZUVY_VERSION; }

}  // namespace zuvy
