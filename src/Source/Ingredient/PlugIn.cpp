#include "Source/Ingredient/PlugIn.h"
