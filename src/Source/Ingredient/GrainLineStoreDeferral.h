#pragma once

namespace Quilvane {

// While one lives, the Library's store of the colourways' grain lines waits:
// that store walks every pattern, and every new fabric piece asks for it, so
// a load that makes many pieces would be quadratic in their count. The last
// one to go stores them once, if any piece asked meanwhile.
class GrainLineStoreDeferral {
public:
    GrainLineStoreDeferral();
    ~GrainLineStoreDeferral();
    GrainLineStoreDeferral(const GrainLineStoreDeferral&) = delete;
    GrainLineStoreDeferral& operator=(const GrainLineStoreDeferral&) = delete;

    // For the store itself: true (the store noted for later) while one lives.
    static bool Postpone();
};

} // namespace Quilvane
