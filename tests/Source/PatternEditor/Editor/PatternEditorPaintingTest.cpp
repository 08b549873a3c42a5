// What the 2D window's frame takes from the editor without OpenGL: the
// clear colour of the view's state, and the patterns painted for printing.
#include <memory>

#include <QImage>
#include <QPainter>
#include <gtest/gtest.h>

#include "Source/Ingredient/Library/Library.h"
#include "Source/Ingredient/Material/ColorAndStyle.h"
#include "Source/PatternEditor/Editor/PatternEditor.h"
#include "Source/PatternEditor/LibraryPatternEditor.h"
#include "Source/PatternEditor/Pattern/Pattern.h"
#include "support/Fake2DWindow.h"
#include "support/SewnPatterns.h"
#include "tests/Source/PatternEditor/Garment/GarmentFixtures.h"

using namespace Quilvane;

namespace {

class PatternEditorPaintingTest : public QuilvanixTest::WithFabric {
protected:
    void SetUp() override
    {
        WithFabric::SetUp();
        garment.frame.Set2DWindowHost(&window);
    }
    void TearDown() override
    {
        Library* library = Library::GetInstance();
        library->SetContextMenuSuppressed(false);
        library->SetPlayMode(PlayModeSimulation);
    }

    QuilvanixTest::LibraryPatternEditor garment;
    Fake2DWindow window;
};

bool Same(const vec4& a, const vec4& b)
{
    return a.x == b.x && a.y == b.y && a.z == b.z && a.w == b.w;
}

} // namespace

// The editor colour; white while the view captures; the UV editor's grey
// over both.
TEST_F(PatternEditorPaintingTest, ClearColourFollowsCaptureAndUVEditor)
{
    Library* library = Library::GetInstance();
    EXPECT_TRUE(Same(PatternEditor::GetClearColour2D(), ColorAndStyle::GetInstance()->PatternEditorColor));
    library->SetContextMenuSuppressed(true);
    EXPECT_TRUE(Same(PatternEditor::GetClearColour2D(), vec4(1, 1, 1, 1)));
    library->SetPlayMode(PlayModeUVEditor);
    const float grey = 92.0f / 255.0f;
    EXPECT_TRUE(Same(PatternEditor::GetClearColour2D(), vec4(grey, grey, grey, 1)));
}

// The outline in black with the camera's view over the page; the inside
// stays blank without the texture bit.
TEST_F(PatternEditorPaintingTest, PaintsTheOutlinesInTheCameraView)
{
    std::unique_ptr<Pattern> pattern = std::make_unique<Pattern>(QuilvanixTest::Rect(-100, -50, 100, 50));
    garment.editor.GetPatterns().push_back(pattern.get());
    garment.editor.AddChild(pattern.get());
    garment.editor.SetDisplayFlags(0);
    // The camera looks at (50, 0): the pattern's left edge lands 250 px
    // from the page's left, its top 250 px from the page's top.
    window.GetActive2DCamera()->SetPosition(vec3(50.0f, 0.0f, 1000.0f));

    QImage page(800, 600, QImage::Format_RGB32);
    page.fill(Qt::white);
    {
        QPainter painter(&page);
        garment.editor.PaintPatterns(&painter, 800, 600);
    }
    // Within a pixel of the point, for the rounding of the edge.
    auto dark = [&](int x, int y) {
        for (int d = -1; d <= 1; ++d) {
            if (qGray(page.pixel(x + d, y)) < 128 || qGray(page.pixel(x, y + d)) < 128)
                return true;
        }
        return false;
    };
    EXPECT_TRUE(dark(250, 300));
    EXPECT_TRUE(dark(450, 250));
    EXPECT_TRUE(dark(350, 350));
    EXPECT_FALSE(dark(300, 300));
    EXPECT_FALSE(dark(550, 300)) << "the right edge is at 450";
    pattern.reset();
}
