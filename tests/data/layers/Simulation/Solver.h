#pragma once

#include <vector>

#include "Simulation/VectorMath.h"

struct Solver {
    std::vector<vec3> positions;
};
