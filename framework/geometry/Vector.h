#pragma once

#include <glm/glm.hpp>

namespace fw {

using Vec2i = glm::ivec2;
using Vec2f = glm::vec2;
using Vec3f = glm::vec3;
using Vec4f = glm::vec4;

}  // namespace fw
