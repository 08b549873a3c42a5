// Planted: the solver names the document.
#include "Simulation/Solver.h"
#include "Source/Ingredient/Document.h"
