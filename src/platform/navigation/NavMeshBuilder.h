#pragma once

// Cuts a navigation mesh out of level geometry. Only the navigation
// backend's sources include this.

#include <DetourNavMesh.h>

#include <memory>
#include <string>

#include "platform/navigation/NavGeometry.h"
#include "platform/navigation/NavMeshSettings.h"

namespace zuvy {

struct NavMeshFree {
    void operator()(dtNavMesh* mesh) const;
};
using NavMeshPtr = std::unique_ptr<dtNavMesh, NavMeshFree>;

class NavMeshBuilder {
public:
    // The mesh, or nullptr with `error` saying why.
    static NavMeshPtr build(const NavGeometry& geometry, const NavMeshSettings& settings, std::string& error);
};

}  // namespace zuvy
