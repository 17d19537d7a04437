/*
 * Joins a problem's parts into one line, leaving out an empty path or field.
 */
#include "engine/content/SceneProblem.h"

namespace engine {

std::string SceneProblem::ToString() const {
    std::string line = file;
    for (const std::string* part : {&objectPath, &field}) {
        if (!part->empty()) line += ": " + *part;
    }
    return line + ": " + problem;
}

}  // namespace engine
