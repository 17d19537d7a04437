#pragma once
// Lists of components kept in creation order, so that anything walking them (drawing, sound, hit tests)
// sees the same order in every run, however often the components were enabled and disabled.

#include <algorithm>
#include <cstdint>
#include <vector>

#include "engine/scene/Component.h"

namespace engine {

// Inserts `component` (not yet in `list`) at its place by creation index.
template <class T>
void InsertInCreationOrder(std::vector<T*>& list, T* component) {
    list.insert(
        std::upper_bound(list.begin(), list.end(), component,
                         [](const T* a, const T* b) { return a->creationIndex() < b->creationIndex(); }),
        component);
}

// The enabled components of one type, in creation order: a component adds itself in OnEnable and removes
// itself in OnDisable. A removal only leaves a hole, found by creation index, and the holes are closed at
// the next look at the list or addition, so unloading a scene of n components costs n, not n squared.
template <class T>
class EnabledInCreationOrder {
public:
    static const std::vector<T*>& list() {
        CloseHoles();
        return Lists().components;
    }
    static void Add(T& component) {
        CloseHoles();
        Entries& entries = Lists();
        const auto at = std::upper_bound(entries.indices.begin(), entries.indices.end(),
                                         component.creationIndex()) - entries.indices.begin();
        entries.indices.insert(entries.indices.begin() + at, component.creationIndex());
        entries.components.insert(entries.components.begin() + at, &component);
    }
    static void Remove(T& component) {
        Entries& entries = Lists();
        const auto at = std::lower_bound(entries.indices.begin(), entries.indices.end(),
                                         component.creationIndex()) - entries.indices.begin();
        const auto position = static_cast<std::size_t>(at);
        if (position < entries.components.size() && entries.components[position] == &component) {
            entries.components[position] = nullptr;
            ++entries.holes;
        }
    }

private:
    // The components and their creation indices side by side; a hole keeps its index so that the
    // indices stay sorted for the searches.
    struct Entries {
        std::vector<T*> components;
        std::vector<std::uint64_t> indices;
        std::size_t holes = 0;
    };
    static Entries& Lists() {
        static Entries entries;
        return entries;
    }
    static void CloseHoles() {
        Entries& entries = Lists();
        if (entries.holes == 0) return;
        std::size_t kept = 0;
        for (std::size_t i = 0; i < entries.components.size(); ++i) {
            if (!entries.components[i]) continue;
            entries.components[kept] = entries.components[i];
            entries.indices[kept] = entries.indices[i];
            ++kept;
        }
        entries.components.resize(kept);
        entries.indices.resize(kept);
        entries.holes = 0;
    }
};

}  // namespace engine
