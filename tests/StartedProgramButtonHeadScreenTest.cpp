// A button on a pattern of the started program: the program's button
// placement stands it on its point of the cloth, and the 2D window draws its
// cross and the circle of its width, of radius planarSize / 2, about the
// point. With QV_SCREENSHOT_DIR=<folder> the window's picture goes there.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string_view>

#include <QImage>

#include "QtView2D.h"
#include "Quilvanix.h"
#include "Simulation/Base/MatrixMath.h"
#include "Simulation/Base/VectorMath.h"
#include "Source/Cloth/Trim/ButtonHead.h"
#include "Source/Ingredient/Material/ColorAndStyle.h"
#include "Source/Ingredient/Services.h"
#include "Source/Ingredient/Trim/ButtonHeadStyle.h"
#include "Source/PatternEditor/Editor/PatternEditor.h"
#include "Source/PatternEditor/Pattern/Pattern.h"
#include "Source/PatternEditor/Pattern/PatternList.h"
#include "View2DWidget.h"
#include "support/BoxButtonStyle.h"
#include "support/PatternPoint.h"
#include "support/widgets/AddedPattern.h"
#include "support/widgets/ScreenSteps.h"
#include "support/widgets/Screenshot.h"
#include "support/widgets/StartedWindow.h"
#include "support/widgets/View2DMouse.h"

using namespace Quilvane;
using QuilvanixTest::GarmentClearedAtEnd;
using QuilvanixTest::PointOn;
using QuilvanixTest::Settle;
using QuilvanixTest::StartedEditor;

namespace {

bool IsMarkColour(QRgb pixel)
{
    return qRed(pixel) > 200 && qGreen(pixel) < 60 && qBlue(pixel) > 200;
}

// Along a ray from the centre: the distance in pixels of the farthest pixel
// in the mark colour within limit; -1 for none.
int FarthestMarkPixel(const QImage& image, const QPoint& centre, float angle, int limit)
{
    int farthest = -1;
    for (int d = 0; d <= limit; ++d) {
        // Lines are a few pixels wide: look one pixel to each side.
        for (int side = -1; side <= 1; ++side) {
            const int x = centre.x() + static_cast<int>(std::lround(d * std::cos(angle) - side * std::sin(angle)));
            const int y = centre.y() + static_cast<int>(std::lround(d * std::sin(angle) + side * std::cos(angle)));
            if (image.rect().contains(x, y) && IsMarkColour(image.pixel(x, y)))
                farthest = d;
        }
    }
    return farthest;
}

} // namespace

TEST(StartedProgramButtonHead, AButtonStandsOnItsPointAndShowsTheCircleOfItsWidth)
{
    StartedEditor program;
    ASSERT_TRUE(program.Ready());
    Quilvanix* window = program.window;
    View2DWidget* host = window->Get2DViewWidget();
    PatternEditor* editor = program.editor;

    Pattern* pattern = QuilvanixTest::AddSquarePattern(*editor);
    const mat3 toLocal = pattern->GetInverseWorldMatrix();
    ParametricPoint point = PointOn(*pattern, vec2(toLocal[0] * 0.0f + toLocal[3] * 200.0f + toLocal[6],
                                                   toLocal[1] * 0.0f + toLocal[4] * 200.0f + toLocal[7]));
    ASSERT_TRUE(point.IsValid());

    // A 120 mm button, so that its circle spans many pixels.
    std::unique_ptr<ButtonHeadStyle> style = QuilvanixTest::MakeBoxButtonStyle(10.0f, 2.0f, 120.0f);
    const GarmentClearedAtEnd cleared{editor};
    // The editor owns the button from here.
    auto* button = new ButtonHead(style.get(), {point}, {0});
    editor->GetPatterns().AddPattern(button, nullptr);
    editor->AddChild(button);

    // The program's placement: the button follows its point of the cloth.
    // The services record lists it among what the start-up installs.
    const auto services = GetServices();
    EXPECT_TRUE(std::any_of(services.begin(), services.end(), [](const ServiceEntry& entry) {
        return std::string_view(entry.name) == "ButtonHead::SetPlacementHook" &&
               entry.installer == ServiceInstaller::StartUp;
    }));
    const vec3 surface = point.GetPosition3D();
    button->ApplyTransform(Mat4Translation(vec3(500.0f, 0.0f, 0.0f)), true);
    mat4 placement = Mat4Identity();
    ParametricPoint none;
    ASSERT_TRUE(button->ComputePlacement(placement, 1, none)) << "the program installed no button placement";
    vec3 normal = point.GetNormal3D();
    Vec3Normalize(normal);
    const vec3 lift = Mat4GetTranslation(placement) - surface;
    EXPECT_NEAR(Vec3Length(lift - normal * Vec3Dot(lift, normal)), 0.0f, 1e-3f);
    EXPECT_NEAR(Vec3Dot(lift, normal), 0.5f * pattern->GetCollisionThickness(), 1e-3f);

    // The marks in a colour of their own.
    ColorAndStyle* colors = ColorAndStyle::GetInstance();
    const vec4 savedCross = colors->ButtonHeadTopmostCrossColor;
    colors->ButtonHeadTopmostCrossColor = vec4(1.0f, 0.0f, 1.0f, 1.0f);
    // The pattern fills the window, so that the circle spans many pixels.
    editor->FitCameraToShapes({pattern});
    window->Repaint2DWidget();
    Settle(20);
    const QImage image = host->grabFramebuffer().convertToFormat(QImage::Format_RGB32);
    EXPECT_TRUE(QuilvanixTest::KeepScreenshot(image, QStringLiteral("button-cross-and-circle.png")));

    const QuilvanixTest::ViewMap map(*host);
    const vec2 centre2D = point.GetPosition2D();
    const QPoint centre = map.ToPixel(centre2D);
    const QPoint rim = map.ToPixel(centre2D + vec2(60.0f, 0.0f));
    const int radius = std::abs(rim.x() - centre.x());
    ASSERT_GT(radius, 20) << "the view shows the button too small to measure";
    // Off the cross's arms, the farthest mark pixel on each ray is the circle.
    for (int i = 0; i < 8; ++i) {
        const float angle = 0.3926991f + static_cast<float>(i) * 0.7853982f;
        const int farthest = FarthestMarkPixel(image, centre, angle, 2 * radius);
        EXPECT_NEAR(farthest, radius, 3) << "ray " << i;
    }

    // Buttons switched off in the 3D view: the button hides and the 2D
    // window shows no marks; on again, the button shows.
    ASSERT_TRUE(window->action_ShowButton->isChecked());
    window->action_ShowButton->trigger();
    Settle(10);
    EXPECT_FALSE(button->IsVisible());
    window->Repaint2DWidget();
    Settle(20);
    const QImage hidden = host->grabFramebuffer().convertToFormat(QImage::Format_RGB32);
    colors->ButtonHeadTopmostCrossColor = savedCross;
    EXPECT_EQ(FarthestMarkPixel(hidden, centre, 0.3926991f, 2 * radius), -1);
    window->action_ShowButton->trigger();
    Settle(10);
    EXPECT_TRUE(button->IsVisible());
}
