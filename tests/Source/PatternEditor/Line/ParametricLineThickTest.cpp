/*
 * Checks the thick form of a parametric line. The first test converts a plain line and compares
 * what is taken over, what is normalised on the way and what starts from defaults. The second goes
 * through the thick line types, each of which sets the name and the element type code together.
 */
#include <memory>

#include <gtest/gtest.h>

#include "Source/Ingredient/Library/Library.h"
#include "Source/PatternEditor/Fabric/Fabric.h"
#include "Source/PatternEditor/Line/Line.h"
#include "Source/PatternEditor/Line/ParametricLine.h"
#include "Source/PatternEditor/Line/ThickParametricLine.h"
#include "Source/PatternEditor/Pattern/Pattern.h"
#include "tests/Source/PatternEditor/Garment/GarmentFixtures.h"

using namespace Quilvane;
using QuilvanixTest::Rect;

namespace {

class ParametricLineThickTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        Library::GetInstance()->AddFabric(std::make_shared<Fabric>(), false, false);
        pattern = std::make_unique<Pattern>(Rect(0, 0, 100, 100));
    }
    Line* LineAt(size_t i) const { return pattern->GetLineList()[i]; }

    std::unique_ptr<Pattern> pattern;
};

} // namespace

TEST_F(ParametricLineThickTest, CopiesTheSpanNormalisedButNotTheColour)
{
    ParametricLine plain;
    plain.Initialize(pattern.get(), LineAt(0), LineAt(2), 0.3f, 0.5f, false);
    plain.SetColor(vec3(1, 0, 0));
    // A start that a reader left just short of the line's end.
    plain.SetStartRatio(0.9995f);
    // Initialize set the direction to false, so the true seen on the thick line comes from here.
    plain.SetDirectionLinked(&plain, true, false);

    // The caller owns the returned line.
    std::unique_ptr<ThickParametricLine> thick(plain.ToThickParametricLine());
    ASSERT_NE(thick, nullptr);
    EXPECT_EQ(thick->GetShape(), pattern.get());
    // Snapped to the end, then carried to the start of the next line.
    EXPECT_EQ(thick->GetStartLine(), LineAt(1));
    EXPECT_EQ(thick->GetStartRatio(), 0.0f);
    EXPECT_EQ(thick->GetEndLine(), LineAt(2));
    EXPECT_EQ(thick->GetEndRatio(), 0.5f);
    EXPECT_TRUE(thick->GetDirection());
    // The plain line is red, so 0 here shows that the colour was left behind.
    EXPECT_EQ(thick->GetColor().x, 0.0f);
    EXPECT_EQ(thick->GetThickLineType(), 0);
    EXPECT_EQ(thick->GetType(), 29);
    EXPECT_EQ(thick->GetName(), QStringLiteral("ParamLine_%1").arg(thick->GetID()));
    // The source is left as it was.
    EXPECT_EQ(plain.GetStartLine(), LineAt(0));
}

TEST_F(ParametricLineThickTest, TypeGivesNameAndElementTypeCode)
{
    ThickParametricLine line;
    const QString id = QString::number(line.GetID());
    struct Case {
        int type;
        const char* name;
        int code;
    };
    // Type 13 must stay last: the second loop expects the name and the code 73 that it leaves
    // behind.
    for (const Case& c : {Case{3, "Stitch_", 29}, Case{1, "Hem_", 30}, Case{4, "Seam Allowance", 31},
                          Case{7, "Outerline Puckering_", 59}, Case{9, "Seamline Topstitch Puckering_", 60},
                          Case{13, "Outer Seam Allowance_", 73}}) {
        line.SetThickLineType(c.type);
        EXPECT_EQ(line.GetName(), QString::fromLatin1(c.name) + id) << c.type;
        EXPECT_EQ(line.GetType(), c.code) << c.type;
    }
    // Types 2, 11 and 12 keep the name and the code they had.
    for (int type : {2, 11, 12}) {
        line.SetThickLineType(type);
        EXPECT_EQ(line.GetName(), QStringLiteral("Outer Seam Allowance_") + id) << type;
        EXPECT_EQ(line.GetType(), 73) << type;
    }
}
