// The solver parameter block: defaults and presets, copying with the wind
// block, the value-map form and the older text record.
#include <gtest/gtest.h>

#include <string>

#include <QByteArray>

#include "Simulation/Base/KqVariantMap.h"
#include "Simulation/DeforQuilvane.h"
#include "Simulation/DeforQuilvaneProperty.h"
#include "support/WarningCapture.h"
#include "support/layouts/StreamFile.h"

using namespace Quilvane;
using QuilvanixTest::StreamFile;

namespace {

// Every member of the block through its value map, and the wind block's
// fields beside it.
KqVariantMap Values(const DeforQuilvaneProperty& p)
{
    // Save writes the block's own members but not the nested wind block, so comparing two saved
    // maps alone would miss a wind difference.
    KqVariantMap map;
    EXPECT_TRUE(p.Save(map));
    // The dotted keys keep the four wind fields apart from the block's own entries. A wind field
    // added later has to be inserted here too, or the comparisons built on this helper will not
    // notice it.
    KqVariantMapInsert(map, "wind.bActive", KqVariantFromBool(p.wind.bActive));
    KqVariantMapInsert(map, "wind.fWindStrength", KqVariantFromFloat(p.wind.fWindStrength));
    KqVariantMapInsert(map, "wind.fTurbulence", KqVariantFromFloat(p.wind.fTurbulence));
    KqVariantMapInsert(map, "wind.fCurrentWindStrength", KqVariantFromFloat(p.wind.fCurrentWindStrength));
    return map;
}

// Moves the block away from the defaults checked in DefaultsAndPresets: switches are inverted and
// numbers get values such as 6 where the default is 50. A later check can then tell a member that
// was reset from one that was left alone. A new member needs a line here, with a value unlike its
// default.
void ChangeEverything(DeforQuilvaneProperty& p)
{
    p.fTimeStep = 0.01f;
    p.fSeamSpringK = 1.0f;
    p.fAirDamping = 2.0f;
    p.fSurfaceDamping = 3.0f;
    p.fWindVelocity_x = p.fWindVelocity_y = p.fWindVelocity_z = 4.0f;
    p.fGravity_x = p.fGravity_y = p.fGravity_z = 5.0f;
    p.uiCGIterationCount = 6;
    p.uiSelfColIterationCount = 7;
    p.uiFinishingCondition = 8;
    p.fGivenResidual = 9.0f;
    p.bVertexTriangleProximity = p.bEdgeEdgeProximity = p.bPreIntersectionResolution = false;
    p.bPostIntersectionResolution = true;
    p.bVertexTriangleSelfCollision = p.bEdgeEdgeSelfCollision = false;
    p.bSolidTriangleToClothVertexCollisionHandling = false;
    p.bSolidVertexToClothTriangleCollisionHandling = true;
    p.fSelfCollisionStiffness = 10.0f;
    p.bUseLayer = false;
    p.bGroundCollisionHandling = false;
    p.fGroundHeight = 11.0f;
    p.bNonlinearSimulation = true;
    p.wind.bActive = true;
    p.wind.fWindStrength = 12.0f;
    p.wind.fTurbulence = 13.0f;
    p.wind.fCurrentWindStrength = 14.0f;
}

// The older text record: versions 0 and 1 have no solid-vertex switch,
// 0 to 2 no ground tail, 3 a ground tail without the self-collision stiffness.
std::string TextRecord(int version)
{
    // Fourteen numbers, from the time step 0.02 to the residual 0.001, then seven switches. The
    // switches are mixed so that neighbours can be told apart, for example vertex-triangle
    // proximity 1 beside edge-edge proximity 0.
    std::string text = "0.02 300000 1.5 0.25 1 2 3 0 -9000 0 40 2 1 0.001 1 0 1 1 0 1 0";
    // The extra switch goes before bUseLayer, not at the end, so reading a record under the wrong
    // version shifts what follows it. Version 1 has eight switches before its line break, version
    // 2 has nine.
    if (version >= 2)
        text += " 1";
    text += " 0"; // bUseLayer
    if (version == 3)
        text += " 0 -25";
    else if (version >= 4)
        text += " 0 -25 0.004";
    // The word after the line break is a marker: a reader that stops too early or consumes too
    // much will not find it next in the stream.
    return text + "\nnext";
}

} // namespace

