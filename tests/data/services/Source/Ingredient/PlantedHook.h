#pragma once

#include <functional>

// A function-pointer alias.
using PlantedHook = void (*)(int value);
void SetPlantedHook(PlantedHook hook);

// A struct of hooks taken by reference.
struct PlantedHooks {
    std::function<bool(int)> accepts;
};
void SetPlantedHooks(const PlantedHooks& hooks);

// A plain record is data, not a service.
struct PlantedSize {
    float width = 0.0f;
};
void SetPlantedSize(const PlantedSize& size);
