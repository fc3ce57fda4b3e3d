#pragma once

#include <epoxy/gl.h>

#include <string>

// Compiles and links a vertex and a fragment source with GL alone, without the framework, so
// a test can see what the driver itself makes of them. The caller deletes the program.
GLuint linkRawGlProgram(const std::string& vertex, const std::string& fragment);
