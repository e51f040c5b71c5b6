#pragma once

#include <optional>
#include <string>

namespace zuvy {

// Where scene and data files first ask for each texture and sprite by name,
// as "file:line": a drawing side that cannot find one names the line to fix
// instead of only drawing it white. Any thread may call these.
namespace asset_uses {

// Keeps the first place a name is asked for; later ones change nothing.
void note(const std::string& name, const std::string& file, int line);
std::optional<std::string> firstUse(const std::string& name);
// " (asked for at FILE:LINE)", or nothing when no file asked for it.
std::string askedForAt(const std::string& name);

}  // namespace asset_uses
}  // namespace zuvy
