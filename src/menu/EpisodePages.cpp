/*
 * Turns an episode number into a range of level pages and, unless one of them is already showing,
 * switches the selector to a single page in that range. The range and the selector's page count
 * are checked before the first setActive, so a bad episode list throws with the pages as they
 * were.
 */
#include "menu/EpisodePages.h"

#include <algorithm>
#include <stdexcept>
#include <string>

#include "platform/engine/Engine.h"
#include "platform/reflect/ClassBuilder.h"
#include "platform/store/Store.h"

namespace zuvy {

void EpisodePages::OpenEpisode(int EpNo) {
    if (EpNo < 0 || EpNo >= static_cast<int>(firstLevels.size()))
        throw std::out_of_range("EpisodePages on '" + gameObject().name() + "' has no episode " +
                                std::to_string(EpNo) + " (it knows " + std::to_string(firstLevels.size()) + ")");
    const std::size_t episode = static_cast<std::size_t>(EpNo);
    const int first = firstLevels[episode];
    // With firstLevels 0, 5, 10, episode 1 runs from 5 to 9 and episode 2 from 10 to the last
    // page.
    const int last = episode + 1 < firstLevels.size() ? firstLevels[episode + 1] - 1 : levelupdation::kPageCount - 1;
    if (first < 0 || last < first || last >= levelupdation::kPageCount)
        throw std::out_of_range("EpisodePages on '" + gameObject().name() + "': episode " + std::to_string(EpNo) +
                                " would run from level " + std::to_string(first) + " to " + std::to_string(last));
    levelupdation& selector = *pages;
    if (selector.levels.size() < static_cast<std::size_t>(levelupdation::kPageCount))
        throw std::out_of_range("EpisodePages on '" + gameObject().name() + "': the selector has " +
                                std::to_string(selector.levels.size()) + " pages");

    // Stays -1 when no page is visible; first is never negative here, so -1 cannot pass for a page
    // of the episode.
    int shown = -1;
    for (int i = 0; i < levelupdation::kPageCount && shown < 0; ++i)
        if (selector.levels[static_cast<std::size_t>(i)]->activeInHierarchy()) shown = i;
    if (shown >= first && shown <= last) return;

    const int next = Engine::current().store().getInt("LevelCompleted", 0);
    // std::clamp needs first <= last, which the range check above ensures. For levels 5 to 9, a
    // stored 7 opens page 7, 2 opens page 5 and 12 opens page 9.
    const int open = std::clamp(next, first, last);
    for (int i = 0; i < levelupdation::kPageCount; ++i)
        selector.levels[static_cast<std::size_t>(i)]->setActive(i == open);
}

ZUVY_REGISTER(EpisodePages) {
    cls.base<Component>()
        .field("pages", &EpisodePages::pages)
        .field("firstLevels", &EpisodePages::firstLevels)
        .op("OpenEpisode", &EpisodePages::OpenEpisode);
}

}  // namespace zuvy
