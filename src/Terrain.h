// The noise terrain that start-up builds and keeps for the run.
#pragma once

#include <vector>

#include "QuillmereApp.h"
#include "math/Perlin.h"

// rows by cols vertices 50 apart on the ground plane from the origin, row i at x = 50 i and
// column j at z = 50 j, each raised by 100 times the noise at a hundredth of its position and
// coloured by a grey from 0 at height -100 to 1 at height 100 (not clamped). A count of 0 or
// below gives no rows (or empty rows).
std::vector<std::vector<QuillmereApp::TerrainVertice>> makeTerrainGrid(const fw::Perlin& perlin,
                                                                       int rows, int cols);
