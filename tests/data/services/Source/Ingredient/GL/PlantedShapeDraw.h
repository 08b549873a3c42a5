#pragma once

// A render file: it sits in the drawing subfolder of a model folder.
using PlantedDrawHook = void (*)();
void SetPlantedDrawHook(PlantedDrawHook hook);
