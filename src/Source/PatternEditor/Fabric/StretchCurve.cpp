#include "Source/PatternEditor/Fabric/StretchCurve.h"
