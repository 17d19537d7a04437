#pragma once
// The OpenGL entry points the renderer uses, through the generated loader. Everything drawn keeps to the
// subset shared by OpenGL 3.3 core and OpenGL ES 3.0, so the GLES build differs only in this header and
// in the first line of each shader.

#ifdef NIGHTWAKE_GLES
#include <glad/gles2.h>
#else
#include <glad/gl.h>
#endif

namespace engine::gl {

using ProcLoader = void* (*)(const char* name);

// Resolves the entry points for the current context; false when the context lacks the needed version.
bool LoadEntryPoints(ProcLoader loader);

// The first line of every shader: "#version 330 core" or "#version 300 es" with a float precision.
const char* ShaderVersionLine();

}  // namespace engine::gl
