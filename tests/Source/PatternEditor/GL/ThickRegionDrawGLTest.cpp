// A stitch band drawn in the pattern window into a framebuffer object: its
// quads show the stitch material's texture, and nothing shows without a
// material or without the drawing flag.
#include <cmath>
#include <memory>

#include <gtest/gtest.h>

#include <QImage>
#include <QOpenGLFramebufferObject>
#include <QOpenGLFunctions_2_1>
#include <QTemporaryDir>

#include "Source/Ingredient/Library/Library.h"
#include "Source/Ingredient/Material/Image.h"
#include "Source/Ingredient/Material/Texture.h"
#include "Source/PatternEditor/Fabric/Material2D.h"
#include "Source/PatternEditor/Line/ThickParametricLine.h"
#include "Source/PatternEditor/Line/ThickRegion.h"
#include "Source/PatternEditor/Pattern/Pattern.h"
#include "Source/PatternEditor/Stitch/StitchProperty.h"
#include "Source/Renderer/ImageGL.h"
#include "Source/Renderer/TextureGL.h"
#include "support/render/GLContextTest.h"
#include "tests/Source/PatternEditor/GL/Draw2DCanvas.h"
#include "tests/Source/PatternEditor/Pattern/PatternTopologyFixtures.h"
#include "tests/support/SquarePattern.h"

using namespace Quilvane;

namespace {

// A band from x 10 to 110 between y 10 and 30 on the 100 mm square, its
// stitch textured red on the left half and green on the right.
class ThickRegionDrawGL : public QuilvanixTest::GLContextTest<> {
protected:
    // Every fatal check inside a called function returns only from that function, so
    // HasFatalFailure has to be asked before anything here relies on the GL context.
    void SetUp() override
    {
        GLContextTest::SetUp();
        if (HasFatalFailure())
            return;
        QuilvanixTest::AddTestFabric();
        ASSERT_TRUE(folder.isValid());
        // The setter is handed a pointer to a member of the fixture. TearDown sets it back to
        // null, so the pointer does not outlive the builder.
        SetImageTextureBuilder(&builder);
        InstallTextureBinder();
        // One pixel for each half of the band. PNG keeps pixels exactly, so pure red and pure
        // green come back when the texture loads the file.
        QImage picture(2, 1, QImage::Format_RGB888);
        picture.setPixel(0, 0, qRgb(255, 0, 0));
        picture.setPixel(1, 0, qRgb(0, 255, 0));
        path = folder.filePath(QStringLiteral("stitch.png"));
        ASSERT_TRUE(picture.save(path));

        square = std::make_unique<Pattern>(QuilvanixTest::kSquare);
        Line* first = square->GetLineList().front();
        line = std::make_unique<ThickParametricLine>(square.get(), first, first, 0.5f, 0.5f, 3);
        region = std::make_unique<ThickRegion>(line.get(), &stitch, false, 0, false, false);
        ThickRegionQuad quad;
        // Corners and texture coordinates run in the same order. The first coordinate goes from 0
        // at x 10 to 1 at x 110, which puts the change from red to green at x 60.
        quad.corners = {vec2(10, 10), vec2(10, 30), vec2(110, 30), vec2(110, 10)};
        quad.texCoords = {vec2(0, 0), vec2(0, 1), vec2(1, 1), vec2(1, 0)};
        region->GetQuads() = {quad};
    }

    // The objects go in the reverse of the order they were made in, because the region was built
    // on a raw pointer to the line and the line on one to the pattern.
    void TearDown() override
    {
        region.reset();
        line.reset();
        square.reset();
        SetImageTextureBuilder(nullptr);
    }

    // Puts the saved picture on the stitch's current material. The checks are fatal, but they end
    // only this helper and not the test that calls it.
    void GiveTexture()
    {
        FaceMaterial* material = stitch.GetCurrentMaterial();
        ASSERT_NE(material, nullptr);
        // White at full opacity leaves the texture's own colours unchanged where the two are
        // multiplied.
        material->SetColorRGBAndOpacity(1.0f, 1.0f, 1.0f, 1.0f);
        auto* texture = new Texture(QStringLiteral("stitch.png"), folder.path());
        ASSERT_NE(texture->GetImage(), nullptr);
        // The quads' coordinates span the image once.
        texture->SetSize(vec2(1.0f, 1.0f));
        Library::GetInstance()->AppendTexture(texture);
        material->AddTexture(texture);
    }

    // Draws the region into a fresh target and returns its pixels. The view box is as large as the
    // target, 128 by 64, so one pattern unit is one pixel and the tests can turn band coordinates
    // straight into pixel positions.
    QImage Draw(bool flag)
    {
        QOpenGLFramebufferObject target(128, 64);
        BeginFrame(target, QuilvanixTest::ViewBox{0.0, 128.0, 0.0, 64.0});
        // A white light along the band's normal.
        gl->glEnable(GL_LIGHT0);
        region->Draw2D(flag);
        gl->glFinish();
        // The pixels are copied out while the framebuffer object still exists, since it is
        // destroyed when this function returns.
        QImage image = target.toImage();
        target.release();
        return image;
    }

