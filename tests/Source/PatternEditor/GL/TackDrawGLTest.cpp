// Tacks in the 2D window on Mesa: the dashed line and two-dot ends, the
// hovered end highlighted, nothing while the view renders into an image;
// the state is put back.
#include <cstdlib>
#include <memory>
#include <vector>

#include <QOpenGLFramebufferObject>
#include <QOpenGLFunctions_2_1>
#include <gtest/gtest.h>

#include "Source/Ingredient/Library/Library.h"
#include "Source/Ingredient/Simulate/Controller.h"
#include "Source/PatternEditor/Sewing/Tack.h"
#include "Source/PatternEditor/Sewing/TackOnAvatar.h"
#include "Source/Renderer/GLFunctions.h"
#include "support/render/GLViewFrameTest.h"
#include "tests/Source/PatternEditor/Pattern/PatternFixtures.h"

using namespace Quilvane;
using QuilvanixTest::MakeRectanglePattern;
using QuilvanixTest::TestPattern;

namespace {

// A 10 × 10 pattern on a 32 × 32 framebuffer that shows about −5 … 15 mm.
class TackDrawGL : public QuilvanixTest::GLViewFrameTest<> {
protected:
    void SetUp() override { SetUpFrame(-5.2, 14.8, -5.2, 14.8, -1.0, 1.0, false); }
    void TearDown() override
    {
        Library::GetInstance()->SetRenderFlag2D(false);
        ReleaseFrame();
    }
    template <class F>
    QImage Draw(F&& draw)
    {
        gl->glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
        gl->glClear(GL_COLOR_BUFFER_BIT);
        draw();
        EXPECT_EQ(gl->glGetError(), static_cast<GLenum>(GL_NO_ERROR));
        EXPECT_FALSE(gl->glIsEnabled(GL_LINE_STIPPLE));
        GLfloat size = 0.0f;
        gl->glGetFloatv(GL_POINT_SIZE, &size);
        EXPECT_FLOAT_EQ(size, 1.0f);
        return frame->toImage();
    }
    // The pixel at the pattern point (mm), 1.6 pixels per mm.
    static QRgb At(const QImage& image, float x, float y)
    {
        return image.pixel(static_cast<int>((x + 5.2f) * 1.6f), 31 - static_cast<int>((y + 5.2f) * 1.6f));
    }
    static bool Near(QRgb a, QRgb b)
    {
        return std::abs(qRed(a) - qRed(b)) <= 2 && std::abs(qGreen(a) - qGreen(b)) <= 2 &&
               std::abs(qBlue(a) - qBlue(b)) <= 2;
    }

    std::unique_ptr<TestPattern> pattern = MakeRectanglePattern(10, 10);
};

const QRgb kPoint = qRgb(104, 79, 255);
const QRgb kSelecting = qRgb(69, 187, 255);
const QRgb kWhite = qRgb(255, 255, 255);

} // namespace

TEST_F(TackDrawGL, HoveredEndsTakeTheHoverColour)
{
    // From (0, 0) to (10, 10).
    Tack tack(ParametricPoint(pattern.get(), 0, vec3(1, 0, 0)), ParametricPoint(pattern.get(), 0, vec3(0, 0, 1)), 0);
    QImage image = Draw([&] { tack.Draw2D(false); });
    // An outer dot of the point colour around a white inner dot.
    EXPECT_TRUE(Near(At(image, 0, 0), kWhite));
    EXPECT_TRUE(Near(At(image, 1.2f, 0), kPoint));
    EXPECT_TRUE(Near(At(image, 10, 10), kWhite));

    // Hovered with only the first end selected: that end in the hover colour,
    // the other end as it was.
    tack.SetMode(0);
    image = Draw([&] { tack.Draw2D(true); });
    EXPECT_TRUE(Near(At(image, 0, 0), kSelecting));
    EXPECT_TRUE(Near(At(image, 1.2f, 0), kSelecting));
    EXPECT_TRUE(Near(At(image, 10, 10), kWhite));
    EXPECT_TRUE(Near(At(image, 11.2f, 10), kPoint));

    // Nothing while the 2D view renders into an image.
    Library::GetInstance()->SetRenderFlag2D(true);
    image = Draw([&] { tack.Draw2D(true); });
    EXPECT_TRUE(Near(At(image, 0, 0), qRgb(0, 0, 0)));
}

TEST_F(TackDrawGL, AvatarTackDrawsItsClothEndsWithACloth)
{
    TackOnAvatar onAvatar(SolidParametricPoint(), ParametricPoint(pattern.get(), 0, vec3(0, 0, 1)), 0.0f);
    QImage image = Draw([&] { onAvatar.Draw2D(true); });
    EXPECT_TRUE(Near(At(image, 10, 10), qRgb(0, 0, 0)));

    Controller cloth;
    Library::GetInstance()->SetClothController(&cloth);
    onAvatar.SetMode(1);
    image = Draw([&] { onAvatar.Draw2D(false); });
    Library::GetInstance()->SetClothController(nullptr);
    EXPECT_TRUE(Near(At(image, 10, 10), qRgb(255, 255, 0)));
    EXPECT_TRUE(Near(At(image, 11.2f, 10), qRgb(0, 32, 96)));
}