TEST(DeforQuilvaneProperty, DefaultsAndPresets)
{
    const DeforQuilvaneProperty p;
    // Exact comparison is intended: the default is the float nearest to 1/30, not a rounded 0.033.
    EXPECT_EQ(p.fTimeStep, 0.033333335f);
    EXPECT_EQ(p.fSeamSpringK, 500000.0f);
    EXPECT_EQ(p.fAirDamping, 1.0f);
    EXPECT_EQ(p.fSurfaceDamping, 0.0f);
    EXPECT_EQ(p.fWindVelocity_x, 500.0f);
    EXPECT_EQ(p.fWindVelocity_z, 300.0f);
    EXPECT_EQ(p.fGravity_y, -9800.0f);
    EXPECT_EQ(p.uiCGIterationCount, 50u);
    EXPECT_EQ(p.uiSelfColIterationCount, 1u);
    EXPECT_EQ(p.uiFinishingCondition, 0u);
    EXPECT_EQ(p.fGivenResidual, 0.0001f);
    EXPECT_TRUE(p.bVertexTriangleProximity && p.bEdgeEdgeProximity && p.bPreIntersectionResolution);
    EXPECT_FALSE(p.bPostIntersectionResolution);
    EXPECT_TRUE(p.bVertexTriangleSelfCollision && p.bEdgeEdgeSelfCollision);
    EXPECT_TRUE(p.bSolidTriangleToClothVertexCollisionHandling);
    EXPECT_FALSE(p.bSolidVertexToClothTriangleCollisionHandling);
    EXPECT_EQ(p.fSelfCollisionStiffness, 0.001f);
    EXPECT_TRUE(p.bUseLayer);
    EXPECT_TRUE(p.bGroundCollisionHandling);
    EXPECT_EQ(p.fGroundHeight, 0.0f);
    EXPECT_FALSE(p.bNonlinearSimulation);

    // SetDefaults leaves the wind block alone.
    DeforQuilvaneProperty changed;
    // Starting from changed values proves that SetDefaults writes the members itself; on a fresh
    // block the check would pass even if it did nothing.
    ChangeEverything(changed);
    changed.SetDefaults();
    EXPECT_EQ(changed.fGroundHeight, 0.0f);
    EXPECT_TRUE(changed.wind.bActive);
    EXPECT_EQ(changed.wind.fWindStrength, 12.0f);

    // The flattening preset, then the pattern relaxation's with its switches.
    DeforQuilvaneProperty relax;
    ChangeEverything(relax);
    // Called without arguments, the preset leaves the proximity and self-collision switches on. It
    // also resets members it has no special value for: the seam stiffness goes from 1 back to
    // 500000.
    relax.SetRelaxationDefaults();
    EXPECT_EQ(relax.fGravity_y, 0.0f);
    EXPECT_EQ(relax.uiFinishingCondition, 1u);
    EXPECT_EQ(relax.fGivenResidual, 0.00001f);
    EXPECT_FALSE(relax.bSolidTriangleToClothVertexCollisionHandling);
    EXPECT_FALSE(relax.bSolidVertexToClothTriangleCollisionHandling);
    EXPECT_FALSE(relax.bGroundCollisionHandling);
    EXPECT_EQ(relax.fSelfCollisionStiffness, 0.000176f);
    EXPECT_EQ(relax.fSeamSpringK, 500000.0f);
    EXPECT_TRUE(relax.bVertexTriangleProximity && relax.bVertexTriangleSelfCollision);
    // The same block is reused for the four combinations, so a call must also undo the switches
    // set by the one before. The first argument drives both proximity switches and the
    // pre-intersection pass, the second both self-collision switches.
    for (bool proximity : {false, true}) {
        for (bool self : {false, true}) {
            relax.SetRelaxationDefaults(proximity, self);
            EXPECT_EQ(relax.bVertexTriangleProximity, proximity);
            EXPECT_EQ(relax.bEdgeEdgeProximity, proximity);
            EXPECT_EQ(relax.bPreIntersectionResolution, proximity);
            EXPECT_EQ(relax.bVertexTriangleSelfCollision, self);
            EXPECT_EQ(relax.bEdgeEdgeSelfCollision, self);
            EXPECT_EQ(relax.fGivenResidual, 0.00001f);
            EXPECT_FALSE(relax.bGroundCollisionHandling);
        }
    }
}

