// The profile's backup: export-profile and import-profile, as the command
// line's --export-profile and --import-profile do them, on the run's
// in-memory profile.
#include "app/scenario/CommandArgs.h"
#include "app/scenario/CommandTable.h"
#include "app/scenario/ScenarioError.h"
#include "app/scenario/ScenarioSession.h"
#include "platform/engine/Engine.h"
#include "platform/store/ProfileBackup.h"
#include "platform/store/Store.h"

namespace zuvy::scenario {

namespace {

// A bare name is a file of the script's scratch folder; a path with a folder
// in it is a file beside the script (fixtures), which must stay inside its folder.
std::filesystem::path fileOf(ScenarioSession& s, const CommandArgs& args, bool writing) {
    const std::filesystem::path given = std::filesystem::path(args.name(0)).lexically_normal();
    if (given.is_absolute() || given.empty() || *given.begin() == ".." || !given.has_filename())
        args.fail("the file must be a name, or a path inside the script's folder, got '" + args.name(0) + "'");
    if (!given.has_parent_path()) return s.scratchDir() / given;
    if (writing) args.fail("a backup is written into the script's own folder of files: give a bare name, got '" +
                           args.name(0) + "'");
    return s.scriptDir() / given;
}

void exportProfile(ScenarioSession& s, const CommandArgs& args) {
    args.expectCount(1);
    const std::filesystem::path file = fileOf(s, args, true);
    Log& log = s.engine().log();
    try {
        const auto values = s.engine().store().entries();
        ProfileBackup::write(file, values);
        log.write("profile: exported " + std::to_string(values.size()) + " values to " + args.name(0));
    } catch (const ProfileBackup::Refused& e) {
        throw ScenarioError(std::string("cannot export: ") + e.what());
    }
}

// A refused file is not the line's error: refusing it is what the game
// does, and a script checks the one line it logs and the values it kept.
void importProfile(ScenarioSession& s, const CommandArgs& args) {
    args.expectCount(1);
    const std::filesystem::path file = fileOf(s, args, false);
    Log& log = s.engine().log();
    ProfileBackup::Values values;
    try {
        values = ProfileBackup::read(file);
    } catch (const ProfileBackup::Refused& e) {
        // The folder of the run is no business of the script's: names as written.
        std::string why = e.what();
        if (const std::string full = file.string(); why.starts_with(full)) why = args.name(0) + why.substr(full.size());
        log.write("profile: cannot import: " + why + "; the current profile was not touched");
        return;
    }
    ProfileBackup::replaceValues(s.engine().store(), values);
    log.write("profile: imported " + std::to_string(values.size()) + " values from " + args.name(0));
}

}  // namespace

void addProfileCommands(CommandTable& t) {
    t.add("export-profile", "export-profile FILE", exportProfile);
    t.add("import-profile", "import-profile FILE", importProfile);
}

}  // namespace zuvy::scenario
