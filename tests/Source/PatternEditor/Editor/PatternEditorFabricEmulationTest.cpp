// The fabric emulator's stretch and bending computations on the emulator
// fabric: fits that reproduce the measurements in the cloth solver, and
// refusals that leave the fabric as it was.
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <memory>
#include <utility>
#include <vector>

#include "Simulation/PhysicalProperty.h"
#include "Source/PatternEditor/Editor/FabricTestStrip.h"
#include "Source/PatternEditor/Editor/PatternEditor.h"
#include "Source/PatternEditor/Fabric/Fabric.h"
#include "Source/PatternEditor/Fabric/StretchCurve.h"
#include "support/RecordingMainFrame.h"

using namespace Quilvane;

namespace {

constexpr double kForcePerKgf = 1000.0 * 9806.65;

// The emulator's main frame: it hands out one fabric and records the
// progress reports.
class EmulatorFrame : public RecordingMainFrame {
public:
    std::shared_ptr<Fabric> GetEmulatorFabric() override { return fabric; }
    void SetEmulatorProgress(const QString& text, int percent) override { progress.push_back({text, percent}); }

    std::shared_ptr<Fabric> fabric = std::make_shared<Fabric>();
    std::vector<std::pair<QString, int>> progress;
};

struct Emulation {
    Emulation() { editor.SetMainFrame(&frame); }
    EmulatorFrame frame;
    PatternEditor editor;
    Fabric& fabric() { return *frame.fabric; }
};

// Force (kgf) to length (mm) as the wizard's map holds it.
std::map<float, float> Pairs(std::initializer_list<std::pair<float, float>> pairs)
{
    std::map<float, float> map;
    for (const auto& [force, length] : pairs)
        map.emplace(force * 1000.0f, length);
    return map;
}

std::vector<int> Percents(const EmulatorFrame& frame)
{
    std::vector<int> out;
    for (const auto& entry : frame.progress)
        out.push_back(entry.second);
    return out;
}

const std::vector<std::map<float, float>> kStretch = {
    Pairs({{0.010f, 2.0f}, {0.050f, 6.0f}, {0.200f, 12.0f}, {0.600f, 16.0f}}), // weft, stiffening
    Pairs({{0.010f, 1.0f}, {0.100f, 2.0f}, {0.300f, 3.0f}}), // warp
    Pairs({{0.010f, 5.0f}, {0.030f, 15.0f}, {0.050f, 25.0f}, {0.080f, 35.0f}, {0.100f, 40.0f}}), // bias
};

} // namespace

