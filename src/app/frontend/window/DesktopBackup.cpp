#include "app/frontend/window/DesktopBackup.h"

#include <system_error>

namespace zuvy::frontend {

// A second backup on the same day replaces the first: the name is the day's.
std::string DesktopBackup::save(const ProfileBackup::Values& values, const std::string& fileName) {
    if (profile_.empty()) return BackupHandover::save(values, fileName);
    const std::filesystem::path folder = profile_.parent_path() / "backups";
    std::error_code ec;
    std::filesystem::create_directories(folder, ec);
    if (ec) throw ProfileBackup::Refused(folder.string() + " cannot be made: " + ec.message());
    const std::filesystem::path file = folder / fileName;
    ProfileBackup::write(file, values);
    return file.string();
}

}  // namespace zuvy::frontend