TEST(DeforQuilvaneProperty, CopiesCarryTheWindBlockAndReachTheSolver)
{
    DeforQuilvaneProperty source;
    ChangeEverything(source);
    DeforQuilvaneProperty copied;
    copied.CopyFrom(source);
    // Values adds the wind fields to the saved map, so a copy that drops one of them is caught
    // along with the ordinary members.
    EXPECT_EQ(Values(copied), Values(source));
    const DeforQuilvaneProperty constructed(source);
    EXPECT_EQ(Values(constructed), Values(source));

    DeforQuilvane solver;
    solver.SetParameters(source);
    // The solver is itself a parameter block, so the same helper reads back what SetParameters
    // stored in it.
    EXPECT_EQ(Values(solver), Values(source));
}

TEST(DeforQuilvaneProperty, ValueMapRoundTrip)
{
    const DeforQuilvaneProperty defaults;
    KqVariantMap map;
    ASSERT_TRUE(defaults.Save(map));
    // The 27 entries match the members ChangeEverything sets outside the wind block. Adding a
    // saved member changes this count.
    EXPECT_EQ(map.Size(), 27u);
    EXPECT_TRUE(KqVariantMapContains(map, "fSelfCollisionStiffness"));
    EXPECT_FALSE(KqVariantMapContains(map, "wind"));

    // Load restores every default and leaves the wind block as it was.
    DeforQuilvaneProperty read;
    ChangeEverything(read);
    ASSERT_TRUE(read.Load(map));
    // Saving again into a fresh map compares all the entries at once, instead of listing the
    // members a second time.
    KqVariantMap readMap;
    read.Save(readMap);
    EXPECT_EQ(readMap, map);
    EXPECT_EQ(read.wind.fWindStrength, 12.0f);

    // An empty map changes nothing; a partial one only what it names.
    DeforQuilvaneProperty changed;
    ChangeEverything(changed);
    const KqVariantMap before = Values(changed);
    // Load reports success for an empty map: missing keys are not an error, and the members keep
    // their current values rather than falling back to defaults.
    ASSERT_TRUE(changed.Load(KqVariantMap()));
    EXPECT_EQ(Values(changed), before);
    KqVariantMap partial;
    KqVariantMapInsert(partial, "fGroundHeight", KqVariantFromFloat(-3.0f));
    ASSERT_TRUE(changed.Load(partial));
    EXPECT_EQ(changed.fGroundHeight, -3.0f);
    EXPECT_EQ(changed.fTimeStep, 0.01f);

    // A value of another kind keeps the member and says so.
    KqVariantMap mistyped;
    // The values are picked so that a silent conversion would show: 3.5 would become 3 and 1.0
    // would become true, while the block holds 6 and false.
    KqVariantMapInsert(mistyped, "uiCGIterationCount", KqVariantFromFloat(3.5f));
    KqVariantMapInsert(mistyped, "bUseLayer", KqVariantFromFloat(1.0f));
    // The capture has to exist before Load runs, since the warnings are printed during that call.
    // Load still returns true, so the printed text is the only sign of the mismatch.
    QuilvanixTest::WarningCapture capture;
    ASSERT_TRUE(changed.Load(mistyped));
    const std::string printed = capture.Printed();
    EXPECT_NE(printed.find("Wrong type-conversion : toUInt()"), std::string::npos);
    EXPECT_NE(printed.find("Wrong type-conversion : toBool()"), std::string::npos);
    EXPECT_EQ(changed.uiCGIterationCount, 6u);
    EXPECT_FALSE(changed.bUseLayer);
}

