#pragma once

#include <string>
#include <vector>

namespace zuvy {

// One ad request. Build a fresh one for every load.
struct AdvertRequest {
    std::vector<std::string> keywords;

    AdvertRequest& addKeyword(std::string keyword) {
        keywords.push_back(std::move(keyword));
        return *this;
    }
};

}  // namespace zuvy
