#pragma once

class PlantedService {
public:
    virtual ~PlantedService() = default;
    virtual void Run() = 0;
};
// An interface taken by pointer, with a result.
PlantedService* SetPlantedService(PlantedService* service);
// Settings and setters of two values are no install points.
void SetPlantedLevel(int level);
void SetPlantedPair(PlantedService* service, int value);
// void SetCommentedService(PlantedService* service);
