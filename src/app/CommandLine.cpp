/*
 * Turns the argument list into a filled Options value, or throws UsageError with a one-line
 * message for a line that cannot be used. parseCommandLine walks the arguments once from left to
 * right, and small helpers convert and range-check the text of single values. File system checks
 * on paths are made while their option is being read. Rules that tie several options together wait
 * for checkCombinations after the loop, so they hold whatever order the options came in. Repeating
 * an option that holds one value replaces the earlier value, while --scenario and --press add to
 * their lists.
 */
#include "app/CommandLine.h"
#include "platform/core/CharConv.h"

#include "platform/core/Log.h"

#include <unistd.h>

#include <algorithm>
#include <charconv>
#include <cmath>

#include "platform/scene/SceneManager.h"

namespace zuvy {

namespace {

int parseCount(const std::string& option, const std::string& text) {
    int value = 0;
    const auto* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, value);
    // from_chars stops at the first character it cannot use, so "12x" yields 12 with ptr at the x,
    // and the comparison with end refuses it. Empty text and numbers too big for an int come back
    // in ec. "-1" parses well and is caught by the sign test.
    if (ec != std::errc() || ptr != end || value < 0)
        throw UsageError(option + " expects a whole number of 0 or more, got '" + text + "'");
    return value;
}

// "fill=0.9,latency=0.5"; either key may be left out.
Options::AdsOptions parseAds(const std::string& text) {
    // Starts from the defaults, fill 1.0 and latency 0, so a key left out keeps its value.
    Options::AdsOptions ads;
    std::size_t start = 0;
    // The comparison is <= so that an empty item, from empty text or after a trailing comma, is
    // still looked at and refused for its missing '='. "fill=0.9,latency=0.5" has 20 characters:
    // the first comma is at 8 and start becomes 9; the next search finds none, comma becomes 20
    // and start 21, which ends the loop.
    while (start <= text.size()) {
        const std::size_t comma = std::min(text.find(',', start), text.size());
        const std::string item = text.substr(start, comma - start);
        start = comma + 1;
        const std::size_t eq = item.find('=');
        if (eq == std::string::npos) throw UsageError("--ads expects fill=F,latency=S, got '" + text + "'");
        const std::string key = item.substr(0, eq);
        const std::string number = item.substr(eq + 1);
        double value = 0;
        const auto* end = number.data() + number.size();
        auto [ptr, ec] = fromChars(number.data(), end, value);
        // The number is checked before the key, so a bad number under an unknown key is reported
        // as a bad number. NaN has to be refused here: it compares false with everything, so the
        // range tests below would let it through.
        if (number.empty() || ec != std::errc() || ptr != end || !std::isfinite(value))
            throw UsageError("--ads: " + key + " expects a number, got '" + number + "'");
        if (key == "fill") {
            if (value < 0 || value > 1) throw UsageError("--ads: fill must be between 0 and 1, got " + number);
            ads.fill = value;
        } else if (key == "latency") {
            if (value < 0) throw UsageError("--ads: latency must be 0 seconds or more, got " + number);
            ads.latency = value;
        } else {
            throw UsageError("--ads: unknown setting '" + key + "' (fill, latency)");
        }
    }
    return ads;
}

// Both ends are allowed values. Text that is no whole number, or is negative, fails inside
// parseCount with its message, and the range message is left for real numbers outside the limits.
int parseBetween(const std::string& option, const std::string& text, int low, int high) {
    const int value = parseCount(option, text);
    if (value < low || value > high)
        throw UsageError(option + " expects " + std::to_string(low) + " to " + std::to_string(high) + ", got " + text);
    return value;
}

double parseSeconds(const std::string& option, const std::string& text) {
    double value = 0;
    const auto* end = text.data() + text.size();
    auto [ptr, ec] = fromChars(text.data(), end, value);
    // Fractions such as "1.5" are fine, but the whole text must be used up, so "1.5s" is refused.
    // The finite test keeps out infinity and NaN, which the test for negative values would not
    // catch.
    if (text.empty() || ec != std::errc() || ptr != end || !std::isfinite(value) || value < 0)
        throw UsageError(option + " expects seconds of 0 or more, got '" + text + "'");
    return value;
}

// A file the program will write: its folder must be there already.
std::filesystem::path outputFile(const std::string& option, const std::string& text) {
    const std::filesystem::path file = text;
    const auto dir = file.parent_path();
    std::error_code ec;
    // A path ending in a slash, such as "out/", has an empty filename, as does empty text.
    if (file.filename().empty()) throw UsageError(option + " needs a file name, got '" + text + "'");
    // A bare name such as "shot.png" has no parent path and means the current folder, so there is
    // nothing to look up. With ec passed in, is_directory answers false on an error instead of
    // throwing, so a folder that cannot be examined is reported as missing.
    if (!dir.empty() && !std::filesystem::is_directory(dir, ec))
        throw UsageError(option + ": no such folder: " + dir.string());
    // An ordinary file that exists already passes; a folder of that name does not.
    if (std::filesystem::is_directory(file, ec)) throw UsageError(option + ": " + text + " is a folder");
    return file;
}

// A profile named on the command line gets its own folder made when it has
// none, under a folder that exists: a typo must not grow a tree from the
// root. A name the file system cannot hold would leave the game playing in
// memory while the player thinks it saves.
void checkProfileName(const std::filesystem::path& profile) {
    namespace fs = std::filesystem;
    std::error_code ec;
    // Made absolute so that a bare file name also has a parent folder to examine, and so that the
    // length checks below see the full path.
    const fs::path absolute = fs::absolute(profile, ec);
    const fs::path folder = absolute.parent_path();
    // For /home/a/new/p.db the folder "new" may be missing as long as /home/a exists. If both are
    // missing the name is refused.
    if (!fs::is_directory(folder, ec) && !fs::is_directory(folder.parent_path(), ec))
        throw UsageError("--profile: no such folder: " + folder.parent_path().string() +
                         " (only the profile's own folder is made)");
    // pathconf needs a path that exists, so this climbs from the profile's folder to the nearest
    // one that does. The check above leaves at most one step to climb, and the comparison with the
    // parent stops the loop at the root.
    fs::path existing = folder;
    while (!fs::is_directory(existing, ec) && existing.has_parent_path() && existing != existing.parent_path())
        existing = existing.parent_path();
    // pathconf gives -1 when there is no fixed limit or the query fails; the "> 0" tests below
    // then skip that check.
    const long nameMax = ::pathconf(existing.c_str(), _PC_NAME_MAX);
    const long pathMax = ::pathconf(existing.c_str(), _PC_PATH_MAX);
    // The store adds "-journal" or ".damaged-YYYYMMDD-HHMMSS" to the file's name.
    constexpr long kLongestSuffix = 32;
    for (const auto& part : absolute) {
        // Only the file's own name grows by a suffix, so folders may use the full limit. The
        // suffixes are 8 and 24 characters long, so 32 covers even both in a row. With a limit of
        // 255 the file name may take 223 bytes.
        const long room = part == absolute.filename() ? kLongestSuffix : 0;
        if (nameMax > 0 && static_cast<long>(part.string().size()) + room > nameMax)
            throw UsageError("--profile: the name '" + part.string().substr(0, 40) +
                             "...' is too long for the file system");
    }
    if (pathMax > 0 && static_cast<long>(absolute.string().size()) + kLongestSuffix > pathMax)
        throw UsageError("--profile: the path is too long for the file system");
}

// Options that only mean something together, or only with a window.
void checkCombinations(const Options& o) {
    // Tested first, because the block below picks one of the two names for its message.
    if (o.exportProfile && o.importProfile)
        throw UsageError("--export-profile and --import-profile exclude each other");
    if (o.exportProfile || o.importProfile) {
        // A backup is a step of its own: nothing runs besides it.
        const char* option = o.exportProfile ? "--export-profile" : "--import-profile";
        // The optional values are tested for being given, not for being non-zero, so "--level 0"
        // or "--frames 0" counts here too.
        if (o.headless || o.scene || o.frames || !o.scenarios.empty() || o.ads || o.level || o.challenge ||
            o.screenshot || o.record || o.fullscreen || o.mute || o.frameRate || o.renderScale)
            throw UsageError(std::string(option) + " goes with --profile PATH only");
    }
    if (o.ads && !o.scenarios.empty())
        throw UsageError(
            "--ads does not apply to --scenario runs: a scenario drives the ad network itself (ads auto, ads loaded)");
    if (o.level && o.challenge) throw UsageError("--level and --challenge exclude each other");
    // startPointOf picks the scene from the level or challenge, so a --scene beside it is accepted
    // only when it names that same scene.
    if (o.level && o.scene && *o.scene != "qwerty") throw UsageError("--level plays in scene qwerty, not " + *o.scene);
    if (o.challenge && o.scene && *o.scene != "gp") throw UsageError("--challenge plays in scene gp, not " + *o.scene);
    if (o.screenshotAt && !o.screenshot) throw UsageError("--at needs --screenshot FILE");
    if (o.frameTimes && o.scenarios.empty()) throw UsageError("--frame-times goes with --scenario FILE...");
    if (o.headless) {
        // The first match in this order is the one named; when several window options are given,
        // the rest go unmentioned.
        const char* windowOnly = o.screenshot         ? "--screenshot"
                                 : o.record           ? "--record"
                                 : o.fullscreen       ? "--fullscreen"
                                 : o.frameRate        ? "--frame-rate"
                                 : o.renderScale      ? "--render-scale"
                                 : !o.presses.empty() ? "--press"
                                                      : nullptr;
        if (windowOnly) throw UsageError(std::string(windowOnly) + " needs the window; leave out --headless");
    }
}

}  // namespace

