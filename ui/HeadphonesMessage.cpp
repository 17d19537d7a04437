#include "ui/HeadphonesMessage.h"

#include "engine/registry/TypeRegistry.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Time.h"
#include "engine/ui/CanvasGroup.h"

namespace game {
namespace {

constexpr float kFadeRate = 0.5f;  // alpha per second
constexpr float kHold = 5.5f;

}  // namespace

void HeadphonesMessage::Start() {
    StartSequence(Headphones());
}

engine::Sequence HeadphonesMessage::Headphones() {
    // The first step runs at once, so the panel starts almost transparent whatever the scene gave it; the
    // last may pass 1 by less than half a frame time.
    for (float t = 0.0f; t < 1.0f;) {
        t += engine::Time::deltaTime() * kFadeRate;
        canvasGroup->alpha = t;
        co_await engine::NextFrame();
    }
    co_await engine::Seconds(kHold);
    gameObject().SetActive(false);
}

void RegisterHeadphonesMessage(engine::TypeRegistry& registry) {
    registry.Add<HeadphonesMessage>("HeadphonesMessage")
        .Field("canvasGroup", &HeadphonesMessage::canvasGroup);
}

}  // namespace game
