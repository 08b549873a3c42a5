// Thick lines in the started program's windows: a rectangle drawn with the
// 2D window's rectangle tool gets an outer seam allowance on every outline
// line and a textured topstitch along its lower edge, is placed on the
// avatar and simulated from the window until it rests. The 2D window shows
// the seam allowance's outline outside the pattern's edge, all round; the
// 3D window shows the topstitch band on the draped cloth, in more than one
// colour of its texture. With QV_SCREENSHOT_DIR=<folder> both views'
// pictures go there.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <memory>
#include <set>
#include <vector>

#include <QAction>
#include <QApplication>
#include <QColor>
#include <QFileInfo>
#include <QImage>
#include <QPainter>
#include <QTemporaryDir>
#include <QWheelEvent>

#include "QtView2D.h"
#include "Quilvanix.h"
#include "Simulation/Base/VectorMath.h"
#include "Source/Ingredient/Library/Library.h"
#include "Source/Ingredient/Material/Texture.h"
#include "Source/Ingredient/Mesh/MatShape.h"
#include "Source/Ingredient/SceneGraph/Arrangement.h"
#include "Source/PatternEditor/Editor/PatternEditor.h"
#include "Source/PatternEditor/Fabric/Material2D.h"
#include "Source/PatternEditor/Line/Line.h"
#include "Source/PatternEditor/Line/ThickParametricLine.h"
#include "Source/PatternEditor/Line/ThickRegion.h"
#include "Source/PatternEditor/Pattern/Pattern.h"
#include "Source/PatternEditor/Stitch/MultiStitchProperty.h"
#include "Source/PatternEditor/Stitch/StitchProperty.h"
#include "Source/PatternEditor/Stitch/TopStitchStyleProperty.h"
#include "Source/PatternEditor/Stitch/TopStitchStylePropertyLibrary.h"
#include "View2DWidget.h"
#include "View3DWidget.h"
#include "support/ArrangementByName.h"
#include "support/DrapeFigures.h"
#include "support/widgets/Screenshot.h"
#include "support/widgets/StartedWindow.h"
#include "support/widgets/View2DMouse.h"
#include "support/widgets/ViewPictures.h"
#include "support/widgets/WindowDrape.h"

using namespace Quilvane;
using QuilvanixTest::Corners;
using QuilvanixTest::Differing;
using QuilvanixTest::Grab2D;
using QuilvanixTest::Grab3D;
using QuilvanixTest::KeepScreenshot;
using QuilvanixTest::Settle;
using QuilvanixTest::StartedWindow;

