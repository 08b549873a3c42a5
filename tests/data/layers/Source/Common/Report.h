/*
 * Declares a free function that returns the document's dump as text.
 */
#pragma once

#include <QString>

#include "Simulation/Base/VectorMath.h"

QString WriteReport();
