// The profile's backup: export-profile and import-profile, as the command
// line's --export-profile and --import-profile do them, on the run's
// in-memory profile; backup-files and hand-file, a front end that hands
// the settings screen's backups to the player (the browser's download and
// upload) played from the script.
#include <memory>
#include <optional>
#include <utility>

#include "app/scenario/CommandArgs.h"
#include "app/scenario/CommandTable.h"
#include "app/scenario/ScenarioError.h"
#include "app/scenario/ScenarioSession.h"
#include "platform/backup/BackupHandover.h"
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
    if (writing)
        args.fail("a backup is written into the script's own folder of files: give a bare name, got '" + args.name(0) +
                  "'");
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

// Saved backups land in the script's scratch folder under the name the
// game gives them; a file the player picks is the script's hand-file.
class ScriptedHandover : public BackupHandover {
public:
    explicit ScriptedHandover(std::filesystem::path folder) : folder_(std::move(folder)) {}
    bool canSave() const override { return true; }
    bool canLoad() const override { return true; }
    std::string save(const ProfileBackup::Values& values, const std::string& fileName) override {
        ProfileBackup::write(folder_ / fileName, values);
        return fileName;
    }
    void askForFile() override { asked_ = true; }
    std::optional<std::filesystem::path> takeChosen() override { return std::exchange(chosen_, std::nullopt); }

    bool asked() const { return asked_; }
    void hand(std::filesystem::path file) {
        asked_ = false;
        chosen_ = std::move(file);
    }

private:
    std::filesystem::path folder_;
    bool asked_ = false;
    std::optional<std::filesystem::path> chosen_;
};

void backupFiles(ScenarioSession& s, const CommandArgs& args) {
    args.expectCount(1);
    if (args.isWord(0, "on")) {
        s.engine().install<BackupHandover>(std::make_unique<ScriptedHandover>(s.scratchDir()));
    } else if (args.isWord(0, "off")) {
        s.engine().install<BackupHandover>(std::make_unique<BackupHandover>());
    } else {
        args.fail("expects on or off");
    }
}

// The player picks FILE in the chooser the game opened: the game reads it
// at its next frame.
void handFile(ScenarioSession& s, const CommandArgs& args) {
    args.expectCount(1);
    auto* handover = dynamic_cast<ScriptedHandover*>(&s.engine().service<BackupHandover>());
    if (handover == nullptr) args.fail("the game has no way to take files in: start with backup-files on");
    if (!handover->asked()) args.fail("the game has not asked for a file (press its load button first)");
    handover->hand(fileOf(s, args, false));
}

}  // namespace

void addProfileCommands(CommandTable& t) {
    t.add("export-profile", "export-profile FILE", exportProfile);
    t.add("import-profile", "import-profile FILE", importProfile);
    t.add("backup-files", "backup-files on|off", backupFiles);
    t.add("hand-file", "hand-file FILE", handFile);
}

}  // namespace zuvy::scenario
