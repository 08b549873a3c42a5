#pragma once

// A gui file: the tools' folder lies inside a model folder but is gui.
using PlantedToolHook = void (*)();
void SetPlantedToolHook(PlantedToolHook hook);
