#pragma once

namespace zuvy {

// How the navigation mesh is cut from the level. Lengths in metres, angles
// in degrees. The agent values here shape the mesh itself (how close to walls
// it reaches, which steps it climbs); each agent's own radius and height only
// steer it within the mesh.
struct NavMeshSettings {
    float cellSize = 0.25f;
    float cellHeight = 0.1f;
    float agentRadius = 0.4f;
    float agentHeight = 1.8f;
    float agentMaxClimb = 0.4f;
    float agentMaxSlope = 45.0f;
    float regionMinSize = 8.0f;  // cells per side of the smallest kept island
    float regionMergeSize = 20.0f;
    float edgeMaxLength = 12.0f;
    float edgeMaxError = 1.3f;
    float detailSampleDistance = 6.0f;  // in cells
    float detailSampleMaxError = 1.0f;  // in cell heights
    // How far from the mesh a destination or an agent may be and still be
    // taken to the nearest point on it.
    float searchHorizontal = 2.0f;
    float searchVertical = 4.0f;
    int maxAgents = 128;
};

}  // namespace zuvy
