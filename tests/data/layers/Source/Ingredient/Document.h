/*
 * Holds a Solver by value, so Solver's full definition is needed here.
 */
#pragma once

#include <QString>

#include "Simulation/Solver.h"
#include "Source/Common/Report.h"

struct Document {
    static QString Dump();
    Solver solver;
};