    QTemporaryDir folder;
    QString path;
    ImageTextureBuilderGL builder;
    StitchProperty stitch;
    std::unique_ptr<Pattern> square;
    std::unique_ptr<ThickParametricLine> line;
    std::unique_ptr<ThickRegion> region;
};

} // namespace

TEST_F(ThickRegionDrawGL, StitchBandShowsItsTexture)
{
    GiveTexture();
    const QImage image = Draw(true);
    // Image rows run from the top: y 20 is row 43.
    const QColor left = image.pixelColor(20, 43);
    // x 20 is about 0.1 along the band and x 100 about 0.9, one in each half. If the two texels
    // are blended linearly and the texture repeats, the stronger channel is still near 180 and the
    // weaker near 75, which the limits 150 and 100 allow for.
    const QColor right = image.pixelColor(100, 43);
    EXPECT_GT(left.red(), 150);
    EXPECT_LT(left.green(), 100);
    EXPECT_GT(right.green(), 150);
    EXPECT_LT(right.red(), 100);
    // Row 10 is y 53, well over the band's upper edge at 30.
    EXPECT_EQ(image.pixelColor(60, 10).red(), 0) << "nothing above the band";
    EXPECT_EQ(image.pixelColor(60, 10).green(), 0);
    EXPECT_EQ(image.pixelColor(5, 43).red(), 0) << "nothing before it";
}

TEST_F(ThickRegionDrawGL, NothingShowsWithoutTheFlagOrAMaterialTexture)
{
    // The texture is in place for the first draw, so only the flag can keep the band away. The
    // pixel looked at is the one that is red when the flag is set.
    GiveTexture();
    const QImage off = Draw(false);
    EXPECT_EQ(off.pixelColor(20, 43), QColor(0, 0, 0));
    region = std::make_unique<ThickRegion>(line.get(), static_cast<StitchProperty*>(nullptr), false, 0, false, false);
    const QImage none = Draw(true);
    EXPECT_EQ(none.pixelColor(20, 43), QColor(0, 0, 0));
}

// On an instruction line a symbol's edges are strokes of their own, while
// a width band runs one strip through all of its edges.
TEST(ThickRegionOutlineGL, InstructionSymbolsDrawEachEdgeApart)
{
    QuilvanixTest::Draw2DCanvas canvas;
    if (!canvas.IsValid())
        GTEST_SKIP() << "no OpenGL context";
    QuilvanixTest::AddTestFabric();
    Pattern square(QuilvanixTest::kSquare);
    Line* first = square.GetLineList().front();
    ThickParametricLine line(&square, first, first, 0.0f, 1.0f, 14);
    // What each kind should yield from the same four points: the number of line segments, and
    // whether one of them crosses the gap between the two edges.
    struct Case {
        ThickRegionKind kind;
        size_t segments;
        bool joined;
    };
    for (const Case c :
         {Case{ThickRegionKind::InstructionSymbol, 2u, false}, Case{ThickRegionKind::WidthBand, 3u, true}}) {
        ThickRegion region(&line, int64_t(0), c.kind, 0, false);
        int32_t index = 0;
        for (const vec2& p : {vec2(10, 10), vec2(40, 10), vec2(60, 50), vec2(90, 50)}) {
            // The third value is the vertex's place in the list, 0 to 3, and the edges below name
            // their ends by these numbers.
            region.GetVertices().push_back(new ThickRegionVertex{p, 0, index});
            ++index;
        }
        // The edges cover 0 to 1 and 2 to 3 and leave out 1 to 2. Drawn apart they give two
        // segments; a strip through all four points gives three.
        region.GetEdges().push_back(new ThickRegionEdge(0, 1, nullptr));
        region.GetEdges().push_back(new ThickRegionEdge(2, 3, nullptr));
        ASSERT_EQ(line.GetThickLineType(), 14);
        ASSERT_NE(line.GetShape(), nullptr);
        const std::vector<QuilvanixTest::FeedbackItem> items = canvas.Capture([&] { region.Draw2D(true); });
        size_t segments = 0;
        bool joined = false;
        for (const QuilvanixTest::FeedbackItem& item : items) {
            // Feedback marks a segment with the reset token where the line stipple starts anew and
            // with the plain token otherwise. Both have to be counted, or the first segment of
            // each strip would be missed.
            if (item.token != GL_LINE_RESET_TOKEN && item.token != GL_LINE_TOKEN)
                continue;
            ++segments;
            // The piece between the two edges.
            joined = joined ||
                     (std::fabs(item.vertices[0].x - 40.0f) < 0.5f && std::fabs(item.vertices[1].x - 60.0f) < 0.5f);
        }
        // The kind is printed because both cases run through the same checks.
        EXPECT_EQ(segments, c.segments) << static_cast<int>(c.kind);
        EXPECT_EQ(joined, c.joined) << static_cast<int>(c.kind);
    }
}
