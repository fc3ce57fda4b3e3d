#pragma once

#include "geometry/Area.h"
#include "geometry/Camera.h"
#include "geometry/Vector.h"

namespace fw::gl {

// Fixed-function matrix stacks of the legacy context.
void pushModelView();
void popModelView();
void pushMatrices();  // projection and model-view
void popMatrices();
void translate(const Vec3f& offset);

Area getViewport();
void setViewport(const Area& area);

// Loads the camera's projection and model-view; the model-view stack stays current.
void setMatrices(const CameraPersp& camera);
// Orthographic pixels over the window, identity model-view.
void setMatricesWindow(const Vec2i& size, bool originUpperLeft = true);
// Pixels at z = 0 seen through a perspective of the given vertical field of view.
void setMatricesWindowPersp(const Vec2i& size, float fovDegrees = 60.0f,
                            bool originUpperLeft = true);

}  // namespace fw::gl
