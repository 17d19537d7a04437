#pragma once
// Gives every polygon of a rebuilt tile the one area and flag that paths walk on.

#include <DetourNavMeshBuilder.h>
#include <DetourTileCache.h>
#include <DetourTileCacheBuilder.h>

namespace engine {

inline constexpr unsigned short kWalkablePolyFlag = 1;

class WalkablePolyProcess final : public dtTileCacheMeshProcess {
public:
    void process(dtNavMeshCreateParams* params, unsigned char* polyAreas,
                 unsigned short* polyFlags) override {
        for (int i = 0; i < params->polyCount; ++i) {
            polyAreas[i] = 0;
            polyFlags[i] = kWalkablePolyFlag;
        }
    }
};

}  // namespace engine
