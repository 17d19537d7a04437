/*
 * Each tap activates the configured object, which must be set; a tap while it is already active
 * changes nothing.
 */
#include "ui/ShowCredits.h"

#include "engine/registry/TypeRegistry.h"
#include "engine/scene/GameObject.h"

namespace game {

void ShowCredits::OnMouseDown() {
    creditsLetter->SetActive(true);
}

void RegisterShowCredits(engine::TypeRegistry& registry) {
    registry.Add<ShowCredits>("ShowCredits").Field("creditsLetter", &ShowCredits::creditsLetter);
}

}  // namespace game
