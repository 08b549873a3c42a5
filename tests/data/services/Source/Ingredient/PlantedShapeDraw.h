#pragma once

// A render file by its name, though it sits in a model folder.
using PlantedDrawHook = void (*)();
void SetPlantedDrawHook(PlantedDrawHook hook);
