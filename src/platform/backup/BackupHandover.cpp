/*
 * Refuses a save by throwing, unless a front end overrides it.
 */
#include "platform/backup/BackupHandover.h"

namespace zuvy {

std::string BackupHandover::save(const ProfileBackup::Values&, const std::string&) {
    throw ProfileBackup::Refused("there is nowhere to hand a file to here");
}

}  // namespace zuvy
