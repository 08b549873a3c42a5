// The fabric emulator's property computations. Stretch: the measured
// force-length pairs of each direction become the secant stiffness of the
// solver's membrane (force per swatch width over strain) with a curve of
// secant ratios through the measured points; the refinement pulls weft and
// warp strips of the fabric in the cloth solver at the first pair and
// corrects their stiffness until they stretch as measured. Bending: a strip
// of the fabric is clamped level and draped by the cloth solver as the
// bending test lays it, and its bending stiffness is fitted until the tip
// reaches the measured contact distance.
#include <cmath>
#include <map>
#include <memory>
#include <vector>

#include <QObject>

#include "Source/GuiBase/MainFrameBase.h"
#include "Source/Ingredient/ModelLog.h"
#include "Source/PatternEditor/Editor/FabricTestStrip.h"
#include "Source/PatternEditor/Editor/PatternEditor.h"
#include "Source/PatternEditor/Fabric/Fabric.h"
#include "Source/PatternEditor/Fabric/StretchCurve.h"

namespace Quilvane {

namespace {

// The solver's forces are g·mm/s²; the force gauge reads kgf.
constexpr double kForcePerKgf = 1000.0 * 9806.65;
// The fewest pairs a stretch test must give.
constexpr size_t kLeastStretchPairs = 3;
// A strip pulled along the bias lets the weave turn like a trellis: the
// weft and warp directions barely stretch and both diagonal terms of the
// membrane take the load, one stretched and one compressed, each with twice
// the strain energy of a single spring. The measured bias secant is thus
// four times the shear stiffness.
constexpr float kBiasPerShear = 4.0f;

bool IsPositive(float value)
{
    return std::isfinite(value) && value > 0.0f;
}

bool IsCurveFinite(const StretchCurve& curve)
{
    if (!IsPositive(curve.stiffness))
        return false;
    for (const NonlinearStiffness& p : curve.curve)
        if (!std::isfinite(p.fLengthRatio) || !IsPositive(p.fStiffnessRatio))
            return false;
    return true;
}

// The measured points of one direction and the secant fit through them;
// false when fewer than three pairs hold a positive force and length.
bool FitStretch(const std::map<float, float>& forceToLength, float gaugeLength, float width, StretchCurve& out)
{
    StretchCurve fit;
    for (const auto& [forceKey, length] : forceToLength) {
        const double force = static_cast<double>(forceKey) / 1000.0;
        if (!(force > 0.0) || !IsPositive(length) || !std::isfinite(force))
            continue;
        StretchCurve::Point p;
        p.strain = length / gaugeLength;
        p.stress = static_cast<float>(force * kForcePerKgf / width);
        // The map is ordered by force; a longer length must come with it
        // for the pair to describe a stretch.
        if (!fit.points.empty() && !(p.strain > fit.points.back().strain))
            continue;
        fit.points.push_back(p);
    }
    if (fit.points.size() < kLeastStretchPairs)
        return false;
    fit.gaugeLength = gaugeLength;
    fit.width = width;
    const StretchCurve::Point& first = fit.points.front();
    fit.stiffness = first.stress / first.strain;
    // The solver takes the curve's ratio at the current length ratio as a
    // secant, so each measured point is its own secant over the base; the
    // ratios never fall, as a stored curve is read back.
    float ratio = 1.0f;
    fit.curve.emplace_back(1.0f, 1.0f);
    for (const StretchCurve::Point& p : fit.points) {
        ratio = std::fmax(ratio, (p.stress / p.strain) / fit.stiffness);
        fit.curve.emplace_back(1.0f + p.strain, ratio);
    }
    out = std::move(fit);
    return true;
}

// Scales the curve's stiffness so that it meets the measured points best
// in the relative sense, where the running maximum of the ratios bent it
// away from them.
void RefineToPoints(StretchCurve& curve)
{
    double sum = 0.0, squares = 0.0;
    for (const StretchCurve::Point& p : curve.points) {
        const double q = static_cast<double>(curve.StressAt(p.strain)) / p.stress;
        sum += q;
        squares += q * q;
    }
    if (squares > 0.0)
        curve.stiffness = static_cast<float>(curve.stiffness * sum / squares);
}

// The rounds of the simulated stretch test: the weft and warp strips share
// their load with the shear terms, so both are corrected together. A bias
// strip narrows and wrinkles as it is pulled, which leaves its stretch too
// unsteady to correct by: the shear keeps the trellis relation.
constexpr int kSimulatedStretchRounds = 3;

// The property the strips are simulated with: the curves' stiffness values
// in place of the fabric's.
PhysicalProperty WithStretch(PhysicalProperty property, const StretchCurve& weft, const StretchCurve& warp,
                             const StretchCurve& bias)
{
    property.fSuK = weft.stiffness;
    property.fSvK = warp.stiffness;
    property.fHK = bias.stiffness / kBiasPerShear;
    return property;
}

// Strips of the fabric pulled in the cloth solver by the force of the weft's
// and the warp's first pair, where the membrane is linear: each stiffness is
// scaled until its strip stretches as measured. False when the solver
// fails.
bool CorrectBySimulatedStretch(const PhysicalProperty& fabric, StretchCurve (&curves)[3])
{
    for (int round = 0; round < kSimulatedStretchRounds; ++round) {
        const PhysicalProperty property = WithStretch(fabric, curves[0], curves[1], curves[2]);
        float scale[2] = {1.0f, 1.0f};
        for (int d = 0; d < 2; ++d) {
            const StretchCurve& curve = curves[d];
            const StretchCurve::Point& first = curve.points.front();
            const auto force = static_cast<float>(static_cast<double>(first.stress) * curve.width / kForcePerKgf);
            const float extension =
                FabricTestStrip::SimulateExtension(curve.gaugeLength, curve.width, property, d, force);
            const float measured = first.strain * curve.gaugeLength;
            if (!IsPositive(extension) || !IsPositive(measured))
                return false;
            scale[d] = extension / measured;
        }
        for (int d = 0; d < 2; ++d)
            curves[d].stiffness *= scale[d];
    }
    return true;
}

std::vector<NonlinearStiffness> CurveOf(const StretchCurve& curve)
{
    return curve.curve;
}

// Writes the three stiffness values with their curves; the raw data and
// everything else stay.
void WriteStretch(Fabric& fabric, const StretchCurve& weft, const StretchCurve& warp, const StretchCurve& bias)
{
    PatternPhysicalProperty property = fabric.GetPhysicalPropertyRef();
    property.fSuK = weft.stiffness;
    property.fSvK = warp.stiffness;
    property.fHK = bias.stiffness / kBiasPerShear;
    property.listNonlinearSuK = CurveOf(weft);
    property.listNonlinearSvK = CurveOf(warp);
    property.listNonlinearHK = CurveOf(bias);
    fabric.SetPhysicalProperty(property);
    fabric.ApplyPhysicalPropertyToPatterns();
}

} // namespace

bool PatternEditor::ComputeStretchCurves(StretchCurve& weft, StretchCurve& warp, StretchCurve& bias,
                                         const std::vector<std::map<float, float>>& forceToLength, float swatchLength)
{
    MainFrameBase* frame = GetMainFrame();
    const std::shared_ptr<Fabric> fabric = frame ? frame->GetEmulatorFabric() : nullptr;
    if (!fabric || forceToLength.size() != 3 || !IsPositive(swatchLength))
        return false;
    const QString text = QObject::tr("Calculating the fabric's Stretch properties.");
    frame->SetEmulatorProgress(text, 10);
    const float width = fabric->GetRawData()->fRectangleSampleSizeHeight;
    if (!IsPositive(width))
        return false;
    StretchCurve fitted[3];
    for (size_t d = 0; d < 3; ++d) {
        if (!FitStretch(forceToLength[d], swatchLength, width, fitted[d]) || !IsCurveFinite(fitted[d])) {
            qCWarning(lcModel) << "Stretch test" << d << "gives no stiffness: fewer than 3 usable pairs";
            return false;
        }
    }
    weft = std::move(fitted[0]);
    warp = std::move(fitted[1]);
    bias = std::move(fitted[2]);
    WriteStretch(*fabric, weft, warp, bias);
    frame->SetEmulatorProgress(text, 20);
    return true;
}

bool PatternEditor::RefineStretchProperty(StretchCurve& weft, StretchCurve& warp, StretchCurve& bias)
{
    MainFrameBase* frame = GetMainFrame();
    const std::shared_ptr<Fabric> fabric = frame ? frame->GetEmulatorFabric() : nullptr;
    if (!fabric || weft.IsEmpty() || warp.IsEmpty() || bias.IsEmpty())
        return false;
    StretchCurve refined[3] = {weft, warp, bias};
    for (StretchCurve& curve : refined)
        RefineToPoints(curve);
    if (!CorrectBySimulatedStretch(fabric->GetPhysicalPropertyRef(), refined))
        return false;
    for (const StretchCurve& curve : refined)
        if (!IsCurveFinite(curve))
            return false;
    weft = std::move(refined[0]);
    warp = std::move(refined[1]);
    bias = std::move(refined[2]);
    WriteStretch(*fabric, weft, warp, bias);
    frame->SetEmulatorProgress(QObject::tr("Calculating the fabric's Stretch properties."), 40);
    return true;
}

bool PatternEditor::ComputeBendingProperty(float swatchLength, float weftLength, float warpLength, float weftContact,
                                           float warpContact, float /*angle1*/, float /*angle2*/)
{
    MainFrameBase* frame = GetMainFrame();
    const std::shared_ptr<Fabric> fabric = frame ? frame->GetEmulatorFabric() : nullptr;
    if (!fabric || !IsPositive(swatchLength) || !IsPositive(weftLength) || !IsPositive(warpLength) ||
        !IsPositive(weftContact) || !IsPositive(warpContact))
        return false;
    const float width = fabric->GetRawData()->fRectangleSampleSizeHeight;
    if (!IsPositive(width))
        return false;
    // The fitted stiffness alone carries the measured bend: no buckling
    // regime softens the strip.
    PhysicalProperty property = fabric->GetPhysicalPropertyRef();
    property.fBuLR = property.fBvLR = 0.0f;
    property.fBucklingStiffnessU = property.fBucklingStiffnessV = 0.0f;
    const QString text = QObject::tr("Calculating the fabric's Bending properties.");
    const float weftBending = FabricTestStrip::FitBending(weftLength, weftContact, width, property);
    if (!IsPositive(weftBending)) {
        qCWarning(lcModel) << "Weft bending test: no stiffness reaches" << weftContact << "mm with" << weftLength
                           << "mm";
        return false;
    }
    frame->SetEmulatorProgress(text, 70);
    const float warpBending = FabricTestStrip::FitBending(warpLength, warpContact, width, property);
    if (!IsPositive(warpBending)) {
        qCWarning(lcModel) << "Warp bending test: no stiffness reaches" << warpContact << "mm with" << warpLength
                           << "mm";
        return false;
    }
    fabric->SetBucklingRatioWeft(0.0f);
    fabric->SetBucklingRatioWarp(0.0f);
    fabric->SetBucklingStiffnessWeft(0.0f);
    fabric->SetBucklingStiffnessWarp(0.0f);
    fabric->SetBendingWeft(weftBending);
    fabric->SetBendingWarp(warpBending);
    frame->SetEmulatorProgress(text, 100);
    return true;
}

} // namespace Quilvane
