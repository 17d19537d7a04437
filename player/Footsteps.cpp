/*
 * Converts distance walked into step sounds. LateUpdate measures how far the body moved since the
 * last frame, discards jumps, climbing and frames without ground, and adds the rest to `walked`;
 * when a stride is full, the tag found by GroundTag selects the clips and Step plays one. The last
 * position is stored before anything is discarded, so discarded movement is not counted later.
 */
#include "player/Footsteps.h"

#include "engine/audio/AudioSource.h"
#include "engine/audio/ClipAsset.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/Physics.h"
#include "engine/physics/RaycastHit.h"
#include "engine/registry/TypeRegistry.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Random.h"
#include "engine/scene/Transform.h"
#include "player/FirstPersonController.h"

namespace game {
namespace {

constexpr engine::Vec3 kDown{0.0f, -1.0f, 0.0f};
// How far past its own capsule a ray that met the body first is carried on.
constexpr float kPastOwnCapsule = 0.01f;

// Height is left out, so falling or rising adds nothing to the stride.
float HorizontalDistance(engine::Vec3 a, engine::Vec3 b) {
    return glm::length(engine::Vec2(a.x - b.x, a.z - b.z));
}

}  // namespace

void Footsteps::Awake() {
    capsule_ = gameObject().GetComponent<engine::CharacterController>();
    controller_ = gameObject().GetComponent<FirstPersonController>();
}

void Footsteps::OnEnable() {
    // Starting from the present position keeps movement made while disabled out of the first
    // measurement.
    lastPosition_ = transform().position();
}

const std::string* Footsteps::GroundTag() const {
    const engine::Vec3 centre = transform().position() + (capsule_ ? capsule_->center : engine::Vec3(0.0f));
    // Measured from the capsule's centre: a height of 2 and a probe of 0.3 give 1.3, which ends
    // 0.3 below the feet.
    float reach = (capsule_ ? 0.5f * capsule_->height : 0.0f) + groundProbe;
    engine::Vec3 origin = centre;
    engine::RaycastHit hit;
    // The first hit may be the body's own capsule; the ground is the next one below it.
    for (int tries = 0; tries < 2; ++tries) {
        if (!engine::Physics::Raycast(origin, kDown, hit, reach)) return nullptr;
        engine::GameObject& ground = hit.collider->gameObject();
        // Points at the ground object's own tag and is not a copy, so it is good only while that
        // object exists.
        if (&ground != &gameObject()) return &ground.tag;
        // The second ray gets only what is left, so both together reach no further than one. From
        // 1.3, an own hit at 0.4 leaves 0.89.
        reach -= hit.distance + kPastOwnCapsule;
        origin = hit.point + kDown * kPastOwnCapsule;
        if (reach <= 0.0f) return nullptr;
    }
    return nullptr;
}

void Footsteps::LateUpdate() {
    const engine::Vec3 position = transform().position();
    const float moved = HorizontalDistance(position, lastPosition_);
    lastPosition_ = position;
    // This also caps what one frame can add at one stride, so `walked` never holds two full
    // strides and a single step per frame is enough.
    if (moved > strideLength || (controller_ && controller_->climbing)) return;
    const std::string* groundTag = GroundTag();
    if (!groundTag) return;
    walked += moved;
    // A stride of zero or less gives no steps at all.
    if (strideLength <= 0.0f || walked < strideLength) return;
    // The remainder carries over: with a stride of 2.5, 2.4 + 0.3 makes a step and leaves 0.2.
    walked -= strideLength;
    Step(*groundTag);
}

void Footsteps::Step(const std::string& groundTag) {
    const auto found = surfaces.find(groundTag);
    // A tag listed with no clips falls back to the defaults, just like an unlisted one.
    const std::vector<engine::AudioClipPtr>& clips =
        found != surfaces.end() && !found->second.empty() ? found->second : defaultClips;
    if (!source || clips.empty()) return;
    // The upper bound is exclusive: four clips give an index from 0 to 3.
    const int pick = engine::Random::Range(0, static_cast<int>(clips.size()));
    // A variation of 0.08 gives a pitch between 0.92 and 1.08.
    source->pitch = 1.0f + engine::Random::Range(-pitchVariation, pitchVariation);
    source->PlayOneShot(clips[static_cast<std::size_t>(pick)],
                        volume * (1.0f + engine::Random::Range(-volumeVariation, volumeVariation)));
    // Counts only steps that were played; the returns above leave it unchanged.
    ++stepsTaken_;
}

void RegisterFootsteps(engine::TypeRegistry& registry) {
    registry.Add<Footsteps>("Footsteps")
        .Field("source", &Footsteps::source)
        .Required()
        .Field("strideLength", &Footsteps::strideLength)
        .Field("surfaces", &Footsteps::surfaces)
        .Field("defaultClips", &Footsteps::defaultClips)
        .Field("volume", &Footsteps::volume)
        .Field("pitchVariation", &Footsteps::pitchVariation)
        .Field("volumeVariation", &Footsteps::volumeVariation)
        .Field("groundProbe", &Footsteps::groundProbe)
        .State("walked", &Footsteps::walked)
        .ReadOnly("stepsTaken", &Footsteps::stepsTaken);
}

}  // namespace game