// Each direction's stiffness is the secant of its first pair, force per
// swatch width over strain, with a curve that gives back every measured
// stress as the solver evaluates it. Refined, weft and warp strips of the
// fabric pulled in the cloth solver by the first pair's force stretch by its
// length.
TEST(PatternEditorFabricEmulation, StretchCurvesReproduceTheMeasuredPairs)
{
    Emulation e;
    const float width = e.fabric().GetRawData()->fRectangleSampleSizeHeight;
    StretchCurve weft, warp, bias;
    ASSERT_TRUE(e.editor.ComputeStretchCurves(weft, warp, bias, kStretch, 200.0f));
    EXPECT_NEAR(weft.stiffness, 0.010 * kForcePerKgf / width / (2.0 / 200.0), 1.0);
    EXPECT_FLOAT_EQ(e.fabric().GetStretchWeft(), weft.stiffness);
    EXPECT_FLOAT_EQ(e.fabric().GetStretchWarp(), warp.stiffness);
    EXPECT_FLOAT_EQ(e.fabric().GetShear(), bias.stiffness / 4.0f);
    for (const StretchCurve* curve : {&weft, &warp, &bias}) {
        ASSERT_GE(curve->points.size(), 3u);
        EXPECT_EQ(curve->curve.front().fLengthRatio, 1.0f);
        for (size_t i = 1; i < curve->curve.size(); ++i)
            EXPECT_GE(curve->curve[i].fStiffnessRatio, curve->curve[i - 1].fStiffnessRatio);
        for (const StretchCurve::Point& p : curve->points)
            EXPECT_NEAR(curve->StressAt(p.strain) / p.stress, 1.0, 0.01) << "strain " << p.strain;
    }
    // The stiffening weft carries its stiffness up the curve.
    EXPECT_GT(weft.curve.back().fStiffnessRatio, 3.0f);

    const float unrefined = weft.stiffness;
    ASSERT_TRUE(e.editor.RefineStretchProperty(weft, warp, bias));
    EXPECT_NEAR(weft.stiffness / unrefined, 1.0, 0.2);
    const PhysicalProperty& property = e.fabric().GetPhysicalPropertyRef();
    EXPECT_FLOAT_EQ(property.fSuK, weft.stiffness);
    EXPECT_EQ(property.listNonlinearSuK, weft.curve);
    EXPECT_EQ(property.listNonlinearHK, bias.curve);
    for (int d = 0; d < 2; ++d) {
        const auto& [forceKey, length] = *kStretch[static_cast<size_t>(d)].begin();
        EXPECT_NEAR(FabricTestStrip::SimulateExtension(200.0f, width, property, d, forceKey / 1000.0f), length,
                    FabricTestStrip::ExtensionTolerance(length))
            << "direction " << d;
    }
    EXPECT_FLOAT_EQ(property.fHK, bias.stiffness / 4.0f);
    EXPECT_EQ(Percents(e.frame), (std::vector<int>{10, 20, 40}));
    EXPECT_EQ(e.frame.progress.front().first, QStringLiteral("Calculating the fabric's Stretch properties."));
    weft.Clear();
    EXPECT_TRUE(weft.IsEmpty());
    EXPECT_TRUE(weft.curve.empty());
}

// Fewer than three usable pairs in any direction, a swatch length that is
// no number, or no emulator fabric: nothing is written.
TEST(PatternEditorFabricEmulation, StretchRefusalsLeaveTheFabricUnchanged)
{
    const struct {
        const char* name;
        std::vector<std::map<float, float>> maps;
        float swatch;
    } cases[] = {
        {"two pairs", {kStretch[0], Pairs({{0.01f, 1.0f}, {0.1f, 2.0f}}), kStretch[2]}, 200.0f},
        {"a zero length", {kStretch[0], kStretch[1], Pairs({{0.01f, 1.0f}, {0.02f, 0.0f}, {0.03f, 3.0f}})}, 200.0f},
        {"a shorter length at more force",
         {Pairs({{0.01f, 3.0f}, {0.02f, 2.0f}, {0.03f, 4.0f}}), kStretch[1], kStretch[2]},
         200.0f},
        {"two directions", {kStretch[0], kStretch[1]}, 200.0f},
        {"no swatch length", kStretch, std::nanf("")},
        {"a zero swatch", kStretch, 0.0f},
    };
    for (const auto& c : cases) {
        Emulation e;
        const PatternPhysicalProperty before = e.fabric().GetPhysicalPropertyRef();
        StretchCurve weft, warp, bias;
        EXPECT_FALSE(e.editor.ComputeStretchCurves(weft, warp, bias, c.maps, c.swatch)) << c.name;
        EXPECT_TRUE(e.fabric().GetPhysicalPropertyRef().Equals(before)) << c.name;
        EXPECT_TRUE(weft.IsEmpty() && warp.IsEmpty() && bias.IsEmpty()) << c.name;
        EXPECT_FALSE(e.editor.RefineStretchProperty(weft, warp, bias)) << c.name;
    }
    Emulation none;
    none.frame.fabric.reset();
    StretchCurve weft, warp, bias;
    EXPECT_FALSE(none.editor.ComputeStretchCurves(weft, warp, bias, kStretch, 200.0f));
    EXPECT_FALSE(none.editor.ComputeBendingProperty(200.0f, 80.0f, 80.0f, 40.0f, 40.0f, 0.0f, 0.0f));
}

