#pragma once

// The text form of simulation property files (".smp") as older writers made
// it: "Version: n", the time step and sub-step count (and the thread count
// from version 6), then the solver values. Versions up to 4 end each part
// with a line break, 5 and 6 with "|^^|"; version 2 adds the solid-vertex
// collision flag, 3 the ground height, 4 the self-collision stiffness. The
// values are the same in every version, so that one check serves them all.

#include <QByteArray>

namespace QuilvanixTest {

QByteArray SimulationPropertyText(int version);

} // namespace QuilvanixTest
