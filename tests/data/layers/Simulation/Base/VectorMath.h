#pragma once

// Planted: base math that includes the solver.
#include "Simulation/Solver.h"

struct vec3 {
    float x, y, z;
};
