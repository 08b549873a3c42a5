#include "Source/PatternEditor/Piece.h"
#include "Source/Renderer/Buffer.h"