// --help and --version only set flags and parsing goes on, so an unusable option after --help
// still throws.
Options parseCommandLine(const std::vector<std::string>& args) {
    Options o;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        // Hands out the next argument and moves i onto it, so the loop's own ++i then steps past
        // it. The value is taken as it stands, even if it begins with "--". The reference a was
        // bound before i moves and still names the option, which calls like parseCount(a, value())
        // rely on.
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
            std::error_code ec;
            // A folder or a device named here is a slip, not a profile; a
            // profile that exists but cannot be written is the store's to
            // handle (it plays on in memory and says so).
            if (o.profile->empty()) throw UsageError("--profile needs a file name");
            // A path that does not exist yet passes here, since a new profile is allowed;
            // checkProfileName then decides whether its place and name will do.
            if (std::filesystem::exists(*o.profile, ec) && !std::filesystem::is_regular_file(*o.profile, ec))
                throw UsageError("--profile: " + o.profile->string() + " is not a file");
            checkProfileName(*o.profile);
        } else if (a == "--assets") {
            o.assets = value();
            if (!std::filesystem::is_directory(*o.assets))
                throw UsageError("--assets: no such folder: " + o.assets->string());
            if (!std::filesystem::is_directory(*o.assets / "scenes"))
                throw UsageError("--assets: " + o.assets->string() + " holds no game assets (no scenes folder)");
        } else if (a == "--scene") {
            o.scene = value();
            if (SceneManager::buildIndexOf(*o.scene) < 0)
                throw UsageError("--scene: unknown scene '" + *o.scene + "' (MainGUi, qwerty, gp or Car2dGame)");
        } else if (a == "--scenario") {
            // Every following argument up to the next option is a script.
            while (i + 1 < args.size() && args[i + 1].rfind("--", 0) != 0) {
                // Moves i along with each file: after "--scenario a b --mute" it rests on b, and
                // the outer loop goes on with --mute. An argument with a single dash counts as a
                // file name here.
                std::filesystem::path file = args[++i];
                std::error_code ec;
                if (!std::filesystem::is_regular_file(file, ec))
                    throw UsageError("--scenario: no such file: " + file.string());
                o.scenarios.push_back(std::move(file));
            }
            if (o.scenarios.empty()) throw UsageError("--scenario needs at least one file");
        } else if (a == "--frame-times") {
            o.frameTimes = true;
        } else if (a == "--export-profile") {
            o.exportProfile = outputFile(a, value());
        } else if (a == "--import-profile") {
            // Stored without a check; runProfileCommand reports what goes wrong when the file is
            // imported.
            o.importProfile = value();
        } else if (a == "--frames") {
            o.frames = parseCount(a, value());
        } else if (a == "--ads") {
            o.ads = parseAds(value());
        } else if (a == "--width") {
            o.width = parseBetween(a, value(), 320, 7680);
            // Records that a size was asked for, as "--width 1280" leaves the same number as the
            // default.
            o.windowGiven = true;
        } else if (a == "--height") {
            o.height = parseBetween(a, value(), 240, 4320);
            o.windowGiven = true;
        } else if (a == "--fullscreen") {
            o.fullscreen = true;
            o.windowGiven = true;
        } else if (a == "--verbose") {
            o.verbose = true;
        } else if (a == "--mute") {
            o.mute = true;
        } else if (a == "--frame-rate") {
            std::string mode = value();
            if (mode != "display" && mode != "saver" && mode != "unlimited")
                throw UsageError("--frame-rate is display, saver or unlimited, not '" + mode + "'");
            o.frameRate = std::move(mode);
        } else if (a == "--render-scale") {
            const std::string scale = value();
            // 0 stands for auto. It cannot clash with a given percentage, because parseBetween
            // accepts nothing below 25.
            o.renderScale = scale == "auto" ? 0 : parseBetween(a, scale, 25, 100);
        } else if (a == "--level") {
            o.level = parseBetween(a, value(), 0, 14);
        } else if (a == "--challenge") {
            o.challenge = parseBetween(a, value(), 0, 4);
        } else if (a == "--screenshot") {
            o.screenshot = outputFile(a, value());
        } else if (a == "--at") {
            o.screenshotAt = parseSeconds(a, value());
        } else if (a == "--record") {
            o.record = outputFile(a, value());
        } else if (a == "--press") {
            o.presses.push_back(value());
            if (o.presses.back().empty()) throw UsageError("--press needs the path of a button");
        } else if (a == "--log") {
            o.logFile = outputFile(a, value()).string();
            // Tried while parsing, so a log that cannot be written ends the program as a usage
            // error before anything runs.
            if (!Log::canWrite(o.logFile, versionText() + ": log opened"))
                throw UsageError("--log: cannot write to " + o.logFile);
        } else {
            throw UsageError("unknown option '" + a + "' (see --help)");
        }
    }
    // Has to come after the loop, when each option has been seen.
    checkCombinations(o);
    return o;
}

