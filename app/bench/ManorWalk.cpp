#include "app/bench/ManorWalk.h"

#include <array>
#include <cmath>
#include <sstream>

#include "enemy/Enemy.h"
#include "engine/app/Engine.h"
#include "engine/input/Input.h"
#include "engine/math/Math.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "player/FirstPersonController.h"

namespace nightwake::bench {
namespace {

// Floor points (x, z) through the doorways, a round from the bedroom: up the corridor towards the chapel,
// back down and through the pantry and the dining room into the entrance hall, then the same way back.
constexpr std::array<engine::Vec2, 16> kRound{{{-61.0f, -34.0f}, {-55.0f, -34.0f}, {-55.0f, 30.0f},
                                               {-55.0f, -28.4f}, {-49.0f, -28.4f}, {-46.0f, -18.4f},
                                               {-37.0f, -18.4f}, {-28.0f, -18.4f}, {-27.0f, -25.4f},
                                               {-19.0f, -25.4f}, {-27.0f, -25.4f}, {-37.0f, -18.4f},
                                               {-46.0f, -18.4f}, {-49.0f, -28.4f}, {-55.0f, -28.4f},
                                               {-55.0f, -34.0f}}};
constexpr float kReachedDistance = 1.2f;
constexpr float kVisitEvery = 8.0f;  // seconds

}  // namespace

bool ManorWalk::Bind(engine::Engine& engine) {
    if (body_) return true;
    engine::Scene* scene = engine.scene();
    if (!scene) return false;
    body_ = scene->Find("Player Rig/Player");
    engine::GameObject* monster = scene->Find("Monster");
    if (!body_ || !monster) return false;
    controller_ = body_->GetComponent<game::FirstPersonController>();
    monster_ = monster->GetComponent<game::Enemy>();
    if (!controller_ || !monster_) return false;
    // The monster makes for the player every few seconds instead of every two minutes, so that the run
    // has chases and not only roaming.
    monster_->goToPlayerTime = kVisitEvery;
    return true;
}

void ManorWalk::Frame(engine::Engine& engine, int) {
    engine::Input::BeginFrame();
    if (!Bind(engine)) return;
    const engine::Vec3 at = body_->transform().position();
    const engine::Vec2 target = kRound[next_];
    const engine::Vec2 to(target.x - at.x, target.y - at.z);
    if (std::hypot(to.x, to.y) < kReachedDistance) {
        next_ = (next_ + 1) % kRound.size();
        ++reached_;
    }
    controller_->SetRotation(engine::Euler(0.0f, glm::degrees(std::atan2(to.x, to.y)), 0.0f));
    engine::Input::SetAxis("Vertical", 1.0f);

    ++framesSeen_;
    if (monster_->hunting) ++framesHunting_;
    if (monster_->playerInSight) ++framesChasing_;
}

std::string ManorWalk::Summary() const {
    std::ostringstream out;
    out << "walk: " << reached_ << " points reached; monster hunting " << framesHunting_ << " and chasing "
        << framesChasing_ << " of " << framesSeen_ << " frames";
    return out.str();
}

}  // namespace nightwake::bench
