/*
 * Carries out one profile export or import and turns its outcome into a message and an exit code.
 * The caller must have set exportProfile or importProfile; parseCommandLine refuses both together.
 * Success returns 0, a Refused from ProfileBackup returns 2, and other standard exceptions return
 * 1.
 */
#include "app/ProfileCommand.h"

#include <ostream>
#include <string>
#include <vector>

#include "platform/store/ProfileBackup.h"
#include "platform/store/Store.h"

namespace zuvy {

int runProfileCommand(const Options& options, std::ostream& out, std::ostream& err) {
    // Whatever is not an export is treated as an import, and importProfile is then dereferenced
    // without a test.
    const bool exporting = options.exportProfile.has_value();
    std::filesystem::path profile;
    try {
        // Inside the try, so a failure to work out the default path is reported like the others.
        profile = options.profile ? *options.profile : defaultProfilePath();
        if (exporting) {
            std::vector<std::string> notes;
            const std::size_t values = ProfileBackup::exportProfile(profile, *options.exportProfile, &notes);
            for (const auto& note : notes) err << "zuvy: export: " << note << '\n';
            out << "exported " << values << " values from " << profile.string() << " to "
                << options.exportProfile->string() << '\n';
        } else {
            // The arguments run from source to target: the backup file comes first here, the
            // profile first in the export.
            const auto imported = ProfileBackup::importProfile(*options.importProfile, profile);
            for (const auto& note : imported.notes) err << "zuvy: import: " << note << '\n';
            out << "imported " << imported.values << " values from " << options.importProfile->string() << " into "
                << profile.string()
                << (imported.keptAs.empty() ? std::string("; there was no profile before")
                                            : "; the old profile is kept as " + imported.keptAs.string())
                << '\n';
        }
        return 0;
    } catch (const ProfileBackup::Refused& e) {
        // A file that is no usable profile is a value that names nothing
        // usable, like any other option's.
        err << "zuvy: cannot " << (exporting ? "export" : "import") << ": " << e.what()
            << (exporting ? "; nothing was written" : "; the current profile was not touched") << '\n';
        // The same code runProgram gives for a UsageError.
        return 2;
    } catch (const std::exception& e) {
        // Unlike the Refused branch, this makes no promise about what was written.
        err << "zuvy: cannot " << (exporting ? "export" : "import") << ": " << e.what() << '\n';
    }
    return 1;
}

}  // namespace zuvy
