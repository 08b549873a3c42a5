// The cloth controller draws the garment's tacks and those of valid
// tack-line pairs on Mesa: a two-tone dashed line, the ends when points are
// shown, the selected end in the selected colour; the state is put back.
#include <memory>
#include <vector>

#include <QOpenGLFramebufferObject>
#include <QOpenGLFunctions_2_1>
#include <gtest/gtest.h>

#include "Source/Cloth/ClothController.h"
#include "Source/Cloth/GL/ClothControllerDrawingGL.h"
#include "Source/Ingredient/Library/Library.h"
#include "Source/Ingredient/Simulate/ClothControllerDisplayState.h"
#include "Source/PatternEditor/Pattern/Pattern.h"
#include "Source/PatternEditor/Sewing/Tack.h"
#include "Source/PatternEditor/Sewing/TackLine.h"
#include "Source/PatternEditor/Sewing/TackLinePair.h"
#include "Source/PatternEditor/Sewing/TackLinePoint.h"
#include "Source/Renderer/GLFunctions.h"
#include "tests/Source/Cloth/GL/ClothGridGLFixture.h"

using namespace Quilvane;
using namespace QuilvanixTest;

namespace {

// A 3 × 3 grid of 10 mm cells on a 32 × 32 framebuffer that shows about
// 0 … 20 mm.
class ClothControllerTacksDrawGL : public ClothGridGLTest {
protected:
    void SetUp() override
    {
        PatternMeshTest::SetUp();
        // Shifted by a third of a pixel so that 10 mm falls inside pixel 16.
        SetUpFrame(-0.2, 19.8, -0.2, 19.8);
        if (HasFatalFailure())
            return;
        MakeGridPattern();
        // (2, 10) to (18, 10), and (10, 2) to (10, 18) for the pair's tack.
        Pattern* p = pattern.get();
        tack = std::make_unique<Tack>(ParametricPoint(p, 4, vec3(0.8f, 0.2f, 0)),
                                      ParametricPoint(p, 6, vec3(0.2f, 0.8f, 0)), 0);
        ASSERT_TRUE(tack->GetPairs()[0].mapParamPoint0.IsValid());
        pairTack = new Tack(ParametricPoint(p, 3, vec3(0.8f, 0, 0.2f)), ParametricPoint(p, 7, vec3(0.2f, 0, 0.8f)), 0);
        pair.AddBasting(pairTack);
        ClothItems items;
        items.GetPatterns().push_back(pattern.get());
        items.GetBastings().push_back(tack.get());
        items.GetTackLinePairs().push_back(&pair);
        cloth = std::make_unique<ClothController>(items, std::vector<Mesh*>{}, DeforQuilvaneProperty());
        ClothControllerDisplayState& display = Library::GetInstance()->GetClothDisplayState();
        savedOpacity = display.BastingOpacity;
        display.BastingOpacity = 1.0f;
    }
    void TearDown() override
    {
        ClothControllerDisplayState& display = Library::GetInstance()->GetClothDisplayState();
        display.BastingOpacity = savedOpacity;
        display.ShowBastingPoints = false;
        cloth.reset();
        ReleaseFrame();
    }

    QImage Draw()
    {
        gl->glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
        gl->glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        ClothControllerDrawingGL::DrawTacks(*cloth);
        EXPECT_EQ(gl->glGetError(), static_cast<GLenum>(GL_NO_ERROR));
        EXPECT_FALSE(gl->glIsEnabled(GL_LINE_STIPPLE));
        return frame->toImage();
    }
    // Pixels of the colour (within 2 per channel) in row or column.
    static int Count(const QImage& image, QRgb colour, int row, int column)
    {
        int n = 0;
        for (int k = 0; k < 32; ++k) {
            const QRgb p = row >= 0 ? image.pixel(k, 31 - row) : image.pixel(column, 31 - k);
            n += std::abs(qRed(p) - qRed(colour)) <= 2 && std::abs(qGreen(p) - qGreen(colour)) <= 2 &&
                 std::abs(qBlue(p) - qBlue(colour)) <= 2;
        }
        return n;
    }

