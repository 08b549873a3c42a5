/*
 * Copies, compares, tidies and presets the mechanical values of a fabric record, and compares its
 * raw test data. CopyPhysicalValues and Equals work on one shared set of fields, so after a copy
 * the two records compare equal unless a NaN is among the values. PhysicalProperty::Load runs
 * NormalizeStretchCurves as its last step, once the curves have their final points.
 */
#include "Simulation/PhysicalProperty.h"

#include <cstddef>
#include <initializer_list>

namespace Quilvane {

// A new physical field has to be added both here and in Equals, or the two stop agreeing on what
// counts as the same fabric.
void PhysicalProperty::CopyPhysicalValues(const PhysicalProperty& other)
{
    if (&other == this)
        return;
    fDensity = other.fDensity;
    fThickness = other.fThickness;
    fSuK = other.fSuK;
    fSvK = other.fSvK;
    fHK = other.fHK;
    fBuK = other.fBuK;
    fBvK = other.fBvK;
    fIDS = other.fIDS;
    fBuLR = other.fBuLR;
    fBvLR = other.fBvLR;
    fFriction = other.fFriction;
    fBucklingStiffnessU = other.fBucklingStiffnessU;
    fBucklingStiffnessV = other.fBucklingStiffnessV;
    // Vector assignment replaces the whole curve, its length included; an empty source curve
    // empties this one.
    listNonlinearSuK = other.listNonlinearSuK;
    listNonlinearSvK = other.listNonlinearSvK;
    listNonlinearHK = other.listNonlinearHK;
    listNonlinearBuK = other.listNonlinearBuK;
    listNonlinearBvK = other.listNonlinearBvK;
}

bool PhysicalProperty::Equals(const PhysicalProperty& other) const
{
    // Float ==, so that a NaN on either side makes the records differ.
    return fDensity == other.fDensity && fThickness == other.fThickness && fSuK == other.fSuK && fSvK == other.fSvK &&
           fHK == other.fHK && fBuK == other.fBuK && fBvK == other.fBvK && fIDS == other.fIDS && fBuLR == other.fBuLR &&
           fBvLR == other.fBvLR && fFriction == other.fFriction && fBucklingStiffnessU == other.fBucklingStiffnessU &&
           fBucklingStiffnessV == other.fBucklingStiffnessV && listNonlinearSuK == other.listNonlinearSuK &&
           listNonlinearSvK == other.listNonlinearSvK && listNonlinearHK == other.listNonlinearHK &&
           listNonlinearBuK == other.listNonlinearBuK && listNonlinearBvK == other.listNonlinearBvK;
}

void PhysicalProperty::NormalizeStretchCurves()
{
    // The list holds pointers, so the changes reach the members themselves and not copies.
    for (std::vector<NonlinearStiffness>* curve : {&listNonlinearSuK, &listNonlinearSvK, &listNonlinearHK}) {
        // front() on an empty vector is undefined, so a curve without points is passed over.
        if (curve->empty())
            continue;
        NonlinearStiffness& first = curve->front();
        if (first.fLengthRatio > 1.0f)
            first.fLengthRatio = 1.0f;
        for (std::size_t i = 1; i < curve->size(); ++i) {
            // Walking upwards compares each point with a predecessor already raised, which carries
            // a peak forward: ratios 1, 3, 2, 2.5 become 1, 3, 3, 3.
            if ((*curve)[i - 1].fStiffnessRatio > (*curve)[i].fStiffnessRatio)
                (*curve)[i].fStiffnessRatio = (*curve)[i - 1].fStiffnessRatio;
        }
    }
}

void PhysicalProperty::SetButtonHeadPreset()
{
    // Density, damping and friction equal a new record's defaults; setting them here also resets a
    // record that held other values.
    fDensity = 0.0003f;
    fSuK = fSvK = fHK = 320000.0f;
    fBuK = fBvK = 15000.0f;
    fIDS = 0.0001f;
    fBuLR = fBvLR = 0.01f;
    fFriction = 0.03f;
    fBucklingStiffnessU = fBucklingStiffnessV = 0.99f;
}

// Two series match only with equal length and equal values in the same order.
bool PhysicalProperty_RawData::operator==(const PhysicalProperty_RawData& other) const
{
    return fFabricBendingType == other.fFabricBendingType &&
           fRectangleSampleSizeWidth == other.fRectangleSampleSizeWidth &&
           fRectangleSampleSizeHeight == other.fRectangleSampleSizeHeight &&
           fThicknessDensity == other.fThicknessDensity && fMassDensity == other.fMassDensity &&
           fContactDIstanceWeft1 == other.fContactDIstanceWeft1 &&
           fContactDIstanceWeft2 == other.fContactDIstanceWeft2 &&
           fContactDIstanceWarp1 == other.fContactDIstanceWarp1 &&
           fContactDIstanceWarp2 == other.fContactDIstanceWarp2 && fWeftLengthList == other.fWeftLengthList &&
           fWeftForceList == other.fWeftForceList && fWarpLengthList == other.fWarpLengthList &&
           fWarpForceList == other.fWarpForceList && fBiasLengthList == other.fBiasLengthList &&
           fBiasForceList == other.fBiasForceList;
}

} // namespace Quilvane
