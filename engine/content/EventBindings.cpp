/*
 * Keeps bindings in one list in the order they were added and finds them by a linear search.
 */
#include "engine/content/EventBindings.h"

namespace engine {

void EventBindings::Add(Component& component, std::string_view field, std::string binding) {
    bindings_.push_back({Ref<Component>(component), std::string(field), std::move(binding)});
}

std::vector<std::string> EventBindings::Of(const Component& component, std::string_view field) const {
    std::vector<std::string> found;
    for (const Binding& each : bindings_) {
        // Compares addresses, so two components of the same type stay apart.
        if (each.component.get() == &component && each.field == field) found.push_back(each.binding);
    }
    return found;
}

}  // namespace engine
