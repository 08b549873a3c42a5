// A seam's stitch pair drawn in the 2D window: every stitch as a thick line
// in the colours of its type, a highlighted one in the pair's colour.
#include <gtest/gtest.h>

#include <QImage>
#include <QOpenGLFramebufferObject>
#include <QOpenGLFunctions_2_1>

#include "Source/Ingredient/Library/Library.h"
#include "Source/Ingredient/Material/ColorAndStyle.h"
#include "Source/PatternEditor/Fabric/Fabric.h"
#include "Source/PatternEditor/Sewing/SeamLineStitch.h"
#include "support/render/GLContextTest.h"
#include "tests/Source/PatternEditor/SeamStitchFixtures.h"

using namespace Quilvane;
using QuilvanixTest::SewnEdges;

namespace {

class SeamLineStitchDrawGL : public QuilvanixTest::GLContextTest<> {
protected:
    void SetUp() override
    {
        GLContextTest::SetUp();
        if (HasFatalFailure())
            return;
        Library::GetInstance()->AddFabric(std::make_shared<Fabric>(), false, false);
    }

    // The list drawn into a 32 × 32 black target over x in [-10, 110] and
    // y in [-15, 15] without blending; the colour at the middle of the
    // seam, y = 0.
    QColor DrawnAtSeam(const SeamLineStitchPairList& list)
    {
        QOpenGLFramebufferObject target(32, 32);
        BeginFrame(target, QuilvanixTest::ViewBox{-10.0, 110.0, -15.0, 15.0});
        // The target keeps alpha 1, so that the image shows the colours
        // drawn without the path's alpha.
        gl->glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_FALSE);
        list.Draw(true, true);
        gl->glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
        gl->glFinish();
        EXPECT_EQ(gl->glGetError(), static_cast<GLenum>(GL_NO_ERROR));
        const QImage image = target.toImage();
        target.release();
        return image.pixelColor(16, 16);
    }
};

QColor Rgb255(const vec4& c)
{
    return QColor::fromRgbF(c.x, c.y, c.z);
}

} // namespace

TEST_F(SeamLineStitchDrawGL, StitchesShowInTheirTypesColoursAndHighlightedInThePairs)
{
    SewnEdges seam({0, 100}, 1, {0, 100}, 1);
    SeamLineStitchPair pair;
    pair.SetStitchType(SeamLineStitchPair::kTopstitch);
    pair.AttachWhole(seam.group.get());
    pair.SetColor(vec3(0.0f, 1.0f, 0.0f));
    for (int side : {0, 1})
        pair.GetStitches(side)[0]->SetColor(vec3(0.0f, 0.0f, 1.0f));
    SeamLineStitchPairList list(false);
    list.push_back(&pair);

    // A topstitch of a seam in the normal seam-line topstitch colour.
    EXPECT_EQ(DrawnAtSeam(list), Rgb255(ColorAndStyle::GetInstance()->Seamline_Topstitch_Normal_Line_Color));

    // Highlighted: the pair's colour, the stitches keeping their own.
    list.SetHighlight(0);
    EXPECT_EQ(DrawnAtSeam(list), QColor(0, 255, 0));
    EXPECT_EQ(pair.GetStitches(0)[0]->GetColor().z, 1.0f);
    EXPECT_EQ(pair.GetStitches(0)[0]->GetColor().y, 0.0f);
    list.ClearHighlight();

    // A selected pair draws its stitches in the highlight set; a stitch
    // that is not listed draws nothing.
    pair.Select();
    EXPECT_EQ(DrawnAtSeam(list), Rgb255(ColorAndStyle::GetInstance()->SeamLine_Topstitch_Select_Line_Color));
    for (int side : {0, 1})
        pair.GetStitches(side)[0]->SetListed(false);
    EXPECT_EQ(DrawnAtSeam(list), QColor(0, 0, 0));
    pair.DeleteStitches();
}
