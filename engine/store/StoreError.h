#pragma once
// Why a store file could not be opened. The message names the file and the problem.

#include <stdexcept>
#include <string>

namespace engine {

class StoreError : public std::runtime_error {
public:
    enum class Reason {
        NotAStore,    // the file holds something else: garbage, a damaged store, another program's database
        Unavailable,  // the file cannot be opened or written at all (permissions, a folder, a held lock)
    };

    StoreError(Reason reason, const std::string& message) : std::runtime_error(message), reason_(reason) {}

    Reason reason() const { return reason_; }

private:
    Reason reason_;
};

}  // namespace engine
