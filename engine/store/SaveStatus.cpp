/*
 * Two process-wide variables hold the status; each note overwrites the last.
 */
#include "engine/store/SaveStatus.h"

namespace engine {
namespace {

std::filesystem::path setAside;
bool failing = false;

}  // namespace

const std::filesystem::path& SaveStatus::setAsideFile() {
    // This refers to the variable itself, so a later note or Reset() changes what the caller sees.
    return setAside;
}

bool SaveStatus::savingFails() {
    return failing;
}

void SaveStatus::NoteSetAside(std::filesystem::path movedTo) {
    setAside = std::move(movedTo);
}

void SaveStatus::NoteSavingFails(bool fails) {
    failing = fails;
}

void SaveStatus::Reset() {
    setAside.clear();
    failing = false;
}

}  // namespace engine
