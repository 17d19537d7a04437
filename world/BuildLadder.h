#pragma once
// A ladder's place: its children are the piece slots, in order. Walking into its trigger volume holding
// a ladder piece fills the next empty slot (a child not active in itself), consumes the piece and plays
// the sound. A full place leaves the piece in hand.
//
// Save keys: writes its object name = the child index just filled; reads it (default 666, absent) when
// first enabled and activates the slots from 0 up to that index, or up to the last child when the
// scene now has fewer.

#include <string>

#include "engine/scene/Behaviour.h"
#include "engine/scene/Ref.h"

namespace engine {
class AudioSource;
class Collider;
class TypeRegistry;
}  // namespace engine

namespace game {

class BuildLadder : public engine::Behaviour {
public:
    engine::Ref<engine::AudioSource> sound;  // played each time a piece is fitted
    std::string id = "Ladder Piece";          // the held item id of a ladder piece
    int index = 0;                            // child index of the slot filled last in this run

    void Start() override;
    void OnTriggerEnter(engine::Collider& other) override;

private:
    // The first child that is not active in itself, or -1 when every slot is filled.
    int FirstEmptySlot() const;
};

void RegisterBuildLadder(engine::TypeRegistry& registry);

}  // namespace game
