/*
 * Averages the frame rates of recent frames and draws the rounded result at the top left on each
 * Update.
 */
#include "ui/AverageFPS.h"

#include <cmath>
#include <numeric>
#include <string>

#include "engine/registry/TypeRegistry.h"
#include "engine/render/Screen.h"
#include "engine/scene/Time.h"
#include "engine/ui/GUI.h"

namespace game {
namespace {

constexpr float kInset = 10.0f;  // pixels from the top-left corner
constexpr float kLabelSize = 1024.0f;

}  // namespace

void AverageFPS::Update() {
    // The array is a ring: after the last slot the index wraps to 0 and the oldest sample is
    // overwritten.
    i = (i + 1) % static_cast<int>(fps.size());
    fps[static_cast<std::size_t>(i)] = 1.0f / engine::Time::deltaTime();
    averageFPS = std::accumulate(fps.begin(), fps.end(), 0.0f) / static_cast<float>(fps.size());
    // Labels are placed from the bottom left.
    const float top = static_cast<float>(engine::Screen::height()) - kInset;
    // At a height of 1080, top is 1070 and the label starts at 1070 - 1024 = 46.
    engine::GUI::Label({kInset, top - kLabelSize, kLabelSize, kLabelSize},
                       std::to_string(std::lround(averageFPS)));
}

void RegisterAverageFPS(engine::TypeRegistry& registry) {
    registry.Add<AverageFPS>("AverageFPS")
        .State("fps", &AverageFPS::fps)
        .State("i", &AverageFPS::i)
        .State("averageFPS", &AverageFPS::averageFPS);
}

}  // namespace game
