#pragma once

#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Handle.h"
#include "platform/core/SceneObject.h"

namespace zuvy {

// The level selection's pages, one story level each, shown one at a time
// and stepped through in a ring. The page on show is the only state: the
// selector keeps no index of its own.
class levelupdation : public Component {
public:
    static constexpr int kPageCount = 15;

    // Page k belongs to story level k; the first fifteen are used.
    std::vector<Handle<SceneObject>> levels;

    // Every activation opens on the page of the next level to play.
    void onEnable() override;
    void nextt();
    void previouss();

private:
    // The lowest page active in the hierarchy, or -1.
    int firstShownPage() const;
    void showOnly(int index);
    void hideAll();
    SceneObject& page(int index) const;
};

}  // namespace zuvy
