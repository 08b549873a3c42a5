/*
 * Tests what button heads and buttonholes share: the counted style, the angle, the sewing areas on
 * the cloth with their measures, the frame they give, and the saved forms. A sewing area joins a
 * cloth point (pattern, triangle, barycentric weights) to a side, and placement, measures and
 * lookups all start from it. Tests of the shared part alone use a bare subclass; the kind,
 * anchoring and selection tests use real heads and holes. Tests that make patterns create the
 * default fabric first. Read areas know their patterns only as list positions until these are
 * resolved, so loading comes before resolving.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <memory>
#include <vector>

#include "Simulation/Base/KqVariantMap.h"
#include "Simulation/Base/MatrixMath.h"
#include "Simulation/Base/VectorMath.h"
#include "Source/Cloth/Trim/ButtonBase.h"
#include "Source/Cloth/Trim/ButtonHead.h"
#include "Source/Cloth/Trim/ButtonHole.h"
#include "Source/Common/LegacyStream.h"
#include "Source/Ingredient/Element/SelectedElement.h"
#include "Source/Ingredient/Library/Library.h"
#include "Source/Ingredient/Mesh/MatMesh.h"
#include "Source/Ingredient/Trim/ButtonHeadStyle.h"
#include "Source/Ingredient/Trim/ButtonHoleStyle.h"
#include "Source/Ingredient/Trim/ButtonStyleBase.h"
#include "Source/PatternEditor/Fabric/PrintTexture.h"
#include "Source/PatternEditor/Pattern/Pattern.h"
#include "Source/PatternEditor/Pattern/PatternList.h"
#include "support/BoxButtonStyle.h"
#include "support/TestEnvironment.h"
#include "tests/Source/Cloth/Trim/LiftedSquare.h"
#include "tests/Source/PatternEditor/Garment/GarmentFixtures.h"
#include "tests/support/FakePatternEditor.h"

using namespace Quilvane;
using QuilvanixTest::LiftedSquare;

TEST(ButtonBase, ButtonHeadsButtonHolesAndTheirOverlaysAreOneKind)
{
    // New patterns are cut from the current fabric.
    Library::GetInstance()->CreateDefaultFabric();
    ButtonHead head;
    ButtonHole hole;
    // The last argument makes this a buttonhole's overlay. The default-made printOverlay below
    // belongs to a plain print and must not count as a button item.
    PrintOverlayMatMesh holeOverlay(nullptr, nullptr, nullptr, true);
    Pattern pattern;
    PrintTexture print;
    PrintOverlayMatMesh printOverlay;
    PatternMatMesh patternMesh;

    EXPECT_TRUE(IsButtonOrButtonHole(&head));
    EXPECT_TRUE(IsButtonOrButtonHole(&hole));
    EXPECT_TRUE(IsButtonOrButtonHole(&holeOverlay));
    EXPECT_FALSE(IsButtonOrButtonHole(&pattern));
    EXPECT_FALSE(IsButtonOrButtonHole(&print));
    EXPECT_FALSE(IsButtonOrButtonHole(&printOverlay));
    EXPECT_FALSE(IsButtonOrButtonHole(&patternMesh));
    EXPECT_FALSE(IsButtonOrButtonHole(nullptr));

    // Installed, it makes a button head and a buttonhole the same kind.
    SetButtonLikeElementTest(&IsButtonOrButtonHole);
    // The installed test joins only button items into one kind: the print stays a different kind
    // from the head.
    EXPECT_TRUE(head.IsSameKind(&hole));
    EXPECT_TRUE(hole.IsSameKind(&holeOverlay));
    EXPECT_FALSE(head.IsSameKind(&print));
}

// The pattern re-places the button heads of the editor anchored on it (the
// bottom of the style's model on the anchor's cloth point) and rebuilds
// their anchor measures; without an editor neither happens.
TEST(ButtonBase, AnchoredButtonsFollowTheirPattern)
{
    Library::GetInstance()->CreateDefaultFabric();
    auto pattern = LiftedSquare();
    std::unique_ptr<ButtonHeadStyle> style = QuilvanixTest::MakeBoxButtonStyle();
    ButtonHead button;
    button.SetStyle(style.get());
    ButtonSewingArea area;
    // Equal weights give the centroid of triangle 0. Its corners (0, 0), (10, 0) and (10, 10)
    // average to x = 20/3 and y = 10/3, the values expected below.
    area.center = ParametricPoint(pattern.get(), 0, vec3(1.0f / 3.0f, 1.0f / 3.0f, 1.0f / 3.0f));
    area.measure.SetDirectionShown(0, true);
    button.GetSewingAreas().push_back(area);
    QuilvanixTest::FakePatternEditor editor;
    editor.items.GetPatterns().push_back(&button);

    pattern->RefreshAnchoredButtons();
    // No editor can be reached yet, so the button's first vertex still has the height it has in
    // the style's own model.
    EXPECT_FLOAT_EQ(button.GetPositions()[0].z, style->GetPositions()[0].z);

    QuilvanixTest::FakePatternEditorScope scope(editor);
    // Once the fake editor hangs in the document, the same call finds the button through the
    // editor's pattern list.
    scope.AddToDocumentRoot();
    pattern->RefreshAnchoredButtons();
    // The bottom face's centre, on the axis through the anchor.
    const vec3 bottom = (button.GetPositions()[0] + button.GetPositions()[2]) * 0.5f;
    // Vertices 0 and 2 are opposite corners of the bottom face, so their mean is its centre and
    // does not depend on how the button is turned.
    EXPECT_NEAR(bottom.x, 20.0f / 3.0f, 1e-4f);
    EXPECT_NEAR(bottom.y, 10.0f / 3.0f, 1e-4f);

    // Placing the button leaves its measure alone; the segments appear only with UpdateMeasures.
    EXPECT_TRUE(button.GetSewingAreas().front().measure.GetCenterSegments().empty());
    pattern->UpdateMeasures();
    EXPECT_FALSE(button.GetSewingAreas().front().measure.GetCenterSegments().empty());
    // The list holds a plain pointer to the local button, so it is emptied before the locals are
    // destroyed.
    editor.items.GetPatterns().clear();
}

namespace {

// The shared part alone, as a button carries it (no owning element).
class BarePart : public ButtonBase {
public:
    explicit BarePart(bool head = true) : ButtonBase(head) {}
};

// An area at the centroid of the triangle, clear of its edges. Apart from point and side it keeps
// the defaults, so a test sets selection and measures itself.
ButtonSewingArea AreaAt(Pattern& pattern, int triangle, int side)
{
    ButtonSewingArea area;
    area.center = ParametricPoint(&pattern, triangle, vec3(1.0f / 3.0f, 1.0f / 3.0f, 1.0f / 3.0f));
    area.attachedSide = side;
    return area;
}

// A temporary stream holding what write puts into it, rewound.
template <class Write>
FILE* StreamOf(Write&& write)
{
    FILE* file = std::tmpfile();
    write(file);
    // The rewind lets the caller read from the first byte; C also requires such a repositioning
    // between writing and reading on one stream. The caller closes the file.
    std::rewind(file);
    return file;
}

// Writes the byte length and then the bytes, without a terminating zero. An empty name is just the
// length 0.
void PutName(FILE* file, const char* name)
{
    const uint32_t length = static_cast<uint32_t>(std::strlen(name));
    WriteStreamUInt32(file, length);
    std::fwrite(name, 1, length, file);
}

} // namespace

TEST(ButtonBase, TheAngleIsReducedToOneTurn)
{
    // The stored angle lies from 0 to 359. C++ keeps the sign in a remainder, so negative input
    // needs another turn added: -725 leaves -5 and becomes 355, while -360 must give 0 and not
    // 360.
    const struct {
        int in;
        int stored;
    } cases[] = {{0, 0}, {359, 359}, {360, 0}, {725, 5}, {-1, 359}, {-360, 0}, {-361, 359}, {-725, 355}};
    for (const auto& c : cases) {
        BarePart part;
        // The setter returns the reduced angle, not the one passed in.
        EXPECT_FLOAT_EQ(part.SetAngle(c.in), static_cast<float>(c.stored)) << c.in;
        EXPECT_EQ(part.GetAngle(), c.stored) << c.in;
    }
}

// Without sewing areas the item is not placed and the placing operations
// leave everything as it was.
TEST(ButtonBase, AnItemWithoutSewingAreasIsNotPlaced)
{
    ButtonHeadStyle style;
    BarePart part;
    part.AssignStyle(&style);
    EXPECT_FALSE(part.IsAnchoredOnLine());
    EXPECT_EQ(part.GetFirstAnchorLine(), nullptr);
    EXPECT_EQ(part.GetLastAnchorPattern(), nullptr);
    // -1 stands for no area found, as 0 would be a valid index.
    EXPECT_EQ(part.FindSewingArea(nullptr, true), -1);
    EXPECT_EQ(part.GetSewingAreaPattern(0), nullptr);
    part.RebuildTacks();
    EXPECT_TRUE(part.GetTacks().empty());
    // The sevens are markers: if one of the calls wrote to its outputs although there is no area,
    // the values would change.
    vec3 normal(7, 7, 7), axis(7, 7, 7);
    float degrees = 7.0f;
    part.ComputeTiltAtPoint(&style, ParametricPoint(), 0, normal, axis, degrees);
    EXPECT_FLOAT_EQ(degrees, 7.0f);
    vec3 direction(7, 7, 7);
    part.ComputeFrameAtPoint(direction, normal, ParametricPoint());
    EXPECT_FLOAT_EQ(direction.x, 7.0f);
    EXPECT_FLOAT_EQ(normal.x, 7.0f);
    // The distance is close to the largest float, so an item that is not placed loses to anything
    // at a real distance.
    EXPECT_GT(part.GetPickDistance2D(vec2(0, 0), 0), 1e38f);
    part.AssignStyle(nullptr);
    EXPECT_EQ(style.GetReferCount(), 0u);
}

TEST(ButtonBase, UsesOfTheStyleAreCounted)
{
    ButtonHeadStyle first;
    ButtonHeadStyle second;
    {
        // The inner scope ends the part's life before the last check, which shows that its
        // destructor gives up the use of the second style.
        BarePart part;
        part.AssignStyle(&first);
        // Assigning the style it already has must not count a second use; the count stays at 1.
        part.AssignStyle(&first);
        EXPECT_EQ(first.GetReferCount(), 1u);
        part.AssignStyle(&second);
        EXPECT_EQ(first.GetReferCount(), 0u);
        EXPECT_EQ(second.GetReferCount(), 1u);
        EXPECT_EQ(part.GetStyle(), &second);
    }
    EXPECT_EQ(second.GetReferCount(), 0u);
}

// The frame at a point: the button's x axis turns by its angle about the
// surface normal, the other way round on a mirrored pattern; side 1 turns
// both axes over.
TEST(ButtonBase, TheFrameFollowsTheAngleTheMirrorAndTheSide)
{
    Library::GetInstance()->CreateDefaultFabric();
    ButtonHeadStyle style;
    auto pattern = LiftedSquare();
    // At 90 degrees the x axis (1, 0, 0) turns about +z to (0, 1, 0). The mirrored pattern turns
    // it the other way, to (0, -1, 0), and leaves the normal as it is. Side 1 negates both vectors
    // of the first row.
    const struct {
        bool mirrored;
        int side;
        vec3 direction;
        vec3 normal;
    } cases[] = {{false, 0, vec3(0, 1, 0), vec3(0, 0, 1)},
                 {true, 0, vec3(0, -1, 0), vec3(0, 0, 1)},
                 {false, 1, vec3(0, -1, 0), vec3(0, 0, -1)}};
    for (const auto& c : cases) {
        // Negating the first entry flips x alone, which makes the pattern's own matrix a
        // mirroring.
        mat3 own = Mat3Identity();
        if (c.mirrored)
            own[0] = -1.0f;
        pattern->SetLocalMatrix(own);
        BarePart part;
        part.AssignStyle(&style);
        part.GetSewingAreas().push_back(AreaAt(*pattern, 0, c.side));
        part.SetAngle(90);
        vec3 direction, normal;
        part.ComputeFrameAtPoint(direction, normal, part.GetSewingAreas().front().center);
        // The three components are read as a small array starting at x, so one loop compares them
        // all.
        for (int k = 0; k < 3; ++k) {
            EXPECT_NEAR((&direction.x)[k], (&c.direction.x)[k], 1e-5f) << c.mirrored << c.side << k;
            EXPECT_NEAR((&normal.x)[k], (&c.normal.x)[k], 1e-5f) << c.mirrored << c.side << k;
        }
        // The placement rotation takes +Y onto the normal and +X onto the
        // direction.
        const mat3 r = RotationFromFrame(direction, normal);
        // Entries 0 to 2 of the matrix hold the image of the x axis, the direction, and entries 3
        // to 5 that of the y axis, the normal.
        EXPECT_NEAR(r[4], normal.y, 1e-5f);
        EXPECT_NEAR(r[0], direction.x, 1e-5f);
        EXPECT_NEAR(r[1], direction.y, 1e-5f);
        EXPECT_NEAR(r[2], direction.z, 1e-5f);
        EXPECT_NEAR(r[5], normal.z, 1e-5f);
        part.AssignStyle(nullptr);
    }
}

TEST(ButtonBase, ReversingTurnsTheAreasOverToTheOtherSide)
{
    // The areas start on triangles 0, 1, 2 with sides 0, 1, 0. Reversing turns the order round and
    // swaps each side, which gives triangles 2, 1, 0 with sides 1, 0, 1.
    Library::GetInstance()->CreateDefaultFabric();
    auto pattern = LiftedSquare();
    BarePart part;
    for (int i = 0; i < 3; ++i)
        part.GetSewingAreas().push_back(AreaAt(*pattern, i, i == 1 ? 1 : 0));
    part.ReverseSewingAreas();
    const int triangles[] = {2, 1, 0};
    const int sides[] = {1, 0, 1};
    for (size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(part.GetSewingAreas()[i].center.GetTriangleIndex(), triangles[i]);
        EXPECT_EQ(part.GetSewingAreas()[i].attachedSide, sides[i]);
    }
    // All three areas lie on one pattern, so the flag decides which is found: true gives the first
    // index, false the last.
    EXPECT_EQ(part.FindSewingArea(pattern.get(), true), 0);
    EXPECT_EQ(part.FindSewingArea(pattern.get(), false), 2);
}

TEST(ButtonBase, TheSewingAreaCountKeepsTheFirstAreasWithTheirMeasures)
{
    Library::GetInstance()->CreateDefaultFabric();
    auto pattern = LiftedSquare();
    BarePart part;
    // The areas show directions 0, 1, 2, 3 and 0 in turn. Area 1 is therefore known by direction 1
    // after the cut, which shows that its measure stayed with it.
    for (int i = 0; i < 5; ++i) {
        part.GetSewingAreas().push_back(AreaAt(*pattern, i, 0));
        part.GetSewingAreas().back().measure.SetDirectionShown(i % 4, true);
    }
    // Without an editor nothing changes.
    EXPECT_FALSE(part.SetSewingAreaCount(2));
    QuilvanixTest::FakePatternEditor editor;
    QuilvanixTest::FakePatternEditorScope scope(editor);
    scope.AddToDocumentRoot();
    // Asking for the count it already has is no change, and the result says so.
    EXPECT_FALSE(part.SetSewingAreaCount(5));
    EXPECT_EQ(part.GetSewingAreas().size(), 5u);
    EXPECT_TRUE(part.SetSewingAreaCount(2));
    ASSERT_EQ(part.GetSewingAreas().size(), 2u);
    EXPECT_TRUE(part.GetSewingAreas()[1].measure.IsDirectionShown(1));
    EXPECT_EQ(part.GetSewingAreas()[1].center.GetTriangleIndex(), 1);
}

// Beside every area on an old pattern a new one on its new pattern, in front
// of it or behind it: same 2D position and side, no triangle yet, not
// selected, no measure shown.
TEST(ButtonBase, RemappingAddsAnAreaOnTheNewPatternBesideEachOldOne)
{
    Library::GetInstance()->CreateDefaultFabric();
    auto first = LiftedSquare();
    auto second = LiftedSquare();
    auto replacement = LiftedSquare();
    for (const bool before : {true, false}) {
        BarePart part;
        // This area sits on the pattern being replaced and carries side, selection and a shown
        // measure, to tell what the new area takes over from what it must not. The one on second
        // is not remapped.
        part.GetSewingAreas().push_back(AreaAt(*first, 2, 1));
        part.GetSewingAreas().back().selected = true;
        part.GetSewingAreas().back().measure.SetDirectionShown(0, true);
        part.GetSewingAreas().push_back(AreaAt(*second, 3, 0));
        part.RemapSewingAreas({first.get()}, {replacement.get()}, before);
        const std::vector<ButtonSewingArea>& areas = part.GetSewingAreas();
        ASSERT_EQ(areas.size(), 3u) << before;
        // With before the order is new, old, second; without it old, new, second. The area on
        // second therefore stands at index 2 both times.
        const ButtonSewingArea& added = areas[before ? 0 : 1];
        const ButtonSewingArea& old = areas[before ? 1 : 0];
        EXPECT_EQ(old.center.GetPattern(), first.get()) << before;
        EXPECT_EQ(added.center.GetPattern(), replacement.get()) << before;
        // The 2D position carries over, but the triangle index belongs to the old pattern's mesh.
        // It stays -1, for not yet located.
        EXPECT_EQ(added.center.GetTriangleIndex(), -1) << before;
        EXPECT_NEAR(added.center.GetLocalPosition().x, old.center.GetLocalPosition().x, 1e-5f);
        EXPECT_NEAR(added.center.GetLocalPosition().y, old.center.GetLocalPosition().y, 1e-5f);
        EXPECT_EQ(added.attachedSide, 1) << before;
        EXPECT_FALSE(added.selected) << before;
        EXPECT_FALSE(added.measure.IsDirectionShown(0)) << before;
        EXPECT_EQ(areas[2].center.GetPattern(), second.get()) << before;
    }
}

// The record: name, closed, angle and the areas in order with their sides
// and measures; the areas' patterns stay stored positions until resolved.
TEST(ButtonBase, TheRecordRoundTripsAndSkipsWhatIsNotAnArea)
{
    Library::GetInstance()->CreateDefaultFabric();
    auto first = LiftedSquare();
    auto second = LiftedSquare();
    // The record stores an area's pattern by its own index, so the patterns are numbered before
    // saving.
    first->SetSelfIndex(0);
    second->SetSelfIndex(1);
    BarePart part;
    part.SetButtonName(QStringLiteral("Front 1"));
    part.SetClosed(true);
    part.SetAngle(45);
    part.GetSewingAreas().push_back(AreaAt(*first, 2, 0));
    part.GetSewingAreas().push_back(AreaAt(*second, 3, 1));
    part.GetSewingAreas().back().measure.SetDirectionShown(2, true);
    KqVariantMap map;
    part.Save(map);

    // The offset shifts the patterns.
    PatternList patterns;
    auto placeholder = LiftedSquare();
    patterns.push_back(placeholder.get());
    patterns.push_back(first.get());
    patterns.push_back(second.get());

    BarePart read;
    // Loaded with an empty list, the areas keep only their stored positions. The offset 1 turns 0
    // and 1 into 1 and 2, past the placeholder at the front of the list used for resolving.
    read.Load(map, 1000, PatternList(), 1);
    EXPECT_EQ(read.GetButtonName(), QStringLiteral("Front 1"));
    EXPECT_TRUE(read.IsClosed());
    EXPECT_EQ(read.GetAngle(), 45);
    ASSERT_EQ(read.GetSewingAreas().size(), 2u);
    EXPECT_EQ(read.GetSewingAreas()[0].center.GetPattern(), nullptr);
    EXPECT_TRUE(read.ResolveSewingAreaPatterns(patterns));
    EXPECT_EQ(read.GetSewingAreas()[0].center.GetPattern(), first.get());
    EXPECT_EQ(read.GetSewingAreas()[1].center.GetPattern(), second.get());
    EXPECT_EQ(read.GetSewingAreas()[1].center.GetTriangleIndex(), 3);
    EXPECT_EQ(read.GetSewingAreas()[1].attachedSide, 1);
    EXPECT_TRUE(read.GetSewingAreas()[1].measure.IsDirectionShown(2));

    // A position outside the list leaves that area without a pattern.
    BarePart shifted;
    // With offset 2 the stored 0 and 1 become 2 and 3. The list ends at position 2, so the second
    // area finds no pattern, and one such area is enough for the result to be false.
    shifted.Load(map, 1000, PatternList(), 2);
    EXPECT_FALSE(shifted.ResolveSewingAreaPatterns(patterns));
    EXPECT_EQ(shifted.GetSewingAreas()[1].center.GetPattern(), nullptr);

    // A list of values that are not areas gives none.
    KqVariantMap stray = map;
    KqVariantMapRemove(stray, "listButtonSewingArea");
    KqVariantMapInsert(stray, "listButtonSewingArea", KqVariantFromList({KqVariantFromInt(9), KqVariantFromInt(3)}));
    BarePart none;
    // The integers in the list are passed over without failing the load; the closed flag beside
    // them is still read.
    none.Load(stray, 1000, PatternList(), 0);
    EXPECT_TRUE(none.GetSewingAreas().empty());
    EXPECT_TRUE(none.IsClosed());

    // Missing keys keep the fields; an empty list is still written.
    KqVariantMap bare;
    BarePart empty;
    empty.Save(bare);
    EXPECT_TRUE(KqVariantMapContains(bare, "listButtonSewingArea"));
    KqVariantMap noAngle = map;
    KqVariantMapRemove(noAngle, "fAngle");
    BarePart kept;
    kept.Load(noAngle, 1000, PatternList(), 0);
    // The record was saved with 45, but without its key the new part's own 0 stays.
    EXPECT_EQ(kept.GetAngle(), 0);
}

// The older stream: version 244 has no angle; below 1000 each area carries
// skipped bytes and three dropped points.
TEST(ButtonBase, TheLegacyStreamReadsEachVersionsFields)
{
    // The stream layout of a cloth point: pattern position, 2D position, triangle index and three
    // weights that add up to 1.
    const auto point = [](FILE* file, uint32_t pattern) {
        WriteStreamUInt32(file, pattern);
        WriteStreamVec2(file, vec2(1.0f, 2.0f));
        WriteStreamInt32(file, 4);
        WriteStreamVec3(file, vec3(0.5f, 0.25f, 0.25f));
    };
    // The name is local 8-bit text: UTF-8, or Windows-1252 from older writers.
    const struct {
        int version;
        bool angle;
        bool old;
        // In the first name the byte C4 opens a two-byte UTF-8 character, but the r after it
        // cannot continue one. The text is therefore not UTF-8 and is read as Windows-1252, where
        // C4 is Ä. The bytes C3 84 in the last name are the same letter in UTF-8.
        const char* name;
        QString expected;
    } cases[] = {{244, false, true, "\xC4rmel", QString::fromUtf8("\u00C4rmel")},
                 {999, true, true, "Hole", QStringLiteral("Hole")},
                 {1000, true, false, "\xC3\x84rmel", QString::fromUtf8("\u00C4rmel")}};
    for (const auto& c : cases) {
        FILE* file = StreamOf([&](FILE* f) {
            // The fields must be written in the order the reader takes them: name, closed flag, an
            // extra flag below 1000, the angle if the version has one, then the area count and the
            // areas.
            PutName(f, c.name);
            WriteStreamBool(f, true);
            if (c.old)
                WriteStreamBool(f, false);
            if (c.angle)
                WriteStreamFloat(f, 33.0f);
            WriteStreamUInt32(f, 2);
            for (uint32_t i = 0; i < 2; ++i) {
                point(f, i);
                if (c.old)
                    WriteStreamInt32(f, 0);
                // The area's index serves as its side, so area 1 must come back with side 1.
                WriteStreamInt32(f, static_cast<int32_t>(i));
                if (c.old) {
                    // The tail of an area below 1000: a flag and three points to be dropped. They
                    // name pattern 9, so one mistaken for an area's centre would show in the
                    // deferred index.
                    WriteStreamBool(f, false);
                    for (int k = 0; k < 3; ++k)
                        point(f, 9);
                }
            }
            // A known value right after the last area. Had the reader taken a field too many or
            // too few, it would not read back.
            WriteStreamUInt32(f, 0xC0FFEE);
        });
        BarePart part;
        ASSERT_TRUE(part.LoadLegacy(file, c.version, PatternList(), 0)) << c.version;
        EXPECT_EQ(part.GetButtonName(), c.expected) << c.version;
        EXPECT_TRUE(part.IsClosed());
        EXPECT_EQ(part.GetAngle(), c.angle ? 33 : 0) << c.version;
        ASSERT_EQ(part.GetSewingAreas().size(), 2u);
        EXPECT_EQ(part.GetSewingAreas()[1].attachedSide, 1);
        EXPECT_EQ(part.GetSewingAreas()[1].center.GetDeferredPatternIndex(), 1u);
        // The stream stands right behind the areas.
        uint32_t marker = 0;
        EXPECT_TRUE(ReadStreamUInt32(file, marker));
        EXPECT_EQ(marker, 0xC0FFEEu) << c.version;
        std::fclose(file);
    }
    // A count beyond the stream is refused.
    FILE* file = StreamOf([](FILE* f) {
        PutName(f, "");
        WriteStreamBool(f, false);
        WriteStreamFloat(f, 0.0f);
        // The stream promises a million areas and ends here, so the load has to fail on the count.
        WriteStreamUInt32(f, 1000000);
    });
    BarePart part;
    EXPECT_FALSE(part.LoadLegacy(file, 1000, PatternList(), 0));
    std::fclose(file);
}

TEST(ButtonBase, TheStateFilterReadsTheAreasAndTheOwner)
{
    Library::GetInstance()->CreateDefaultFabric();
    auto pattern = LiftedSquare();
    ButtonHeadStyle style;
    ButtonHole hole;
    hole.AssignStyle(&style);
    hole.GetSewingAreas().push_back(AreaAt(*pattern, 0, 0));
    hole.GetSewingAreas().push_back(AreaAt(*pattern, 1, 0));
    const auto kinds = [&] {
        std::vector<bool> out;
        // One flag for each state number from 0 to 10, so a whole row is compared at once and a
        // state that wrongly matches shows up too.
        for (int kind = 0; kind <= 10; ++kind)
            out.push_back(hole.MatchesState(kind));
        return out;
    };
    // With nothing selected only state 0 matches.
    EXPECT_EQ(kinds(), std::vector<bool>({true, false, false, false, false, false, false, false, false, false, false}));
    hole.SelectSewingArea(1);
    // A buttonhole is selected while any area is; area 0 is not.
    EXPECT_EQ(kinds(), std::vector<bool>({true, true, false, false, false, false, false, true, false, true, false}));
    hole.Select();
    // Select takes the whole hole with both areas. States 2, 4 and 8 now match as well, and 9,
    // which matched with just one of the two areas selected, no longer does.
    EXPECT_EQ(kinds(), std::vector<bool>({true, true, true, false, true, false, false, true, true, false, false}));
    std::vector<SelectedElement> records;
    hole.CollectSelectionStates(records);
    ASSERT_EQ(records.size(), 1u);
    // The record has one bit for each sewing area, in their order, and both are set.
    EXPECT_EQ(records[0].GetAnchorBits(), SelectedElement::Bits({true, true}));
    hole.Deselect();
    EXPECT_FALSE(hole.IsSelected());
    // The record was taken before Deselect, so applying it selects area 1 again.
    records.front().ApplyToElement();
    EXPECT_TRUE(hole.GetSewingAreas()[1].selected);
    hole.AssignStyle(nullptr);
}