    std::unique_ptr<Tack> tack;
    TackLinePair pair;
    Tack* pairTack = nullptr;
    std::unique_ptr<ClothController> cloth;
    float savedOpacity = 0.4f;
};

const QRgb kTackLine = qRgb(104, 79, 255);
const QRgb kStipple = qRgb(255, 255, 255);
const QRgb kSelected = qRgb(255, 255, 0);

} // namespace

TEST_F(ClothControllerTacksDrawGL, DashedTwoToneLinesOnlyForValidPairs)
{
    // The set-up found no placement for the pair: only the garment's tack,
    // along row 16 (10 mm).
    ASSERT_FALSE(pair.IsValid());
    QImage image = Draw();
    EXPECT_GT(Count(image, kTackLine, 16, -1), 3);
    EXPECT_GT(Count(image, kStipple, 16, -1), 3);
    // The horizontal line crosses column 16 once.
    EXPECT_LE(Count(image, kTackLine, -1, 16) + Count(image, kStipple, -1, 16), 1);

    pair.SetValid(true);
    image = Draw();
    EXPECT_GT(Count(image, kTackLine, -1, 16) + Count(image, kStipple, -1, 16), 3);
}

TEST_F(ClothControllerTacksDrawGL, TheSelectedEndAndTheWholeSelectedTack)
{
    ClothControllerDisplayState& display = Library::GetInstance()->GetClothDisplayState();
    display.ShowBastingPoints = true;
    tack->SetMode(0);
    QImage image = Draw();
    // The first end at 2 mm (pixel 3) in the selected colour; the line keeps
    // its own colour.
    EXPECT_GE(Count(image, kSelected, 16, -1), 1);
    EXPECT_LT(Count(image, kSelected, 16, -1), 6);
    EXPECT_GT(Count(image, kTackLine, 16, -1), 3);

    tack->SetMode(2);
    image = Draw();
    EXPECT_EQ(Count(image, kTackLine, 16, -1), 0);
    EXPECT_GT(Count(image, kSelected, 16, -1), 6);
}

// The lines of a pair show once both can be placed; while a point of one
// is dragged only the other shows.
TEST_F(ClothControllerTacksDrawGL, TackLinesOfPlacedPairsAndTheirDraggedLine)
{
    // Line 0 along y = 18 mm (row 29), line 1 along y = 4 mm (row 6).
    struct End {
        int triangle;
        vec3 weights;
    };
    const End ends[2][2] = {{{5, vec3(0.2f, 0.2f, 0.6f)}, {6, vec3(0.2f, 0.0f, 0.8f)}},
                            {{1, vec3(0.6f, 0.2f, 0.2f)}, {2, vec3(0.2f, 0.4f, 0.4f)}}};
    for (int l = 0; l < 2; ++l) {
        for (const End& end : ends[l]) {
            auto* point = new TackLinePoint(pattern.get(), end.triangle, end.weights, TackLinePoint::kStraight);
            pair.GetLine(l).AddDrawPoint(point, true);
            pair.GetLine(l).AddPickPoint(point, false);
        }
        pair.GetLine(l).Renumber();
    }
    EXPECT_NEAR(pair.GetLine(0).GetPickPoints()[0]->GetPosition3D().y, 18.0f, 1e-4f);
    EXPECT_NEAR(pair.GetLine(1).GetPickPoints()[1]->GetPosition3D().x, 18.0f, 1e-4f);
    cloth->UpdateTackLinePairValidity();
    ASSERT_TRUE(pair.IsValid());
    QImage image = Draw();
    EXPECT_GT(Count(image, kTackLine, 29, -1), 20);
    EXPECT_GT(Count(image, kTackLine, 6, -1), 20);

    pair.SetShowBothLines(false);
    pair.GetLine(0).GetPickPoints()[1]->Select();
    image = Draw();
    EXPECT_EQ(Count(image, kTackLine, 29, -1), 0);
    EXPECT_GT(Count(image, kTackLine, 6, -1), 20);

    // A point whose triangle the pattern lacks: the pair is no longer
    // placed, neither drawn nor simulated.
    pair.GetLine(1).GetPickPoints()[0]->Place(pattern.get(), 99, vec3(1, 0, 0));
    cloth->UpdateTackLinePairValidity();
    EXPECT_FALSE(pair.IsValid());
    image = Draw();
    EXPECT_EQ(Count(image, kTackLine, 6, -1), 0);
}
