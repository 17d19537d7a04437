#pragma once
// A linked vertex + fragment program. The sources omit the version line; it is prepended for the build's
// GL flavour.

#include <string_view>

#include "engine/render/gl/GlApi.h"

namespace engine::gl {

class ShaderProgram {
public:
    // Compiles and links; throws std::runtime_error with the driver's log when either step fails.
    ShaderProgram(std::string_view vertexSource, std::string_view fragmentSource);
    ShaderProgram(const ShaderProgram&) = delete;
    ShaderProgram& operator=(const ShaderProgram&) = delete;
    ~ShaderProgram();

    GLuint id() const { return program_; }
    // Location of a uniform, -1 when the program has none of that name (setting -1 is a no-op in GL).
    GLint Uniform(const char* name) const { return glGetUniformLocation(program_, name); }
    void Use() const { glUseProgram(program_); }

private:
    GLuint program_ = 0;
};

}  // namespace engine::gl