TEST(DeforQuilvaneProperty, TextRecordOfEachVersion)
{
    for (int version = 0; version <= 6; ++version) {
        SCOPED_TRACE(version);
        const std::string text = TextRecord(version);
        StreamFile file(QByteArray::fromStdString(text));
        DeforQuilvaneProperty p;
        // With changed values in place beforehand, the checks below separate members the reader
        // fills in for an older record from those it leaves untouched.
        ChangeEverything(p);
        ASSERT_TRUE(p.ReadText(file.get(), version));
        EXPECT_EQ(p.fTimeStep, 0.02f);
        EXPECT_EQ(p.fSeamSpringK, 300000.0f);
        EXPECT_EQ(p.fWindVelocity_z, 3.0f);
        EXPECT_EQ(p.fGravity_y, -9000.0f);
        EXPECT_EQ(p.uiCGIterationCount, 40u);
        EXPECT_EQ(p.uiFinishingCondition, 1u);
        EXPECT_EQ(p.fGivenResidual, 0.001f);
        EXPECT_TRUE(p.bVertexTriangleProximity);
        EXPECT_FALSE(p.bEdgeEdgeProximity);
        EXPECT_TRUE(p.bPostIntersectionResolution);
        EXPECT_FALSE(p.bSolidTriangleToClothVertexCollisionHandling);
        // For versions 0 and 1 the switch must end up false although it was true before the call,
        // so the reader clears it rather than keeping the old value.
        EXPECT_EQ(p.bSolidVertexToClothTriangleCollisionHandling, version >= 2);
        EXPECT_FALSE(p.bUseLayer);
        // Up to 2 the ground is on at height 0; the stiffness comes from 4.
        EXPECT_EQ(p.bGroundCollisionHandling, version <= 2);
        EXPECT_EQ(p.fGroundHeight, version <= 2 ? 0.0f : -25.0f);
        // Unlike the ground members, the stiffness gets no substitute when the record lacks it: 10
        // is the value set by ChangeEverything.
        EXPECT_EQ(p.fSelfCollisionStiffness, version >= 4 ? 0.004f : 10.0f);
        // Neither the nonlinear switch nor the wind is part of the form.
        EXPECT_TRUE(p.bNonlinearSimulation);
        EXPECT_EQ(p.wind.fWindStrength, 12.0f);
        // The record ends at its line break.
        char next[5] = {};
        // Reading four bytes into five zeroed ones leaves a terminator for the string comparison.
        EXPECT_EQ(std::fread(next, 1, 4, file.get()), 4u);
        EXPECT_STREQ(next, "next");
    }
    // Windows line breaks read the same.
    std::string crlf = TextRecord(4);
    crlf.replace(crlf.find('\n'), 1, "\r\n");
    StreamFile file(QByteArray::fromStdString(crlf));
    DeforQuilvaneProperty p;
    ASSERT_TRUE(p.ReadText(file.get(), 4));
    EXPECT_EQ(p.fSelfCollisionStiffness, 0.004f);
}

TEST(DeforQuilvaneProperty, ShortOrDamagedTextRecordsAreRefusedWhole)
{
    // A version above 6 reads nothing.
    {
        StreamFile file(QByteArray::fromStdString(TextRecord(6)));
        DeforQuilvaneProperty p;
        EXPECT_FALSE(p.ReadText(file.get(), 7));
        // The version is rejected before the stream is touched, so the position stays at the start
        // even though the text itself is a complete record.
        EXPECT_EQ(file.Position(), 0);
    }
    struct Case {
        const char* what;
        int version;
        std::string text;
    };
    // The first four records end too early for their version: version 1 needs eight switches and
    // gets seven. The last three keep the full length and spoil one number, replacing four
    // characters with four so that the rest of the record stays in place.
    std::vector<Case> cases = {
        {"no switches", 6, "0.02 300000 1.5 0.25 1 2 3 0 -9000 0 40 2 1 0.001"},
        {"one switch short", 1, "0.02 300000 1.5 0.25 1 2 3 0 -9000 0 40 2 1 0.001 1 0 1 1 0 1 0\n"},
        {"no ground tail", 4, "0.02 300000 1.5 0.25 1 2 3 0 -9000 0 40 2 1 0.001 1 0 1 1 0 1 0 1 0\n"},
        {"no stiffness", 5, "0.02 300000 1.5 0.25 1 2 3 0 -9000 0 40 2 1 0.001 1 0 1 1 0 1 0 1 0 0 -25\n"},
        {"negative count", 6, TextRecord(6).replace(TextRecord(6).find(" 40 "), 4, " -4 ")},
        {"a word for a number", 6, TextRecord(6).replace(0, 4, "fast")},
        {"not finite", 6, TextRecord(6).replace(0, 4, "nan ")},
    };
    // Every cut before the last number fails as well.
    const std::string whole = TextRecord(6);
    // The last space stands before 0.004, and cuts stop short of it because a cut inside that
    // number, such as 0.0, would still read as a valid value. Here the space is at index 73, so
    // the sizes run 0, 3, up to 72, starting with an empty text.
    for (size_t size = 0; size < whole.rfind(' '); size += 3)
        cases.push_back({"cut", 6, whole.substr(0, size)});
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.what) + ": " + c.text);
        StreamFile file(QByteArray::fromStdString(c.text));
        DeforQuilvaneProperty p;
        ChangeEverything(p);
        // The snapshot includes the wind fields. A reader that stored numbers as it went would
        // fail here, because many cases hold valid numbers ahead of the fault; values must reach
        // the block only once the whole record has been accepted.
        const KqVariantMap before = Values(p);
        EXPECT_FALSE(p.ReadText(file.get(), c.version));
        EXPECT_EQ(Values(p), before);
    }
}
