/*
 * Copies the caption setting into the toggle on enabling and back on Apply, using the reference
 * that Awake looks up; while that reference is empty, both copies do nothing.
 */
#include "ui/CaptionToggle.h"

#include "core/CaptionSetting.h"
#include "engine/registry/TypeRegistry.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Toggle.h"

namespace game {

void CaptionToggle::Awake() {
    toggle_ = gameObject().GetComponent<engine::Toggle>();
}

void CaptionToggle::OnEnable() {
    if (toggle_) toggle_->SetIsOnWithoutNotify(CaptionSetting::On());
}

void CaptionToggle::Apply() {
    if (toggle_) CaptionSetting::Set(toggle_->isOn());
}

void RegisterCaptionToggle(engine::TypeRegistry& registry) {
    registry.Add<CaptionToggle>("CaptionToggle")
        .Operation("Apply", &CaptionToggle::Apply)
        .RequireComponent<engine::Toggle>();
}

}  // namespace game
