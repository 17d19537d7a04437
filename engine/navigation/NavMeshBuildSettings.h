#pragma once
// What a navmesh is built for: the agent's size and reach, and the grid the geometry is sampled on.

namespace engine {

struct NavMeshBuildSettings {
    // The agent
    float agentRadius = 0.5f;     // metres kept clear of walls
    float agentHeight = 2.0f;     // metres of headroom needed
    float agentMaxClimb = 0.4f;   // highest step walked up, metres
    float agentMaxSlope = 45.0f;  // steepest walkable slope, degrees

    // The sampling grid
    float cellSize = 0.25f;     // metres, horizontal
    float cellHeight = 0.2f;    // metres, vertical
    int tileSize = 64;          // cells along a tile's side (at most 255)
    float maxEdgeError = 1.3f;  // how far (in cells) simplified outlines may stray from the walkable area

    // Walkable islands: with agents in the scene, those no agent stands on are left out; with none,
    // those smaller than this (square metres: crate and table tops) are.
    float minIslandArea = 10.0f;
};

}  // namespace engine