namespace {

constexpr float kWidth = 450.0f;
constexpr float kHeight = 400.0f;
// Wide enough to lie clear of the pattern's own edge on the screen.
constexpr float kAllowance = 30.0f;

// A stitch image of its own: dark and light stripes across the thread, so
// that a band drawn with it cannot be one flat colour.
QString WriteStripedStitchImage(const QTemporaryDir& folder)
{
    QImage image(64, 64, QImage::Format_RGB32);
    QPainter painter(&image);
    for (int x = 0; x < 64; x += 16) {
        painter.fillRect(x, 0, 8, 64, QColor(200, 30, 30));
        painter.fillRect(x + 8, 0, 8, 64, QColor(250, 230, 40));
    }
    painter.end();
    const QString path = folder.filePath(QStringLiteral("striped_stitch.png"));
    return image.save(path) ? path : QString();
}

bool IsTexturedStitchStyle(const TopStitchStyleProperty* style)
{
    if (style == nullptr || !style->IsTextureStitch() || style->GetMultiStitch() == nullptr)
        return false;
    const MultiStitchProperty& multi = *style->GetMultiStitch();
    for (int i = 0; i < multi.GetStitchCount(); ++i) {
        const StitchProperty* stitch = multi.GetStitch(i);
        const FaceMaterial* material = stitch != nullptr ? stitch->GetCurrentMaterial() : nullptr;
        if (stitch != nullptr && stitch->IsEnabled() && material != nullptr && material->GetBaseTexture() != nullptr)
            return true;
    }
    return false;
}

// The Library's current topstitch style when it draws textured bands; else
// a style of the document with one enabled stitch 25 mm wide that carries
// the striped image, made the current one.
TopStitchStyleProperty* TexturedTopStitchStyle(Library& library, const QString& image)
{
    TopStitchStylePropertyLibrary& listed = library.GetListedTopStitchStyles();
    for (TopStitchStyleProperty* style : listed)
        if (style != nullptr && style->IsDefault() && IsTexturedStitchStyle(style))
            return style;
    auto owned = std::make_unique<TopStitchStyleProperty>(QStringLiteral("Striped topstitch"));
    TopStitchStyleProperty* style = owned.get();
    style->SetTextureStitch(true);
    MultiStitchProperty* multi = style->GetMultiStitch();
    if (multi->GetStitchCount() == 0)
        multi->CreateDefaultStitches(QStringLiteral("None"));
    StitchProperty* stitch = multi->GetStitch(0);
    if (stitch == nullptr)
        return nullptr;
    stitch->SetEnabled(true);
    stitch->SetNumberOfLines(1);
    stitch->SetThickness(25.0f);
    stitch->SetStitchLength(30.0f);
    stitch->SetStitchSpace(8.0f);
    stitch->SetOffset(40.0f);
    stitch->SetTexturePath(image);
    auto texture = std::make_unique<Texture>(image, QFileInfo(image).absolutePath());
    FaceMaterial* material = stitch->GetCurrentMaterial();
    if (texture->GetImage() == nullptr || material == nullptr)
        return nullptr;
    Texture* kept = texture.release();
    library.AppendTexture(kept);
    material->SetBaseColorTexture(kept);
    library.AddReadTopStitchStyle(owned.release());
    return style;
}

// A wheel notch on the 2D window at the pixel: towards the user (negative)
// shows less of the patterns, larger.
void Wheel(View2DWidget& host, QPoint at, int delta)
{
    QWheelEvent event(QPointF(at), QPointF(host.mapToGlobal(at)), QPoint(), QPoint(0, delta), Qt::NoButton,
                      Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(&host, &event);
    Settle(1);
}

// The outline line of the pattern whose two ends lie lowest.
Line* LowerEdge(Pattern& pattern)
{
    Line* lowest = nullptr;
    float lowestY = 1e30f;
    for (Line* line : pattern.GetLineList()) {
        const float y = std::max(line->EvaluateAt(0.0f).y, line->EvaluateAt(1.0f).y);
        if (y < lowestY) {
            lowestY = y;
            lowest = line;
        }
    }
    return lowest;
}

} // namespace

TEST(StartedProgramThickLines, ASeamAllowanceShowsOutsideThePatternIn2DAndATopstitchBandOnTheDrapedClothIn3D)
{
    StartedWindow program;
    ASSERT_TRUE(program.started) << "the default avatar never came";
    Quilvanix* window = program.window;
    View2DWidget* host2D = window->Get2DViewWidget();
    QtView2D* view2D = host2D->GetScene();
    PatternEditor* editor = view2D->GetPatternEditor();
    ASSERT_NE(editor, nullptr);
    Library* library = Library::GetInstance();
    Arrangement* front = QuilvanixTest::FindArrangement(QStringLiteral("Front"));
    Arrangement* back = QuilvanixTest::FindArrangement(QStringLiteral("Back"));
    ASSERT_NE(front, nullptr);
    ASSERT_NE(back, nullptr);

    // 1. A front and a back panel, each dragged corner to corner in the
    // rectangle mode.
    window->Repaint2DWidget();
    Settle(20);
    const QuilvanixTest::ViewMap map(*host2D);
    QuilvanixTest::Mouse mouse(*host2D);
    window->action_CreateRectanglePattern->setChecked(true);
    view2D->OnCreateRectanglePattern();
    const float gap = 150.0f;
    mouse.Drag(map.ToPixel(vec2(-kWidth - gap, kHeight)), map.ToPixel(vec2(-gap, 0.0f)));
    mouse.Drag(map.ToPixel(vec2(gap, kHeight)), map.ToPixel(vec2(gap + kWidth, 0.0f)));
    ASSERT_EQ(editor->GetPatterns().size(), 2u) << "two rectangles drawn";
    auto* pattern = dynamic_cast<Pattern*>(editor->GetPatterns()[0]);
    auto* backPanel = dynamic_cast<Pattern*>(editor->GetPatterns()[1]);
    ASSERT_NE(pattern, nullptr);
    ASSERT_NE(backPanel, nullptr);
    ASSERT_EQ(pattern->GetLineList().size(), 4u);

    // The 2D window closer on the front panel, in the selection mode, so
    // that the band lies well apart from the pattern's edge on the screen.
    window->action_TransformShape->trigger();
    library->ClearSelection();
    Settle(10);
    const QPoint panelCentre = map.ToPixel(vec2(-gap - 0.5f * kWidth, 0.5f * kHeight));
    constexpr int kNotches = 6;
    for (int i = 0; i < kNotches; ++i)
        Wheel(*host2D, panelCentre, -120);
    window->Repaint2DWidget();
    Settle(10);
    const QuilvanixTest::ViewMap near(*host2D);
    const QImage plain2D = Grab2D(*window);

    // 2. An outer seam allowance on every outline line, as the shape keeps
    // it: one line of kind 13 over the whole line with one band on side 1.
    for (Line* line : pattern->GetLineList()) {
        auto* allowance =
            new ThickParametricLine(pattern, line, line, 0.0f, 1.0f, ThickParametricLine::kOuterSeamAllowance);
        allowance->CreateRegionWithSide(new float(0.0f), 1, 0.0f, false);
        pattern->GetOuterSeamAllowanceLines().push_back(allowance);
    }
    pattern->SyncOwningCopies();
    pattern->ReconcileSeamAllowanceCorners();
    // Each joint a plain corner (type 3), stored on both of its lines.
    for (ThickParametricLine* allowance : pattern->GetOuterSeamAllowanceLines()) {
        ASSERT_TRUE(allowance->HasStartNeighbour());
        allowance->SetStartOuterSeamAllowanceType(3);
    }
    for (ThickParametricLine* allowance : pattern->GetOuterSeamAllowanceLines())
        allowance->SetOuterSeamAllowanceWidthInDisplayUnit(kAllowance);
    for (ThickParametricLine* allowance : pattern->GetOuterSeamAllowanceLines()) {
        ASSERT_EQ(allowance->GetRegions().size(), 1u);
        EXPECT_NEAR(allowance->GetOuterSeamAllowanceWidthInDisplayUnit(), kAllowance, 1e-3f);
        EXPECT_FALSE(allowance->GetRegions()[0]->GetEdges().empty()) << "the seam allowance band has no outline";
    }

    // The topstitch along the lower edge, in a textured style.
    QTemporaryDir images;
    ASSERT_TRUE(images.isValid());
    const QString image = WriteStripedStitchImage(images);
    ASSERT_FALSE(image.isEmpty());
    TopStitchStyleProperty* style = TexturedTopStitchStyle(*library, image);
    ASSERT_NE(style, nullptr);
    Line* lower = LowerEdge(*pattern);
    ASSERT_NE(lower, nullptr);
    auto* topstitch = new ThickParametricLine(pattern, lower, lower, 0.0f, 1.0f, ThickParametricLine::kStitch);
    pattern->GetDecorStitches().push_back(topstitch);
    pattern->SyncOwningCopies();
    topstitch->SetTopStitchStyle(style, true);
    topstitch->RebuildStitchRegions(true, true);
    ASSERT_FALSE(topstitch->GetRegions().empty()) << "the topstitch made no band";
    size_t dashes = 0;
    for (const ThickRegion* band : topstitch->GetRegions())
        dashes += band->GetQuads().size();
    EXPECT_GT(dashes, 10u) << "the topstitch band has no dashes along the edge";

    // 2D: the seam allowance's outline lies outside the pattern's edge, on
    // every side, no farther than the allowance.
    const QImage allowance2D = Grab2D(*window);
    EXPECT_TRUE(KeepScreenshot(allowance2D, QStringLiteral("ThickLines2D.png")));
    EXPECT_TRUE(KeepScreenshot(plain2D, QStringLiteral("ThickLines2DPlain.png")));
    {
        const std::vector<vec2> corners = Corners(*pattern);
        ASSERT_EQ(corners.size(), 4u);
        vec2 low = corners[0];
        vec2 high = corners[0];
        for (const vec2& c : corners) {
            low = vec2(std::min(low.x, c.x), std::min(low.y, c.y));
            high = vec2(std::max(high.x, c.x), std::max(high.y, c.y));
        }
        // Clear of the pattern's own edge and its corner points.
        const float margin = 0.4f * kAllowance;
        int ring[4] = {0, 0, 0, 0}; // left, right, below, above
        // Outside both edges of a corner: lower left, lower right, upper
        // left, upper right.
        int corner[4] = {0, 0, 0, 0};
        int beyond = 0;
        const std::vector<QPoint> changed = Differing(plain2D, allowance2D);
        for (const QPoint& pixel : changed) {
            const vec2 at = near.ToModel(QPointF(pixel));
            const float outX = std::max(low.x - at.x, at.x - high.x);
            const float outY = std::max(low.y - at.y, at.y - high.y);
            const float out = std::max(outX, outY);
            if (out < margin)
                continue;
            if (out > kAllowance + margin) {
                ++beyond;
                continue;
            }
            if (outX > margin && outY > margin)
                ++corner[(at.x < low.x ? 0 : 1) + (at.y < low.y ? 0 : 2)];
            if (outX >= outY)
                ++ring[at.x < low.x ? 0 : 1];
            else
                ++ring[at.y < low.y ? 2 : 3];
        }
        std::printf("2D: %zu pixels changed; ring left %d right %d below %d above %d; beyond %d\n", changed.size(),
                    ring[0], ring[1], ring[2], ring[3], beyond);
        std::printf("2D corners: %d %d %d %d\n", corner[0], corner[1], corner[2], corner[3]);
        for (int side = 0; side < 4; ++side) {
            EXPECT_GT(ring[side], 100) << "no seam-allowance outline on side " << side;
            EXPECT_GT(corner[side], 5) << "the outline does not turn corner " << side;
        }
        EXPECT_LT(beyond, 20) << "the seam allowance shows farther out than its width";
    }
    for (int i = 0; i < kNotches; ++i)
        Wheel(*host2D, panelCentre, 120);
    window->Repaint2DWidget();
    Settle(10);

    // 3. The panels on the avatar's front and back, sewn at both sides into
    // a tube with the segment sewing tool, simulated until it rests.
    pattern->AssignArrangement(*front, false, true);
    backPanel->AssignArrangement(*back, false, true);
    Settle(10);
    ASSERT_GT(pattern->GetVertexCount(), 0u);
    ASSERT_GT(backPanel->GetVertexCount(), 0u);
    const std::vector<vec2> cornersA = Corners(*pattern);
    const std::vector<vec2> cornersB = Corners(*backPanel);
    const auto middleOf = [](const Pattern& p, const std::vector<vec2>& c, size_t k) {
        const std::vector<vec3> along = QuilvanixTest::VerticesAlong(p, c[k], c[(k + 1) % 4]);
        return along.empty() ? vec3(1e9f, 1e9f, 1e9f) : along[along.size() / 2];
    };
    const auto upright = [](const std::vector<vec2>& c, size_t k) {
        const vec2 d = c[(k + 1) % 4] - c[k];
        return std::fabs(d.x) < std::fabs(d.y);
    };
    size_t edgeA = 0;
    size_t edgeB = 0;
    float nearest = 1e30f;
    for (size_t i = 0; i < 4; ++i)
        for (size_t j = 0; j < 4; ++j) {
            if (!upright(cornersA, i) || !upright(cornersB, j))
                continue;
            const float apart = Vec3Length(middleOf(*pattern, cornersA, i) - middleOf(*backPanel, cornersB, j));
            if (apart < nearest) {
                nearest = apart;
                edgeA = i;
                edgeB = j;
            }
        }
    ASSERT_LT(nearest, 500.0f) << "the placed panels face each other at a side";
    window->actionSegment_Sewing->setChecked(true);
    view2D->OnSegmentSewing();
    // A seam runs from the end nearer the click: both near the top.
    const auto nearTop = [](const std::vector<vec2>& c, size_t k) {
        const vec2 a = c[k];
        const vec2 b = c[(k + 1) % 4];
        return a.y > b.y ? a + 0.3f * (b - a) : b + 0.3f * (a - b);
    };
    const QuilvanixTest::ViewMap whole(*host2D);
    mouse.Click(whole.ToPixel(nearTop(cornersA, edgeA)));
    mouse.Click(whole.ToPixel(nearTop(cornersB, edgeB)));
    mouse.Click(whole.ToPixel(nearTop(cornersA, (edgeA + 2) % 4)));
    mouse.Click(whole.ToPixel(nearTop(cornersB, (edgeB + 2) % 4)));
    ASSERT_EQ(editor->GetSeamLinePairGroups().size(), 2u) << "both side seams sewn";
    window->action_TransformShape->trigger();
    Settle(10);

    const auto cloth = [pattern, backPanel] { return QuilvanixTest::ClothPositions({pattern, backPanel}); };
    const std::vector<vec3> start = cloth();
    float motion = 0.0f;
    ASSERT_TRUE(QuilvanixTest::SimulateUntilResting(*window->action_SimStop, cloth, 2.0f, 15, 900, &motion));
    Settle(10);
    EXPECT_LE(motion, 2.0f) << "the cloth never came to rest";
    EXPECT_GT(QuilvanixTest::LargestMove(start, cloth()), 10.0f) << "the cloth did not drape";

    // 4. 3D: the band rides on the draped cloth, textured.
    std::vector<MatShape*> bands;
    for (const ThickRegion* band : topstitch->GetRegions())
        if (band->GetMatShape() != nullptr)
            bands.push_back(band->GetMatShape());
    ASSERT_FALSE(bands.empty()) << "the topstitch band has no shape on the cloth";
    const QImage with3D = Grab3D(*window);
    for (MatShape* shape : bands)
        shape->SetVisible(false);
    const QImage without3D = Grab3D(*window);
    for (MatShape* shape : bands)
        shape->SetVisible(true);
    EXPECT_TRUE(KeepScreenshot(with3D, QStringLiteral("ThickLines3D.png")));
    EXPECT_TRUE(KeepScreenshot(without3D, QStringLiteral("ThickLines3DWithoutTopstitch.png")));
    // The band's pixels lie on the torso, above the floor and the feet.
    const std::vector<QPoint> bandPixels = Differing(without3D, with3D);
    std::set<QRgb> colours;
    int lightest = 0;
    int darkest = 255;
    int lowestRow = 0;
    // The stripes are red and yellow, the cloth and an untextured band grey.
    int warm = 0;
    for (const QPoint& pixel : bandPixels) {
        const QColor c = QColor::fromRgb(with3D.pixel(pixel));
        colours.insert(c.rgb());
        if (c.red() - c.blue() > 40)
            ++warm;
        lightest = std::max(lightest, c.lightness());
        darkest = std::min(darkest, c.lightness());
        lowestRow = std::max(lowestRow, pixel.y());
    }
    std::printf("3D: %zu band pixels, %zu colours, %d warm, lightness %d to %d, lowest row %d of %d\n",
                bandPixels.size(), colours.size(), warm, darkest, lightest, lowestRow, with3D.height());
    EXPECT_GT(bandPixels.size(), 100u) << "the topstitch band does not show on the cloth";
    EXPECT_GT(colours.size(), 10u) << "the band is one flat colour";
    EXPECT_GT(lightest - darkest, 40) << "the band shows no stripes of its texture";
    EXPECT_GT(2 * warm, static_cast<int>(bandPixels.size())) << "the band does not show its texture's colours";
    EXPECT_LT(lowestRow, with3D.height() * 3 / 4) << "the band lies down by the floor, not on the draped body";
}