// The fitted bending stiffness, draped again by the cloth solver on a strip
// of the fabric as the bending test clamps it, brings the tip to the
// measured contact distance within the stated tolerance; a fabric that
// reaches further for the same length is stiffer.
TEST(PatternEditorFabricEmulation, BendingFitDrapesToTheMeasuredContactDistance)
{
    Emulation e;
    e.fabric().SetDensity(2.4f / (220.0f * 90.0f));
    // Weft: B = 80 mm reaching A = 45 mm; warp: B = 70 mm reaching 60 mm.
    ASSERT_TRUE(e.editor.ComputeBendingProperty(200.0f, 80.0f, 70.0f, 45.0f, 60.0f, 90.0f, 30.0f));
    EXPECT_EQ(Percents(e.frame), (std::vector<int>{70, 100}));
    EXPECT_EQ(e.frame.progress.back().first, QStringLiteral("Calculating the fabric's Bending properties."));

    const PhysicalProperty& property = e.fabric().GetPhysicalPropertyRef();
    EXPECT_EQ(property.fBuLR, 0.0f);
    EXPECT_EQ(property.fBvLR, 0.0f);
    EXPECT_EQ(property.fBucklingStiffnessU, 0.0f);
    EXPECT_EQ(property.fBucklingStiffnessV, 0.0f);
    const float width = e.fabric().GetRawData()->fRectangleSampleSizeHeight;
    const float weftReach = FabricTestStrip::SimulateReach(80.0f, width, property, property.fBuK);
    const float warpReach = FabricTestStrip::SimulateReach(70.0f, width, property, property.fBvK);
    EXPECT_NEAR(weftReach, 45.0f, FabricTestStrip::ReachTolerance(45.0f));
    EXPECT_NEAR(warpReach, 60.0f, FabricTestStrip::ReachTolerance(60.0f));
    EXPECT_GT(property.fBvK, property.fBuK);
    // A heavier fabric needs more stiffness for the same bend.
    Emulation heavy;
    heavy.fabric().SetDensity(2.0f * e.fabric().GetPhysicalPropertyRef().fDensity);
    ASSERT_TRUE(heavy.editor.ComputeBendingProperty(200.0f, 80.0f, 70.0f, 45.0f, 60.0f, 0.0f, 0.0f));
    EXPECT_GT(heavy.fabric().GetBendingWeft(), property.fBuK);
}

// A contact distance that is not shorter than the bending length, or a
// value that is no positive number, cannot be bent to: nothing is written.
TEST(PatternEditorFabricEmulation, BendingRefusalsLeaveTheFabricUnchanged)
{
    const struct {
        const char* name;
        float weftLength, warpLength, weftContact, warpContact;
    } cases[] = {
        {"weft reach beyond its length", 80.0f, 80.0f, 85.0f, 40.0f},
        {"warp reach equal to its length", 80.0f, 80.0f, 40.0f, 80.0f},
        {"zero weft length", 0.0f, 80.0f, 40.0f, 40.0f},
        {"infinite warp contact", 80.0f, 80.0f, 40.0f, INFINITY},
        {"negative weft contact", 80.0f, 80.0f, -5.0f, 40.0f},
    };
    for (const auto& c : cases) {
        Emulation e;
        const PatternPhysicalProperty before = e.fabric().GetPhysicalPropertyRef();
        EXPECT_FALSE(e.editor.ComputeBendingProperty(200.0f, c.weftLength, c.warpLength, c.weftContact, c.warpContact,
                                                     0.0f, 0.0f))
            << c.name;
        EXPECT_TRUE(e.fabric().GetPhysicalPropertyRef().Equals(before)) << c.name;
        EXPECT_TRUE(std::none_of(e.frame.progress.begin(), e.frame.progress.end(), [](const auto& entry) {
            return entry.second == 100;
        })) << c.name;
    }
}
