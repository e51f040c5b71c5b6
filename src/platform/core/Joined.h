#pragma once

#include <initializer_list>
#include <string>
#include <string_view>

namespace zuvy {

// Pieces of text made into one string, sized once. Messages are built with
// this rather than with a literal added in front of a temporary string:
// that form makes the standard library insert at the front, and GCC 12's
// optimiser then reports an impossible overflow from inside it at -O2.
inline std::string joined(std::initializer_list<std::string_view> parts) {
    std::size_t size = 0;
    for (std::string_view p : parts) size += p.size();
    std::string out;
    out.reserve(size);
    for (std::string_view p : parts) out.append(p);
    return out;
}

}  // namespace zuvy
