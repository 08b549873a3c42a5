// A buttonhole in the started program's 2D window: laid on a pattern of the
// garment as the placing tools lay one (a style's rectangle around the
// picked point, its bind point found on the pattern's mesh), the window
// draws its slit, its short edges and its bind point, and nothing beyond the
// rectangle. With QV_SCREENSHOT_DIR set the pictures before and after are
// kept there (ButtonHole2DPlain.png, ButtonHole2D.png).
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <vector>

#include <QImage>

#include "Quilvanix.h"
#include "Source/Cloth/Trim/ButtonHole.h"
#include "Source/Ingredient/Library/Library.h"
#include "Source/Ingredient/Material/ColorAndStyle.h"
#include "Source/Ingredient/Trim/ButtonHoleStyle.h"
#include "Source/PatternEditor/Editor/PatternEditor.h"
#include "Source/PatternEditor/Line/ParametricPoint.h"
#include "Source/PatternEditor/Pattern/Pattern.h"
#include "View2DWidget.h"
#include "support/PatternPoint.h"
#include "support/widgets/AddedPattern.h"
#include "support/widgets/ScreenSteps.h"
#include "support/widgets/Screenshot.h"
#include "support/widgets/StartedWindow.h"
#include "support/widgets/View2DMouse.h"
#include "support/widgets/ViewPictures.h"

using namespace Quilvane;
using QuilvanixTest::Differing;
using QuilvanixTest::GarmentClearedAtEnd;
using QuilvanixTest::Grab2D;
using QuilvanixTest::KeepScreenshot;
using QuilvanixTest::PointOn;
using QuilvanixTest::Settle;
using QuilvanixTest::StartedEditor;

namespace {

} // namespace

TEST(StartedProgramButtonHole, AHoleLaidOnAPatternShowsItsSlitAndBindPointInThe2DWindow)
{
    StartedEditor program;
    ASSERT_TRUE(program.Ready());
    Quilvanix* window = program.window;
    PatternEditor* editor = program.editor;
    const GarmentClearedAtEnd cleared{editor};
    Library* library = Library::GetInstance();
    // Two layers, one over the other; the later one is drawn on top.
    Pattern* below = QuilvanixTest::AddSquarePattern(*editor);
    Pattern* front = QuilvanixTest::AddSquarePattern(*editor);
    ASSERT_GT(front->GetMesh2DTriangleCount(), 0) << "the added pattern has no mesh";
    Settle(10);
    const QuilvanixTest::ViewMap map(*window->Get2DViewWidget());
    const QImage plain = Grab2D(*window);

    // A style of the document, a rectangle of 160 × 40 mm, as the placing
    // tool makes a hole: around the picked point, with one area per layer.
    auto* style = new ButtonHoleStyle();
    style->SetPrintSize(vec2(160.0f, 40.0f));
    library->AddButtonHoleStyle(style, false, false);
    const vec2 picked(0.0f, 200.0f);
    const std::vector<ParametricPoint> centers = {PointOn(*front, picked), PointOn(*below, picked)};
    ASSERT_TRUE(centers[0].IsValid());
    auto* hole = new ButtonHole(style, centers, {0, 0}, picked);
    hole->SetOwningPattern(front);
    front->listPrintTexture.push_back(hole);
    front->listPrintTextureOwned.SetOwnsItems(true);
    front->listPrintTextureOwned.push_back(hole);
    front->AddChild(hole);
    hole->SetBindPosition(75.0f);
    hole->UpdateBindPoints(false);
    ASSERT_TRUE(hole->IsPlaced());
    const vec2 bind = hole->GetBindPoint().GetPosition2D();
    EXPECT_NEAR(bind.x, 40.0f, 1e-3f);
    EXPECT_NEAR(bind.y, 200.0f, 1e-3f);

    const QImage shown = Grab2D(*window);
    EXPECT_TRUE(KeepScreenshot(plain, QStringLiteral("ButtonHole2DPlain.png")));
    EXPECT_TRUE(KeepScreenshot(shown, QStringLiteral("ButtonHole2D.png")));

    // What changed lies on the slit or a short edge of the rectangle, or on
    // the layer's mark at the picked point; the slit shows along its length
    // and the bind point in its colour.
    const float pixelMm = std::max(1.0f, Vec2Length(map.ToModel(QPointF(1, 0)) - map.ToModel(QPointF(0, 0))));
    const float margin = 3.0f * pixelMm + 2.0f;
    const std::vector<QPoint> changed = Differing(plain, shown);
    int onSlit = 0;
    int beyond = 0;
    for (const QPoint& pixel : changed) {
        const vec2 at = map.ToModel(QPointF(pixel));
        if (at.x < -80.0f - margin || at.x > 80.0f + margin || at.y < 180.0f - margin || at.y > 220.0f + margin)
            ++beyond;
        else if (std::abs(at.y - 200.0f) < margin && std::abs(at.x) < 70.0f)
            ++onSlit;
    }
    const QPoint bindPixel = map.ToPixel(bind);
    const vec4 bindColour = ColorAndStyle::GetInstance()->ButtonHoleLockPositionColor;
    const QColor wanted = QColor::fromRgbF(bindColour.x, bindColour.y, bindColour.z);
    int bindPixels = 0;
    for (int dy = -3; dy <= 3; ++dy) {
        for (int dx = -3; dx <= 3; ++dx) {
            const QPoint p = bindPixel + QPoint(dx, dy);
            if (!shown.rect().contains(p))
                continue;
            const QColor c = QColor::fromRgb(shown.pixel(p));
            if (std::abs(c.red() - wanted.red()) < 40 && std::abs(c.green() - wanted.green()) < 40 &&
                std::abs(c.blue() - wanted.blue()) < 40)
                ++bindPixels;
        }
    }
    std::printf("2D: %zu pixels changed, %d on the slit, %d beyond; %d bind-point pixels; %.2f mm a pixel\n",
                changed.size(), onSlit, beyond, bindPixels, pixelMm);
    EXPECT_GT(onSlit, 20) << "the slit does not show";
    EXPECT_EQ(beyond, 0) << "the window drew beyond the hole";
    EXPECT_GT(bindPixels, 0) << "the bind point does not show";
}
