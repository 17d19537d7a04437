#pragma once
// Lists of components kept in creation order, so that anything walking them (drawing, sound, hit tests)
// sees the same order in every run, however often the components were enabled and disabled.

#include <algorithm>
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
// itself in OnDisable.
template <class T>
class EnabledInCreationOrder {
public:
    static const std::vector<T*>& list() { return List(); }
    static void Add(T& component) { InsertInCreationOrder(List(), &component); }
    static void Remove(T& component) { std::erase(List(), &component); }

private:
    static std::vector<T*>& List() {
        static std::vector<T*> components;
        return components;
    }
};

}  // namespace engine
