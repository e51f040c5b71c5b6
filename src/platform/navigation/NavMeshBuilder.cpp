/*
 * Runs the Recast pipeline over the collected triangles and packs the result into a single-tile
 * Detour mesh. The triangles become a grid of solid spans, then open walkable space, regions,
 * outlines, polygons and height detail, each stage reading the one before it. A stage that fails
 * sets the error text and returns null, and the smart pointers free whatever was made so far.
 */
#include "platform/navigation/NavMeshBuilder.h"

#include <DetourNavMeshBuilder.h>
#include <Recast.h>

#include <cmath>
#include <vector>

namespace zuvy {

void NavMeshFree::operator()(dtNavMesh* mesh) const { dtFreeNavMesh(mesh); }

namespace {

// The free function is a template argument, so one deleter serves each Recast type without storing
// a pointer to it.
template <class T, void (*Free)(T*)>
struct RecastFree {
    void operator()(T* p) const { Free(p); }
};
using Heightfield = std::unique_ptr<rcHeightfield, RecastFree<rcHeightfield, rcFreeHeightField>>;
using Compact = std::unique_ptr<rcCompactHeightfield, RecastFree<rcCompactHeightfield, rcFreeCompactHeightfield>>;
using Contours = std::unique_ptr<rcContourSet, RecastFree<rcContourSet, rcFreeContourSet>>;
using PolyMesh = std::unique_ptr<rcPolyMesh, RecastFree<rcPolyMesh, rcFreePolyMesh>>;
using DetailMesh = std::unique_ptr<rcPolyMeshDetail, RecastFree<rcPolyMeshDetail, rcFreePolyMeshDetail>>;

// The default dtQueryFilter passes a polygon only if it has at least one flag set, so a polygon
// left at 0 is closed to queries and agents.
constexpr unsigned short kWalkableFlag = 1;

}  // namespace

NavMeshPtr NavMeshBuilder::build(const NavGeometry& geometry, const NavMeshSettings& s, std::string& error) {
    if (!geometry.hasWalkable()) {
        error = "no walkable ground";
        return nullptr;
    }
    rcContext context(false);
    rcConfig cfg{};
    cfg.cs = s.cellSize;
    cfg.ch = s.cellHeight;
    cfg.walkableSlopeAngle = s.agentMaxSlope;
    // Height and radius round up and climb rounds down, so the grid does not grant an agent more
    // room or step than it has. With the defaults, 1.8 / 0.1 gives 18 cells, 0.4 / 0.1 gives 4,
    // and 0.4 / 0.25 = 1.6 gives 2, which is 0.5 m.
    cfg.walkableHeight = static_cast<int>(std::ceil(s.agentHeight / cfg.ch));
    cfg.walkableClimb = static_cast<int>(std::floor(s.agentMaxClimb / cfg.ch));
    cfg.walkableRadius = static_cast<int>(std::ceil(s.agentRadius / cfg.cs));
    cfg.maxEdgeLen = static_cast<int>(s.edgeMaxLength / cfg.cs);
    cfg.maxSimplificationError = s.edgeMaxError;
    // Recast wants areas in cells, while the settings give a side: 8 becomes 64 cells, or 4 square
    // metres at a cell size of 0.25.
    cfg.minRegionArea = static_cast<int>(s.regionMinSize * s.regionMinSize);
    cfg.mergeRegionArea = static_cast<int>(s.regionMergeSize * s.regionMergeSize);
    cfg.maxVertsPerPoly = 6;
    // A distance of 0 turns off height sampling inside polygons. The default of 6 cells gives 1.5
    // m.
    cfg.detailSampleDist = s.detailSampleDistance < 0.9f ? 0 : cfg.cs * s.detailSampleDistance;
    cfg.detailSampleMaxError = cfg.ch * s.detailSampleMaxError;
    const Vec3 lo = geometry.min();
    const Vec3 hi = geometry.max();
    rcVcopy(cfg.bmin, &lo.x);
    rcVcopy(cfg.bmax, &hi.x);
    rcCalcGridSize(cfg.bmin, cfg.bmax, cfg.cs, &cfg.width, &cfg.height);

    Heightfield solid(rcAllocHeightfield());
    if (!solid || !rcCreateHeightfield(&context, *solid, cfg.width, cfg.height, cfg.bmin, cfg.bmax, cfg.cs, cfg.ch)) {
        error = "the level is too large to grid";
        return nullptr;
    }
    // Ground is walkable where it is flat enough; obstacles never are, and
    // their volume takes away the ground they stand on.
    const int triangles = geometry.triangleCount();
    // Starts as all unwalkable because the marking call below only sets the triangles that are
    // flat enough and leaves the others alone.
    std::vector<unsigned char> areas(static_cast<std::size_t>(triangles), RC_NULL_AREA);
    const float* verts = geometry.vertices().data();
    const int* tris = geometry.triangles().data();
    rcMarkWalkableTriangles(&context, cfg.walkableSlopeAngle, verts, geometry.vertexCount(), tris, triangles,
                            areas.data());
    // Must follow the slope marking, which would otherwise leave the flat top of an obstacle box
    // walkable.
    for (int i = 0; i < triangles; ++i)
        if (geometry.obstacleFlags()[static_cast<std::size_t>(i)]) areas[static_cast<std::size_t>(i)] = RC_NULL_AREA;
    if (!rcRasterizeTriangles(&context, verts, geometry.vertexCount(), tris, areas.data(), triangles, *solid,
                              cfg.walkableClimb)) {
        error = "the geometry could not be rasterised";
        return nullptr;
    }
    // The order matters: the first filter makes spans within climbing height of walkable ones
    // walkable again, such as kerbs, and the next two then take away ledges and places with too
    // little headroom.
    rcFilterLowHangingWalkableObstacles(&context, cfg.walkableClimb, *solid);
    rcFilterLedgeSpans(&context, cfg.walkableHeight, cfg.walkableClimb, *solid);
    rcFilterWalkableLowHeightSpans(&context, cfg.walkableHeight, *solid);

    Compact compact(rcAllocCompactHeightfield());
    if (!compact || !rcBuildCompactHeightfield(&context, cfg.walkableHeight, cfg.walkableClimb, *solid, *compact)) {
        error = "out of memory";
        return nullptr;
    }
    solid.reset();
    // Erosion pulls the area in by the agent's radius, so a path can be followed by the agent's
    // centre. The distance field has to exist before regions are grown from it. The border is 0
    // because the mesh is one tile without neighbours.
    if (!rcErodeWalkableArea(&context, cfg.walkableRadius, *compact) || !rcBuildDistanceField(&context, *compact) ||
        !rcBuildRegions(&context, *compact, 0, cfg.minRegionArea, cfg.mergeRegionArea)) {
        error = "the walkable area could not be divided";
        return nullptr;
    }
    Contours contours(rcAllocContourSet());
    if (!contours || !rcBuildContours(&context, *compact, cfg.maxSimplificationError, cfg.maxEdgeLen, *contours)) {
        error = "the walkable area has no outline";
        return nullptr;
    }
    PolyMesh polys(rcAllocPolyMesh());
    if (!polys || !rcBuildPolyMesh(&context, *contours, cfg.maxVertsPerPoly, *polys)) {
        error = "polygons could not be made";
        return nullptr;
    }
    // Erosion can use up narrow ground without any stage failing, so this case gets its own
    // message.
    if (polys->npolys == 0) {
        error = "no walkable ground wide enough for an agent";
        return nullptr;
    }
    DetailMesh detail(rcAllocPolyMeshDetail());
    if (!detail ||
        !rcBuildPolyMeshDetail(&context, *polys, *compact, cfg.detailSampleDist, cfg.detailSampleMaxError, *detail)) {
        error = "the height detail could not be made";
        return nullptr;
    }
    for (int i = 0; i < polys->npolys; ++i) polys->flags[i] = polys->areas[i] == RC_WALKABLE_AREA ? kWalkableFlag : 0;

    dtNavMeshCreateParams params{};
    params.verts = polys->verts;
    params.vertCount = polys->nverts;
    params.polys = polys->polys;
    params.polyAreas = polys->areas;
    params.polyFlags = polys->flags;
    params.polyCount = polys->npolys;
    params.nvp = polys->nvp;
    params.detailMeshes = detail->meshes;
    params.detailVerts = detail->verts;
    params.detailVertsCount = detail->nverts;
    params.detailTris = detail->tris;
    params.detailTriCount = detail->ntris;
    // These three are in metres, unlike the cell counts in cfg.
    params.walkableHeight = s.agentHeight;
    params.walkableRadius = s.agentRadius;
    params.walkableClimb = s.agentMaxClimb;
    rcVcopy(params.bmin, polys->bmin);
    rcVcopy(params.bmax, polys->bmax);
    params.cs = cfg.cs;
    params.ch = cfg.ch;
    params.buildBvTree = true;
    unsigned char* data = nullptr;
    int size = 0;
    if (!dtCreateNavMeshData(&params, &data, &size)) {
        error = "the mesh is too large for one tile";
        return nullptr;
    }
    NavMeshPtr mesh(dtAllocNavMesh());
    // The mesh owns the data only once it has taken it in.
    if (!mesh || dtStatusFailed(mesh->init(data, size, DT_TILE_FREE_DATA))) {
        dtFree(data);
        error = "the mesh could not be loaded";
        return nullptr;
    }
    return mesh;
}

}  // namespace zuvy
