#pragma once
// One thing wrong in a scene file, as the loader and the checker report it:
// "file: object/path: Type.field: problem" (parts that do not apply are left out).

#include <string>

namespace engine {

struct SceneProblem {
    std::string file;
    std::string objectPath;  // empty for the file as a whole
    std::string field;       // "Type.field", "Type" for a component as a whole, "position", or empty
    std::string problem;

    std::string ToString() const;
};

}  // namespace engine
