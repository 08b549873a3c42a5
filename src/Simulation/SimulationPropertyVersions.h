#pragma once

// The versions of the simulation property text file (".smp": the "Version:"
// line), in one place. Each constant is the first version whose writer made
// the change in its comment; readers test "version >= k" for the new form
// and "version < k" for the old one.

namespace Quilvane {

// The solver line: the solid-vertex collision switch.
constexpr int kSimulationPropertySolidVertexVersion = 2;
// The ground collision switch and height.
constexpr int kSimulationPropertyGroundVersion = 3;
// The self-collision stiffness after the ground height.
constexpr int kSimulationPropertySelfStiffnessVersion = 4;
// Parts separated by "|^^|" (earlier, by a line break).
constexpr int kSimulationPropertySeparatorVersion = 5;
// The thread count after the step count.
constexpr int kSimulationPropertyThreadsVersion = 6;
// The newest version this program reads.
constexpr int kSimulationPropertyNewestVersion = kSimulationPropertyThreadsVersion;

} // namespace Quilvane
