#pragma once
// An event that calls its listeners in the order they were added: listeners added from code, and those a
// scene file binds to operations by name (the loader adds those through AddListener as well).

#include <cstddef>
#include <functional>
#include <utility>
#include <vector>

namespace engine {

template <class... Args>
class Event {
public:
    using Listener = std::function<void(Args...)>;

    void AddListener(Listener listener) { listeners_.push_back(std::move(listener)); }
    std::size_t listenerCount() const { return listeners_.size(); }

    // Calls every listener present when the call starts; one added meanwhile is called from the next
    // Invoke on.
    void Invoke(Args... args) const {
        const std::size_t count = listeners_.size();
        for (std::size_t i = 0; i < count && i < listeners_.size(); ++i) listeners_[i](args...);
    }

private:
    std::vector<Listener> listeners_;
};

}  // namespace engine
