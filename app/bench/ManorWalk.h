#pragma once
// The player's part in the manor workload of `nightwake bench game`: each frame it turns the body toward
// the next of a round of points through the west wing and the south range (corridor, pantry, dining
// room, entrance hall and back) and pushes forward, the way a player walks the house; and it counts what
// happened for the report.

#include <cstddef>
#include <string>

namespace engine {
class Engine;
class GameObject;
}  // namespace engine

namespace game {
class Enemy;
class FirstPersonController;
}  // namespace game

namespace nightwake::bench {

class ManorWalk {
public:
    // The frame callback of the workload's frame source.
    void Frame(engine::Engine& engine, int frame);

    // The points reached, the frames the monster hunted and chased, in words.
    std::string Summary() const;

private:
    // Finds the body and the monster in the running scene, once.
    bool Bind(engine::Engine& engine);

    engine::GameObject* body_ = nullptr;
    game::FirstPersonController* controller_ = nullptr;
    game::Enemy* monster_ = nullptr;
    std::size_t next_ = 0;
    int reached_ = 0;
    int framesSeen_ = 0;
    int framesHunting_ = 0;
    int framesChasing_ = 0;
};

}  // namespace nightwake::bench
