#include "web/BrowserBackup.h"

#include <system_error>

#include "web/Page.h"

namespace zuvy::web {

namespace fs = std::filesystem;

std::string BrowserBackup::save(const ProfileBackup::Values& values, const std::string& fileName) {
    // A folder of its own: the writer builds the file beside its name and renames it into place.
    const fs::path folder(kSaving);
    std::error_code ec;
    fs::create_directories(folder, ec);
    const fs::path file = folder / fileName;
    ProfileBackup::write(file, values);
    const bool offered = page::offerDownload(file.string(), fileName);
    fs::remove(file, ec);
    if (!offered) throw ProfileBackup::Refused("the page could not offer " + fileName + " as a download");
    return fileName;
}

void BrowserBackup::askForFile() {
    std::error_code ec;
    fs::remove(kChosen, ec);
    page::chooseFile(kChosen);
}

std::optional<fs::path> BrowserBackup::takeChosen() {
    const std::optional<std::string> chosen = page::takeChosenFile();
    if (!chosen) return std::nullopt;
    return fs::path(*chosen);
}

}  // namespace zuvy::web
