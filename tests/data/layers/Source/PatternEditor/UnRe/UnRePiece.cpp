// Planted: an undo record in a subsystem subfolder reaches the main window.
#include "Shell.h"
#include "Source/PatternEditor/Piece.h"
