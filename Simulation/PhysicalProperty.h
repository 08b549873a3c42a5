#pragma once

#include <cstdint>
#include <vector>

namespace Quilvane {

// One point of a stretch or shear curve: stiffness ratio at a length ratio
// (1.0 is the rest length).
class NonlinearStiffness {
public:
    NonlinearStiffness() = default;
    NonlinearStiffness(float lengthRatio, float stiffnessRatio)
        : fLengthRatio(lengthRatio), fStiffnessRatio(stiffnessRatio) {}
    virtual ~NonlinearStiffness() = default;
    NonlinearStiffness(const NonlinearStiffness&) = default;
    NonlinearStiffness& operator=(const NonlinearStiffness&) = default;

    float fLengthRatio = 0.0f;
    float fStiffnessRatio = 0.0f;
};

// One point of a bending curve.
class NonlinearBendingStiffness {
public:
    virtual ~NonlinearBendingStiffness() = default;

    float fBendingAngle = 0.0f;
    float fBendingStiffness = 0.0f;
};

// Mechanical parameters of one fabric; u is the weft, v the warp direction.
// The measured raw data and the saved form arrive with the fabric editor.
class PhysicalProperty {
public:
    PhysicalProperty() = default;
    virtual ~PhysicalProperty() = default;
    PhysicalProperty(const PhysicalProperty&) = default;
    PhysicalProperty& operator=(const PhysicalProperty&) = default;

    int32_t enFabricType = 0;
    float fDensity = 0.0003f;       // mass per mm²
    float fThickness = 0.5f;        // mm
    float fSuK = 100000.0f;         // stretch, weft
    float fSvK = 100000.0f;         // stretch, warp
    float fHK = 10000.0f;           // shear
    std::vector<NonlinearStiffness> listNonlinearSuK;
    std::vector<NonlinearStiffness> listNonlinearSvK;
    std::vector<NonlinearStiffness> listNonlinearHK;
    std::vector<NonlinearBendingStiffness> listNonlinearBuK;
    std::vector<NonlinearBendingStiffness> listNonlinearBvK;
    float fBuK = 2000.0f;           // bending, weft
    float fBvK = 2000.0f;           // bending, warp
    float fBuLR = 0.8f;             // buckling length ratio, weft
    float fBvLR = 0.8f;
    float fIDS = 0.0001f;           // internal damping
    float fFriction = 0.03f;
    float fBucklingStiffnessU = 0.8f;
    float fBucklingStiffnessV = 0.8f;
};

} // namespace Quilvane
