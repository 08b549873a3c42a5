#pragma once

#include <QString>

#include "Simulation/VectorMath.h"

QString WriteReport();
