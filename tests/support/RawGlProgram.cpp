/*
 * Compiles a vertex and a fragment shader, attaches both to a new program and links it, calling GL
 * directly.
 */
#include "RawGlProgram.h"

#include <utility>

GLuint linkRawGlProgram(const std::string& vertex, const std::string& fragment) {
  const GLuint program = glCreateProgram();
  for (const auto& [type, text] :
       {std::pair{GL_VERTEX_SHADER, vertex}, std::pair{GL_FRAGMENT_SHADER, fragment}}) {
    const GLuint shader = glCreateShader(type);
    const char* data = text.c_str();
    glShaderSource(shader, 1, &data, nullptr);
    glCompileShader(shader);
    glAttachShader(program, shader);
    // Under GL rules a deleted shader that is still attached is only flagged, and it is freed once
    // the program no longer holds it.
    glDeleteShader(shader);
  }
  glLinkProgram(program);
  return program;
}
