#pragma once

// The render layer installs services; its own hooks are its business.
using PlantedRenderHook = void (*)();
void SetPlantedRenderHook(PlantedRenderHook hook);
