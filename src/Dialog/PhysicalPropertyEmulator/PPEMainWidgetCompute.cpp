// The property computation run: the measurements of the fabric's raw data
// handed to the pattern editor's stretch and bending computations.
#include "Dialog/PhysicalPropertyEmulator/PPEMainWidget.h"

#include <cmath>
#include <map>
#include <vector>

#include <QElapsedTimer>

#include "GuiLog.h"
#include "Simulation/PhysicalProperty.h"
#include "Source/Common/MessageBoxHelpers.h"
#include "Source/Ingredient/Library/Library.h"
#include "Source/PatternEditor/Editor/PatternEditor.h"
#include "Source/PatternEditor/Fabric/Fabric.h"
#include "Source/PatternEditor/Fabric/StretchCurve.h"

namespace Quilvane {

namespace {

// The fewest complete pairs a stretch test must give.
constexpr int kLeastStretchPairs = 3;

// NaN and infinity fail the finite test, so they are refused like zero and negative values.
bool IsPositive(float value)
{
    return std::isfinite(value) && value > 0.0f;
}

// A pair is the two entries at one index, and both must be positive. Lengths 10, 0, 12 with forces
// 1, 2, 3, 4 give 2: index 1 has no length and index 3 has no partner.
int CompletePairCount(const std::vector<float>& lengths, const std::vector<float>& forces)
{
    int count = 0;
    for (size_t i = 0; i < lengths.size() && i < forces.size(); ++i)
        count += IsPositive(lengths[i]) && IsPositive(forces[i]) ? 1 : 0;
    return count;
}

// The first measurement that refuses the run, as the text that tells the
// user; empty when the run may go on.
QString RefusalOf(const PhysicalProperty_RawData& raw)
{
    // The checks follow the order of the wizard's pages, so the user is told of the earliest gap
    // first and of one at a time.
    if (!IsPositive(raw.fRectangleSampleSizeWidth) || !IsPositive(raw.fRectangleSampleSizeHeight))
        return QObject::tr("Please choose the swatch size.");
    if (!IsPositive(raw.fMassDensity))
        return QObject::tr("Please enter a weight greater than 0.");
    if (!IsPositive(raw.fThicknessDensity))
        return QObject::tr("Please enter a thickness greater than 0.");
    // In the raw data the fields ending in 1 hold the contact distance and those ending in 2 the
    // length. QT_TRANSLATE_NOOP only marks the texts; the lookup is the tr call below, whose
    // context must stay QObject to find them.
    const struct {
        float contact, length;
        const char* text;
    } bending[] = {
        {raw.fContactDIstanceWeft1, raw.fContactDIstanceWeft2,
         QT_TRANSLATE_NOOP("QObject", "Please enter a contact distance (A) and a length (B) greater than 0 for the "
                                      "weft bending test, with A less than B.")},
        {raw.fContactDIstanceWarp1, raw.fContactDIstanceWarp2,
         QT_TRANSLATE_NOOP("QObject", "Please enter a contact distance (A) and a length (B) greater than 0 for the "
                                      "warp bending test, with A less than B.")},
    };
    // The comparison is strict: a contact distance of 30 with a length of 30 is refused.
    for (const auto& test : bending)
        if (!IsPositive(test.contact) || !IsPositive(test.length) || !(test.contact < test.length))
            return QObject::tr(test.text);
    const struct {
        const std::vector<float>& lengths;
        const std::vector<float>& forces;
        const char* text;
    } stretch[] = {
        {raw.fWeftLengthList, raw.fWeftForceList,
         QT_TRANSLATE_NOOP("QObject", "Please enter at least 3 pairs of length and force for the weft stretch test.")},
        {raw.fWarpLengthList, raw.fWarpForceList,
         QT_TRANSLATE_NOOP("QObject", "Please enter at least 3 pairs of length and force for the warp stretch test.")},
        {raw.fBiasLengthList, raw.fBiasForceList,
         QT_TRANSLATE_NOOP("QObject", "Please enter at least 3 pairs of length and force for the bias stretch test.")},
    };
    for (const auto& test : stretch)
        if (CompletePairCount(test.lengths, test.forces) < kLeastStretchPairs)
            return QObject::tr(test.text);
    return {};
}

// The two angles the fabric kind gives the bending computation.
void FabricTypeAngles(int32_t type, float& first, float& second)
{
    // A woven fabric gives 90 and 30; any other kind gives 0 for both.
    first = type == FabricBendingWoven ? 90.0f : 0.0f;
    second = type == FabricBendingWoven ? 30.0f : 0.0f;
}

// One bad number is enough to refuse the result, and the points of the three curves are checked as
// well as the single values.
bool IsPropertyFinite(const PhysicalProperty& p)
{
    for (float v : {p.fDensity, p.fThickness, p.fSuK, p.fSvK, p.fHK, p.fBuK, p.fBvK, p.fBuLR, p.fBvLR,
                    p.fBucklingStiffnessU, p.fBucklingStiffnessV})
        if (!std::isfinite(v))
            return false;
    for (const auto* curve : {&p.listNonlinearSuK, &p.listNonlinearSvK, &p.listNonlinearHK})
        for (const NonlinearStiffness& point : *curve)
            if (!std::isfinite(point.fLengthRatio) || !std::isfinite(point.fStiffnessRatio))
                return false;
    return true;
}

} // namespace

// Runs in the caller's thread of control and reports by its result: false sends
// OnClickedNextButton back to the review page. Measurements are checked before anything is
// written, so an early refusal needs no undoing; a later failure is rolled back from the copy
// taken first.
bool PPEMainWidget::ComputePhysicalProperty()
{
    PatternEditor* editor = context.library ? context.library->GetPatternEditor() : nullptr;
    if (!fabric || editor == nullptr) {
        qCWarning(lcGui) << "Fabric emulator: no fabric or no pattern editor to compute with";
        return false;
    }
    // A copy, so the whole run works on one fixed set of measurements.
    const PhysicalProperty_RawData raw = *fabric->GetRawData();
    const QString refusal = RefusalOf(raw);
    if (!refusal.isEmpty()) {
        ShowMessageBox(refusal);
        return false;
    }
    // Everything the run writes is undone from this copy when a step
    // refuses or a result is not a number, so the fabric is left as it was.
    const PatternPhysicalProperty before = fabric->GetPhysicalPropertyRef();
    // A reference of its own keeps this fabric alive, and the same one in use, until the run ends,
    // even if the member is changed meanwhile.
    const std::shared_ptr<Fabric> running = fabric;
    const float width = raw.fRectangleSampleSizeWidth;
    // The weight is divided by an area made from the swatch width: a weight of 36 and a width of
    // 180 give 36 / (200 * 90) = 0.002. RefusalOf has made sure the width is positive, so the
    // divisor cannot be zero.
    running->SetDensity(raw.fMassDensity / ((width + 20.0f) * 90.0f));
    running->SetThickness(raw.fThicknessDensity);

    QElapsedTimer clock;
    clock.start();
    std::vector<std::map<float, float>> maps = BuildStretchMaps(raw);
    StretchCurve weft, warp, bias;
    float angle1 = 0.0f, angle2 = 0.0f;
    FabricTypeAngles(raw.fFabricBendingType, angle1, angle2);
    // The steps run in this order and the first one that fails skips the rest. The bending call
    // takes the two lengths before the two contact distances, weft before warp; as all are floats,
    // a swap would compile unnoticed.
    const bool computed =
        editor->ComputeStretchCurves(weft, warp, bias, maps, width) &&
        editor->RefineStretchProperty(weft, warp, bias) &&
        editor->ComputeBendingProperty(width, raw.fContactDIstanceWeft2, raw.fContactDIstanceWarp2,
                                       raw.fContactDIstanceWeft1, raw.fContactDIstanceWarp1, angle1, angle2);
    // The clock counts milliseconds, so 2500 is logged as 2.5. Failed runs are logged too.
    qCInfo(lcGui) << "Fabric emulator: computed in" << static_cast<double>(clock.elapsed()) / 1000.0 << "s";
    weft.Clear();
    warp.Clear();
    bias.Clear();
    maps.clear();
    // A run can report success and still leave NaN or infinity behind, so the numbers are checked
    // as well.
    if (!computed || !IsPropertyFinite(running->GetPhysicalPropertyRef())) {
        running->SetPhysicalProperty(before);
        // Comes after the old values are back, so that the patterns are given those and not the
        // failed ones.
        running->ApplyPhysicalPropertyToPatterns();
        SetProgress(QString(), -1);
        ShowMessageBox(tr("The fabric's properties could not be computed from these measurements. Please verify "
                          "the data entered."));
        return false;
    }
    PrintStiffness();
    return true;
}

std::vector<std::map<float, float>> PPEMainWidget::BuildStretchMaps(const PhysicalProperty_RawData& rawData)
{
    // Forces come first here because they become the keys. The order weft, warp, bias matches the
    // curves passed to ComputeStretchCurves.
    const std::pair<const std::vector<float>*, const std::vector<float>*> directions[] = {
        {&rawData.fWeftForceList, &rawData.fWeftLengthList},
        {&rawData.fWarpForceList, &rawData.fWarpLengthList},
        {&rawData.fBiasForceList, &rawData.fBiasLengthList},
    };
    std::vector<std::map<float, float>> maps;
    for (const auto& [forces, lengths] : directions) {
        std::map<float, float> map;
        // Forces 0.5, 0.5, 1 with lengths 31, 33, 36 give 500 to 31 and 1000 to 36, since emplace
        // leaves an existing key alone.
        for (size_t i = 0; i < forces->size() && i < lengths->size(); ++i)
            map.emplace((*forces)[i] * 1000.0f, (*lengths)[i]);
        // A direction without pairs still adds its empty map, so the result has three entries and
        // the positions hold.
        maps.push_back(std::move(map));
    }
    return maps;
}

void PPEMainWidget::PrintStiffness() const
{
    if (!fabric)
        return;
    const PhysicalProperty& p = fabric->GetPhysicalPropertyRef();
    qCInfo(lcGui) << "Stretch Stiffness Value";
    const struct {
        const char* label;
        float stiffness;
        const std::vector<NonlinearStiffness>& curve;
    } stretch[] = {
        {"suk is", fabric->GetStretchWeft(), p.listNonlinearSuK},
        {"svk is", fabric->GetStretchWarp(), p.listNonlinearSvK},
        {"hk is", fabric->GetShear(), p.listNonlinearHK},
    };
    // The curves store ratios, so each point is logged as its length ratio and the base stiffness
    // times its stiffness ratio: 200 with a ratio of 1.5 prints 300.
    for (const auto& entry : stretch) {
        qCInfo(lcGui).noquote() << entry.label << entry.stiffness;
        for (const NonlinearStiffness& point : entry.curve)
            qCInfo(lcGui) << point.fLengthRatio << entry.stiffness * point.fStiffnessRatio;
    }
    qCInfo(lcGui) << "Bending Stiffness Value";
    qCInfo(lcGui).noquote() << "buk is" << fabric->GetBendingWeft();
    qCInfo(lcGui).noquote() << "bvk is" << fabric->GetBendingWarp();
}

} // namespace Quilvane
