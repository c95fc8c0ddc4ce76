#pragma once

#include <string>

#include "platform/render/GlApi.h"

namespace engine {

// One linked GLSL program. Bodies are written in the part of GLSL that both desktop
// GL 3.3 core and OpenGL ES 3.0 accept; Build puts the matching version line on top.
class GlShader {
  public:
    GlShader() = default;
    ~GlShader();
    GlShader(const GlShader&) = delete;
    GlShader& operator=(const GlShader&) = delete;

    // Returns "" or the compiler's complaint, naming the shader.
    std::string Build(const std::string& name, const char* vertexBody, const char* fragmentBody);
    void Use() const { glUseProgram(program_); }
    GLint Uniform(const char* name) const { return glGetUniformLocation(program_, name); }
    GLuint program() const { return program_; }

    // The version line and default precisions for the context's kind.
    static std::string Prelude(bool fragment);

  private:
    GLuint program_ = 0;
};

}  // namespace engine
