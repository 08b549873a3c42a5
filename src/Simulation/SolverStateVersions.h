#pragma once

// The versions of the solver state record of older cloth files, in one
// place: the cloth file's version, which the file's header gives. Each
// constant is the first version whose writer made the change in its
// comment; readers test "version >= k" for the new form and "version < k"
// for the old one.

namespace Quilvane {

// Springs: a wing-tip spring's rest length in millimetres (earlier, metres).
constexpr unsigned kSolverStateSpringLengthUnitVersion = 15;
// Springs: six values without the three unused ints. Wings: the rest angle
// (after two unused values). Triangles: density and the three stiffnesses.
constexpr unsigned kSolverStateMaterialVersion = 20;
// Vertex line: a second value per vertex; the edge line; triangles with
// damping, rest-length scales, buckling ratio and an auxiliary int.
constexpr unsigned kSolverStateVertexPairVersion = 22;
// Triangles without the three unused values.
constexpr unsigned kSolverStateTriangleSpareEndVersion = 23;
// The thickness block of the interactive mesh, in versions 23 to 25.
constexpr unsigned kSolverStateThicknessVersion = 23;
constexpr unsigned kSolverStateThicknessEndVersion = 26;
// Triangles carry their three edges (earlier, taken from the mesh).
constexpr unsigned kSolverStateTriangleEdgeVersion = 24;
// Springs: the override switch, stiffness and rest scale.
constexpr unsigned kSolverStateSpringOverrideVersion = 35;
// Wings: coefficients in today's unit (earlier, in hundreds).
constexpr unsigned kSolverStateWingCoefficientUnitVersion = 37;
// Binary records in place of text.
constexpr unsigned kSolverStateBinaryVersion = 50;
// Triangles: the friction.
constexpr unsigned kSolverStateFrictionVersion = 66;
// Triangles: the buckling stiffness.
constexpr unsigned kSolverStateBucklingStiffnessVersion = 67;
// Wings: the stiffness scale (earlier, two unused values).
constexpr unsigned kSolverStateWingScaleVersion = 67;
// Wings: the second scale.
constexpr unsigned kSolverStateWingScalePairVersion = 68;
// Triangles: the pressure.
constexpr unsigned kSolverStatePressureVersion = 73;
// Springs: a spare byte after the override values.
constexpr unsigned kSolverStateSpringSpareVersion = 75;
// Triangles: buckling ratio and stiffness per direction (earlier, one for both).
constexpr unsigned kSolverStateDirectionPairVersion = 225;
// Springs: the second override switch.
constexpr unsigned kSolverStateSpringSecondOverrideVersion = 241;

} // namespace Quilvane
