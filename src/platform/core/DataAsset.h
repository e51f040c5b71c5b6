#pragma once

#include <string>

#include "platform/core/Object.h"

namespace zuvy {

// A configured data object that exists once for the whole run, outside any
// scene (the player profile, the skin catalogue). Scene files refer to it by
// its asset name; every scene gets the same instance.
class DataAsset : public Object {
public:
    const std::string& assetName() const { return assetName_; }

private:
    friend class DataAssets;
    std::string assetName_;
};

}  // namespace zuvy