// The names, defaults and ranges in this text are typed by hand, so a change to parseCommandLine
// or to the defaults in Options has to be repeated here.
std::string usageText() {
    return "usage: zuvy [options]\n"
           "  --help               this text\n"
           "  --version            the game's version\n"
           "  --headless           no window: run the simulation only\n"
           "  --scene NAME         start in scene NAME (MainGUi, qwerty, gp, Car2dGame)\n"
           "  --frames N           run N frames, then exit\n"
           "  --ads fill=F,latency=S  simulated adverts fill with probability F after S seconds\n"
           "  --scenario FILE...   run scenario scripts headless; exit 0 only if every check passed\n"
           "  --frame-times        with --scenario: print the median and 99th percentile of the frames' times\n"
           "  --profile PATH       the profile database (default: the user's data folder)\n"
           "  --assets DIR         the game's assets folder\n"
           "  --log FILE           write the log to FILE instead of standard error\n"
           "  --verbose            also show the log's lines of detail (a chaser's distance every frame)\n"
           "  --export-profile FILE  copy the profile (skins, balance, progress) into FILE\n"
           "  --import-profile FILE  take the profile in FILE, keeping the current one beside it\n"
           "window:\n"
           "  --width N, --height N   window size in pixels (default 1280 x 720)\n"
           "  --fullscreen         fill the screen\n"
           "  --mute               no sound\n"
           "  --frame-rate MODE    display (the display's rate, 60 where unknown), saver (30 a second) or\n"
           "                       unlimited, instead of the setting in the profile\n"
           "  --render-scale P     the world drawn at P percent of the window's size each way (25 to 100),\n"
           "                       the UI sharp at full size; auto picks it from the frame times\n"
           "  --level N            play story level N (0 to 14)\n"
           "  --challenge N        play daily challenge N (0 to 4)\n"
           "  --screenshot FILE    write a PNG of the window and quit, after --at SECONDS (default 0)\n"
           "  --record FILE        write the play session as a scenario that replays it headless\n"
           "  --press PATH         press the button at that object path, one a frame after the start (repeatable)\n";
}

std::string versionText() { return std::string("zuvy ") + ZUVY_VERSION; }

}  // namespace zuvy
