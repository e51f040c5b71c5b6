#pragma once

#include <string>

namespace zuvy {

// Passes a key and a value straight to the profile store.
class GameConstant {
public:
    static void SetConstant(std::string a, int num);
    static int GetConstant(std::string a);
};

}  // namespace zuvy
