#pragma once

// A function pointer written in place.
void InstallPlantedSolverHook(bool (*hook)(double step));
