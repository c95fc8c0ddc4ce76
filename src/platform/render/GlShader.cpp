/*
 * Turns a vertex and a fragment body into one linked GL program. Build puts the prelude for the
 * context's kind before each body, compiles the two stages in turn, then links them, and stops at
 * the first failure with a message that names the shader and the stage.
 */
#include "platform/render/GlShader.h"

#include <vector>

namespace engine {

namespace {

std::string CompileLog(GLuint shader) {
    GLint length = 0;
    glGetShaderiv(shader, GL_INFO_LOG_LENGTH, &length);
    // The length is 0 when there is no log; the buffer then still holds one zero byte, so the
    // result is an empty string.
    std::vector<char> log(size_t(std::max(length, 1)));
    glGetShaderInfoLog(shader, length, nullptr, log.data());
    return log.data();
}

GLuint Compile(GLenum kind, const std::string& source, std::string& error) {
    const GLuint shader = glCreateShader(kind);
    const char* text = source.c_str();
    glShaderSource(shader, 1, &text, nullptr);
    glCompileShader(shader);
    GLint ok = GL_FALSE;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        error = CompileLog(shader);
        glDeleteShader(shader);
        return 0;
    }
    return shader;
}

}  // namespace

GlShader::~GlShader() {
    if (program_) {
        glDeleteProgram(program_);
    }
}

// GLSL wants the version line before anything else, so the bodies must not carry one of their own.
std::string GlShader::Prelude(bool fragment) {
    if (IsDesktopGl()) {
        return "#version 330 core\n";
    }
    // Integers too: a uniform both stages declare must have one precision, and the fragment
    // stage's default for int is lower than the vertex stage's.
    return fragment ? "#version 300 es\nprecision highp float;\nprecision highp int;\nprecision highp sampler2DShadow;\n"
                    : "#version 300 es\nprecision highp float;\nprecision highp int;\n";
}

std::string GlShader::Build(const std::string& name, const char* vertexBody, const char* fragmentBody) {
    std::string error;
    const GLuint vertex = Compile(GL_VERTEX_SHADER, Prelude(false) + vertexBody, error);
    if (!vertex) {
        return "shader " + name + " (vertex): " + error;
    }
    const GLuint fragment = Compile(GL_FRAGMENT_SHADER, Prelude(true) + fragmentBody, error);
    if (!fragment) {
        glDeleteShader(vertex);
        return "shader " + name + " (fragment): " + error;
    }
    program_ = glCreateProgram();
    glAttachShader(program_, vertex);
    glAttachShader(program_, fragment);
    glLinkProgram(program_);
    // Deleting an attached shader only marks it; GL frees it when the program goes, so this covers
    // a failed link as well.
    glDeleteShader(vertex);
    glDeleteShader(fragment);
    GLint ok = GL_FALSE;
    glGetProgramiv(program_, GL_LINK_STATUS, &ok);
    if (!ok) {
        GLint length = 0;
        glGetProgramiv(program_, GL_INFO_LOG_LENGTH, &length);
        std::vector<char> log(size_t(std::max(length, 1)));
        glGetProgramInfoLog(program_, length, nullptr, log.data());
        return "shader " + name + " (link): " + log.data();
    }
    return "";
}

}  // namespace engine
