#pragma once

#include <string>

namespace zuvy {

// Named drawing resources. The name identifies a texture or sprite that the
// front end draws (from assets/, or generated in code); headless runs only
// compare names.
struct Texture {
    std::string name;
    bool empty() const { return name.empty(); }
    friend bool operator==(const Texture&, const Texture&) = default;
};

struct Sprite {
    std::string name;
    bool empty() const { return name.empty(); }
    friend bool operator==(const Sprite&, const Sprite&) = default;
};

}  // namespace zuvy
