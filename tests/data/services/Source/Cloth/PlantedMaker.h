#pragma once

#include <functional>

class QString;

class PlantedMaker {
public:
    using Maker = std::function<int()>;
    // A static member of the class is process-wide: an install point.
    static void SetMaker(Maker maker);
    // An object's own setter is not.
    void SetOwnMaker(Maker maker);
    static void SetDefaultWidth(float width);
};
