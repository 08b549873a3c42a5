/*
 * Keeps the solver's state as one resizable array of vec3 positions.
 */
#pragma once

#include <vector>

#include "Simulation/Base/VectorMath.h"

struct Solver {
    std::vector<vec3> positions;
};
