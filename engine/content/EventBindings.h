#pragma once
// The operations a scene file bound to the event fields of a scene's components ("onClick":
// "Pause Menu#PauseMenu.Resume"), kept so that dumps can show what each event calls.

#include <string>
#include <string_view>
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/scene/SceneSystem.h"

namespace engine {

class Scene;

class EventBindings : public SceneSystem {
public:
    explicit EventBindings(Scene&) {}

    void Add(Component& component, std::string_view field, std::string binding);
    // The bindings of `component`'s event `field`, in the order they were bound; empty when none.
    std::vector<std::string> Of(const Component& component, std::string_view field) const;

private:
    struct Binding {
        Ref<Component> component;
        std::string field;
        std::string binding;
    };
    std::vector<Binding> bindings_;
};

}  // namespace engine
