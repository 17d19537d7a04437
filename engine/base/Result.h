#pragma once
// What an operation on outside input (a file, a command line, a device) gives back: its value, or the
// problem that kept it from one, in one line that names what was wrong (the file, the object, the
// field). The engine returns problems; the edge (a command, the loader, the window) reports them.
// Mistakes of the program itself stay asserts.
//
//   Result<InputScript> script = InputScript::Read(file);
//   if (!script) return Fail(script.problem());
//   script->BeforeFrame(...);

#include <cassert>
#include <string>
#include <utility>
#include <variant>

namespace engine {

// The reason an operation failed, as a user reads it.
struct Problem {
    std::string text;
};

template <class T>
class [[nodiscard]] Result {
public:
    Result(T value) : state_(std::in_place_index<0>, std::move(value)) {}
    Result(Problem problem) : state_(std::in_place_index<1>, std::move(problem)) {}

    bool ok() const { return state_.index() == 0; }
    explicit operator bool() const { return ok(); }

    T& value() {
        assert(ok() && "value of a failed result");
        return std::get<0>(state_);
    }
    const T& value() const {
        assert(ok() && "value of a failed result");
        return std::get<0>(state_);
    }
    T& operator*() { return value(); }
    const T& operator*() const { return value(); }
    T* operator->() { return &value(); }
    const T* operator->() const { return &value(); }

    const std::string& problem() const {
        assert(!ok() && "problem of a result that has its value");
        return std::get<1>(state_).text;
    }

private:
    std::variant<T, Problem> state_;
};

}  // namespace engine
