/*
 * Loads the desktop or ES entry points, as the build selects, and supplies the matching shader
 * header.
 */
#include "engine/render/gl/GlApi.h"

namespace engine::gl {

bool LoadEntryPoints(ProcLoader loader) {
    const auto load = reinterpret_cast<GLADloadfunc>(loader);
#ifdef NIGHTWAKE_GLES
    const int version = gladLoadGLES2(load);
    return GLAD_VERSION_MAJOR(version) >= 3;
#else
    const int version = gladLoadGL(load);
    // Major is compared first, so 4.0 passes despite its minor of 0.
    return GLAD_VERSION_MAJOR(version) > 3 ||
           (GLAD_VERSION_MAJOR(version) == 3 && GLAD_VERSION_MINOR(version) >= 3);
#endif
}

const char* ShaderVersionLine() {
#ifdef NIGHTWAKE_GLES
    return "#version 300 es\nprecision highp float;\n";
#else
    return "#version 330 core\n";
#endif
}

}  // namespace engine::gl
