/*
 * Makes a linked GL program out of a vertex and a fragment source. The constructor does all the
 * work: it first asks the binary cache, and failing that compiles both stages, links them and
 * stores the result under the same two sources. forThisGl() swaps the version line before each
 * compile, and infoLog() fetches the text for the exceptions. All of it needs a current GL context
 * on the calling thread.
 */
#include "app/frontend/gl/ShaderProgram.h"

#include "app/frontend/gl/GlApi.h"

#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace zuvy::frontend {

namespace {

std::string infoLog(GLuint object, bool program) {
    GLint length = 0;
    program ? glGetProgramiv(object, GL_INFO_LOG_LENGTH, &length) : glGetShaderiv(object, GL_INFO_LOG_LENGTH, &length);
    // At least one zeroed char, so that an object without a log gives an empty string and not a
    // read past the end.
    std::vector<char> text(static_cast<std::size_t>(length > 1 ? length : 1));
    program ? glGetProgramInfoLog(object, length, nullptr, text.data())
            : glGetShaderInfoLog(object, length, nullptr, text.data());
    return std::string(text.data());
}

// The source as this GL's compiler takes it: its version line in place of
// the one the shader is written with.
std::string forThisGl(const char* source) {
    constexpr std::string_view kWritten = "#version 330 core\n";
    std::string_view text(source);
    if (text.starts_with(kWritten)) text.remove_prefix(kWritten.size());
    return kGlslVersionLine + std::string(text);
}

GLuint compile(const std::string& name, GLenum type, const char* written) {
    const std::string text = forThisGl(written);
    const char* source = text.c_str();
    GLuint shader = glCreateShader(type);
    glShaderSource(shader, 1, &source, nullptr);
    glCompileShader(shader);
    GLint ok = 0;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        const std::string log = infoLog(shader, false);
        glDeleteShader(shader);
        throw std::runtime_error("shader '" + name + "' (" + (type == GL_VERTEX_SHADER ? "vertex" : "fragment") +
                                 ") does not compile: " + log);
    }
    return shader;
}

}  // namespace

ShaderProgram::ShaderProgram(const std::string& name, const char* vertexSource, const char* fragmentSource,
                             const ProgramBinaryCache& cache) {
    program_ = glCreateProgram();
    if (cache.load(program_, vertexSource, fragmentSource)) {
        fromCache_ = true;
        return;
    }
    // The program the cache did not fill is dropped. A fresh one is made only once both stages
    // compile, so a compile error leaves no program behind.
    glDeleteProgram(program_);
    const GLuint vs = compile(name, GL_VERTEX_SHADER, vertexSource);
    GLuint fs = 0;
    try {
        fs = compile(name, GL_FRAGMENT_SHADER, fragmentSource);
    } catch (...) {
        glDeleteShader(vs);
        throw;
    }
    program_ = glCreateProgram();
    glAttachShader(program_, vs);
    glAttachShader(program_, fs);
    // The hint takes effect at the next link, so it has to be set before glLinkProgram.
    if (ProgramBinaryCache::supported()) glProgramParameteri(program_, GL_PROGRAM_BINARY_RETRIEVABLE_HINT, GL_TRUE);
    glLinkProgram(program_);
    glDeleteShader(vs);
    glDeleteShader(fs);
    GLint ok = 0;
    glGetProgramiv(program_, GL_LINK_STATUS, &ok);
    if (!ok) {
        const std::string log = infoLog(program_, true);
        // No destructor runs when the constructor throws, so the program is deleted by hand, after
        // its log has been read.
        glDeleteProgram(program_);
        throw std::runtime_error("shader '" + name + "' does not link: " + log);
    }
    cache.store(program_, vertexSource, fragmentSource);
}

ShaderProgram::~ShaderProgram() { glDeleteProgram(program_); }

void ShaderProgram::use() const { glUseProgram(program_); }

// Gives -1 for a name that is no active uniform of the program; glUniform calls ignore that
// location.
int ShaderProgram::uniform(const char* name) const { return glGetUniformLocation(program_, name); }

}  // namespace zuvy::frontend
