// The shape record: what is written, what the reader makes of it, defaults
// for absent keys, and damaged records that must leave the shape as it was.
#include <algorithm>
#include <cmath>
#include <functional>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "Simulation/Base/KqVariantMap.h"
#include "Source/Ingredient/KqColor.h"
#include "Source/PatternEditor/Fabric/Fabric.h"
#include "Source/PatternEditor/Line/Line.h"
#include "Source/PatternEditor/Line/ParametricChalkPoint.h"
#include "Source/PatternEditor/Line/ThickParametricLine.h"
#include "Source/PatternEditor/Shape/Shape2D.h"
#include "tests/Source/PatternEditor/Line/LineFixtures.h"
#include "tests/Source/PatternEditor/Shape/Shape2DFixtures.h"

using namespace Quilvane;
using namespace QuilvanixTest;

namespace {

// Shared by all loads here, so differences between the tests come from the records and not from
// the version.
constexpr int kVersion = 300;

// A hole with a Bezier side, a decorative stitch and a seam allowance, a
// fold, a partial fabric and a placed matrix.
std::unique_ptr<Shape2D> MakeRichShape(Shape2D* owner)
{
    const std::vector<vec2> positions{vec2(0, 0), vec2(10, 20), vec2(40, 20), vec2(50, 0), vec2(50, -30), vec2(0, -30)};
    // The two 3s turn positions 1 and 2 into control points of the first side. Six positions
    // therefore give four corners and four lines, and point 1 is (50, 0).
    auto shape = std::make_unique<Shape2D>(positions, std::vector<int>{0, 3, 3, 0, 0, 0}, owner, true, true, false);
    // A quarter turn with a shift of (5, 6). Its determinant is 0 · 0 − 1 · (−1) = 1, so it can be
    // inverted, unlike the singular matrix among the damaged records.
    shape->SetLocalMatrix(Matrix(0, 1, -1, 0, 5, 6));
    shape->GetPointList()[1]->SetSizePositions({vec2(50, 0), vec2(52, 1)});
    LineList& lines = shape->GetLineList();
    shape->GetDecorStitches().push_back(new ThickParametricLine(shape.get(), lines[0], lines[1], 0.25f, 0.5f, 3));
    auto* allowance = new ThickParametricLine(shape.get(), lines[2], lines[2], 0.0f, 1.0f, 13);
    allowance->SetStartOuterSeamAllowanceTypeRaw(2);
    shape->GetOuterSeamAllowanceLines().push_back(allowance);
    // The stitch and the allowance were pushed into the working lists as raw pointers. The sync
    // comes after both pushes so that the owning copies take them in.
    shape->SyncOwningCopies();
    shape->GetBendingWingIndices() = {3, 7};
    shape->SetRenderFolded(false);
    shape->SetStyleLineShown(false);
    shape->SetSketchThickness(2.5f);
    KqColor stroke(0.1f, 0.2f, 0.3f, 0.4f);
    stroke.SetName(QStringLiteral("Slate"));
    shape->SetSketchColor(stroke);
    shape->SetSketchLineType(2);
    shape->SetStrokeShape(true);
    auto fabric = std::make_shared<Fabric>();
    fabric->SetFabricName("Lining");
    // The added flag and the percentage below are written to a record only when the shape has a
    // partial fabric, so the fabric is needed for the round trip to cover them.
    shape->SetPartialFabric(fabric);
    shape->SetPartialFabricAdded(false);
    shape->SetShaveOffPercent(35);
    shape->GetMeasure().SetDirectionShown(5, true);
    return shape;
}

// The outline as positions, for comparisons.
std::vector<vec2> Outline(const Shape2D& shape)
{
    // Holds copies of the positions, so an outline taken before a load stays valid whatever the
    // load does to the points.
    std::vector<vec2> out;
    for (const Point* point : shape.GetPointList())
        out.push_back(point->GetPosition2D());
    return out;
}

// Compares positions exactly, then line types, control point counts and ends. The size assertions
// guard the indexing below them; when one fails it leaves only this helper, and the calling test
// goes on.
void ExpectSameOutline(const Shape2D& a, const Shape2D& b)
{
    const std::vector<vec2> pa = Outline(a);
    const std::vector<vec2> pb = Outline(b);
    ASSERT_EQ(pa.size(), pb.size());
    for (size_t i = 0; i < pa.size(); ++i)
        EXPECT_VEC2_NEAR(pb[i], pa[i].x, pa[i].y, 0);
    ASSERT_EQ(a.GetLineList().size(), b.GetLineList().size());
    for (size_t i = 0; i < a.GetLineList().size(); ++i) {
        const Line* la = a.GetLineList()[i];
        const Line* lb = b.GetLineList()[i];
        EXPECT_EQ(la->GetType(), lb->GetType());
        EXPECT_EQ(la->GetControlPoints().size(), lb->GetControlPoints().size());
        // The two shapes have separate point objects, so line ends are compared by their index in
        // each shape's own point list rather than by pointer.
        EXPECT_EQ(b.GetPointList().IndexOf(lb->GetStartPoint()), a.GetPointList().IndexOf(la->GetStartPoint()));
        EXPECT_EQ(b.GetPointList().IndexOf(lb->GetEndPoint()), a.GetPointList().IndexOf(la->GetEndPoint()));
    }
}

void Replace(KqVariantMap& map, const std::string& key, const KqVariant& value)
{
    // Removing first means the result does not depend on what an insert does with a key that is
    // already present.
    KqVariantMapRemove(map, key);
    KqVariantMapInsert(map, key, value);
}

// Rewrites element `index` of a list of maps under `listKey`.
void EditListEntry(KqVariantMap& map, const std::string& listKey, size_t index,
                   const std::function<void(KqVariantMap&)>& edit)
{
    // The list and the entry are read out as separate values, so the edit reaches the map only
    // through the conversion back and the final Replace.
    KqVariantArray entries;
    ASSERT_TRUE(KqVariantMapGetList(map, listKey, entries));
    // Guards entries[index]. A failed assertion leaves just this function, with the map still
    // unedited.
    ASSERT_LT(index, entries.size());
    KqVariantMap entry;
    ASSERT_TRUE(entries[index].toMap(entry));
    edit(entry);
    entries[index] = KqVariantFromMap(entry);
    Replace(map, listKey, KqVariantFromList(entries));
}

} // namespace

TEST(Shape2DRecord, RoundTripOfAHoleWithItsLinesAndSettings)
{
    FakePattern pattern;
    const auto shape = MakeRichShape(&pattern);
    KqVariantMap record;
    shape->SaveShape2DRecord(record);

    // Starts at 99 so that the expected 0 can only have come from the record.
    unsigned int count = 99;
    EXPECT_TRUE(KqVariantMapGetUInt(record, "uiCount", count));
    EXPECT_EQ(count, 0u);
    EXPECT_FALSE(KqVariantMapContains(record, "uiCommentIndex"));
    // The colour is not written under this older key, though the reader still accepts it, as the
    // test of older forms shows.
    EXPECT_FALSE(KqVariantMapContains(record, "v4SketchColor"));

    Shape2D read;
    // The last argument is added to each bending index that is read; with 0 the indices 3 and 7
    // come back unchanged.
    ASSERT_TRUE(read.LoadShape2DRecord(record, kVersion, &pattern, QString(), 0));
    EXPECT_EQ(read.GetOwnerPattern(), &pattern);
    ExpectSameOutline(*shape, read);
    EXPECT_TRUE(read.IsHole());
    EXPECT_FALSE(read.IsRenderFolded());
    EXPECT_FALSE(read.IsStyleLineShown());
    EXPECT_EQ(read.GetBendingWingIndices(), (std::vector<uint32_t>{3, 7}));
    for (int i = 0; i < 9; ++i)
        EXPECT_FLOAT_EQ(read.GetLocalMatrix()[i], shape->GetLocalMatrix()[i]) << i;
    EXPECT_EQ(read.GetPointList()[1]->GetSizePositions().size(), 2u);
    EXPECT_FLOAT_EQ(read.GetSketchThickness(), 2.5f);
    EXPECT_FLOAT_EQ(read.GetSketchColor().GetAlpha(), 0.4f);
    EXPECT_EQ(read.GetSketchColor().GetName(), QStringLiteral("Slate"));
    EXPECT_EQ(read.GetSketchLineType(), 2);
    EXPECT_TRUE(read.IsStrokeShape());
    ASSERT_NE(read.GetPartialFabricRef(), nullptr);
    // The fabric is rebuilt from the record: the same name, but an object of its own, not shared
    // with the source shape.
    EXPECT_NE(read.GetPartialFabricRef(), shape->GetPartialFabricRef());
    EXPECT_EQ(read.GetPartialFabricRef()->GetFabricName(), "Lining");
    EXPECT_FALSE(read.IsPartialFabricAdded());
    EXPECT_EQ(read.GetShaveOffPercent(), 35);
    EXPECT_TRUE(read.GetMeasure().IsDirectionShown(5));
    EXPECT_FLOAT_EQ(read.GetLineColor().z, GetShapeLineColor(ShapeLineColorKind::Hole).z);

    ASSERT_EQ(read.GetDecorStitches().size(), 1u);
    const ThickParametricLine* stitch = read.GetDecorStitches()[0];
    // The span was saved as line indices and must resolve to lines of the shape just read, not to
    // those of the source.
    EXPECT_EQ(stitch->GetStartLine(), read.GetLineList()[0]);
    EXPECT_EQ(stitch->GetEndLine(), read.GetLineList()[1]);
    EXPECT_FLOAT_EQ(stitch->GetStartRatio(), 0.25f);
    ASSERT_EQ(read.GetOuterSeamAllowanceLines().size(), 1u);
    EXPECT_EQ(read.GetOuterSeamAllowanceLines()[0]->GetStartOuterSeamAllowanceType(), 2);

    // The stores hold exactly the working lists' items and own them.
    EXPECT_TRUE(std::equal(read.GetPointList().begin(), read.GetPointList().end(), read.GetPointStore().begin(),
                           read.GetPointStore().end()));
    EXPECT_TRUE(std::equal(read.GetLineList().begin(), read.GetLineList().end(), read.GetLineStore().begin(),
                           read.GetLineStore().end()));
    EXPECT_TRUE(read.GetPointStore().OwnsItems());
    // The stores own the items and the working lists only refer to them, so each item has a single
    // owner.
    EXPECT_FALSE(read.GetPointList().OwnsItems());
    EXPECT_FALSE(read.GetLineList().OwnsItems());
    EXPECT_EQ(read.GetLineList().GetPointList(), &read.GetPointList());
    // Derived data is rebuilt.
    EXPECT_FALSE(read.GetLineList()[0]->GetCurvePoints().empty());
    EXPECT_TRUE(read.GetBounds().IsValid());

    // Written again, the record is the same (a line's taping fabric record
    // is the line's own business and names a fresh fabric each time).
    KqVariantMap again;
    read.SaveShape2DRecord(again);
    // Equal sizes, together with finding each entry of the first record in the second, also rule
    // out extra keys in the second.
    EXPECT_EQ(again.Size(), record.Size());
    for (const auto& [key, value] : record.GetEntries()) {
        // The line list is left out here and compared entry by entry below, where the one
        // differing key can be skipped.
        if (key != "listLine") {
            EXPECT_TRUE(KqVariantMapFind(again, key) == value) << key;
        }
    }
    KqVariantArray linesBefore;
    KqVariantArray linesAfter;
    ASSERT_TRUE(KqVariantMapGetList(record, "listLine", linesBefore));
    ASSERT_TRUE(KqVariantMapGetList(again, "listLine", linesAfter));
    ASSERT_EQ(linesBefore.size(), linesAfter.size());
    for (size_t i = 0; i < linesBefore.size(); ++i) {
        KqVariantMap before;
        KqVariantMap after;
        ASSERT_TRUE(linesBefore[i].toMap(before));
        ASSERT_TRUE(linesAfter[i].toMap(after));
        for (const auto& [key, value] : before.GetEntries()) {
            if (key != "mapSeamTapingFabric") {
                EXPECT_TRUE(KqVariantMapFind(after, key) == value) << i << " " << key;
            }
        }
    }
}

TEST(Shape2DRecord, TwinsLinkAgainAfterReading)
{
    const auto a = MakePolygon(Square(0, 0, 10));
    const auto b = MakePolygon(Square(0, 0, 10));
    // The cast picks the Instance side of the shape; mirror partners are set through Symmetry in
    // the same way further down.
    static_cast<Instance*>(a.get())->LinkWith(b.get());
    KqVariantMap ra;
    KqVariantMap rb;
    a->SaveShape2DRecord(ra);
    b->SaveShape2DRecord(rb);
    // Both records were taken while the shapes were linked. The link is dropped afterwards, and
    // the shapes read below are linked afresh.
    static_cast<Instance*>(a.get())->Unlink(true);

    Shape2D first;
    Shape2D second;
    Shape2D mirror;
    ASSERT_TRUE(first.LoadShape2DRecord(ra, kVersion, nullptr, QString(), 0));
    ASSERT_TRUE(second.LoadShape2DRecord(rb, kVersion, nullptr, QString(), 0));
    // Reads the same record as second, which gives two independent shapes with equal outlines: one
    // to be the linked twin, one the mirror partner.
    ASSERT_TRUE(mirror.LoadShape2DRecord(rb, kVersion, nullptr, QString(), 0));
    static_cast<Instance&>(first).LinkWith(&second);
    static_cast<Symmetry&>(first).SetPartner(&mirror);
    // Only the shapes were linked, yet their lines and points are paired too, index by index:
    // point 2 has point 2 of the mirror as its partner.
    EXPECT_TRUE(first.GetLineList()[3]->IsLinked());
    EXPECT_EQ(first.GetPointList()[2]->GetPartner(), static_cast<Symmetry*>(mirror.GetPointList()[2]));
    // A rebuild of the geometry has to keep both kinds of pairing, which the next two checks
    // confirm.
    first.RebuildGeometryWithTwins(true, true);
    EXPECT_TRUE(first.GetLineList()[3]->IsLinked());
    EXPECT_EQ(first.GetLineList()[1]->GetPartner(), static_cast<Symmetry*>(mirror.GetLineList()[1]));
    // Locals are destroyed in reverse order, so second would go before first; the link is undone
    // while both still exist.
    static_cast<Instance&>(first).Unlink(true);
}

TEST(Shape2DRecord, CommentIndexOnlyWhenTheEditorKnowsTheComment)
{
    RecordingShapeServices services;
    Shape2D comment;
    Shape2D marker;
    marker.SetCommentPointingShape(true);
    marker.SetComment(&comment);

    KqVariantMap unknown;
    marker.SaveShape2DRecord(unknown);
    // The marker does have a comment, but the services do not list it yet, so there is no index to
    // write.
    EXPECT_FALSE(KqVariantMapContains(unknown, "uiCommentIndex"));

    // From here on the services know the comment under index 4, and the same marker writes that
    // number.
    services.listedComment = &comment;
    services.commentIndex = 4;
    KqVariantMap known;
    marker.SaveShape2DRecord(known);
    unsigned int index = 0;
    ASSERT_TRUE(KqVariantMapGetUInt(known, "uiCommentIndex", index));
    EXPECT_EQ(index, 4u);

    Shape2D read;
    ASSERT_TRUE(read.LoadShape2DRecord(known, kVersion, nullptr, QString(), 0));
    EXPECT_EQ(read.GetCommentIndex(), 4u);
    // Not a comment marker: an index in the record is ignored.
    Replace(known, "bCommentPointingShape", KqVariantFromBool(false));
    Shape2D plain;
    ASSERT_TRUE(plain.LoadShape2DRecord(known, kVersion, nullptr, QString(), 0));
    // The record still carries index 4; with the marker flag false the reader leaves the index at
    // 0.
    EXPECT_EQ(plain.GetCommentIndex(), 0u);
}

TEST(Shape2DRecord, AbsentKeysAndOlderForms)
{
    // Built by hand with five keys only, so the remaining expectations show what the reader does
    // when a key is absent.
    KqVariantMap record;
    KqVariantMapInsert(record, "v4SketchColor", KqVariantFromVec4(vec4(0.1f, 0.2f, 0.3f, 1.0f)));
    KqVariantMapInsert(record, "arrBWIndex", KqVariantFromArray({KqVariantFromUInt(3), KqVariantFromUInt(7)}));
    KqVariantMapInsert(record, "bPartialPropertyExist", KqVariantFromBool(true));
    KqVariantMapInsert(record, "iShaveOffPercent", KqVariantFromInt(60));
    KqVariantMapInsert(record, "bHole", KqVariantFromInt(1)); // wrong kind: as if absent

    FakePattern pattern;
    Shape2D shape;
    // Present before the load to show that indices from the record are appended, not substituted.
    shape.GetBendingWingIndices() = {1};
    shape.RaiseUpdateLevel(4);
    ASSERT_TRUE(shape.LoadShape2DRecord(record, kVersion, &pattern, QString(), 100));
    EXPECT_FLOAT_EQ(shape.GetSketchColor().GetGreen(), 0.2f);
    // The offset of 100 applies only to the indices read: 3 and 7 become 103 and 107, while the 1
    // already there keeps its value.
    EXPECT_EQ(shape.GetBendingWingIndices(), (std::vector<uint32_t>{1, 103, 107}));
    // Loading clears the level of 4 that was raised beforehand.
    EXPECT_EQ(shape.GetUpdateLevel(), 0);
    // The record has the existence flag but no fabric map, and that flag alone is enough to get a
    // fabric.
    ASSERT_NE(shape.GetPartialFabricRef(), nullptr);
    EXPECT_EQ(shape.GetShaveOffPercent(), 60);
    EXPECT_TRUE(shape.IsPartialFabricAdded());
    EXPECT_FALSE(shape.IsHole());
    EXPECT_TRUE(shape.IsRenderFolded());
    EXPECT_FLOAT_EQ(shape.GetInnerBKScale(), 1.0f);

    // Neither colour key: the default stays.
    Shape2D plain;
    // An empty map loads successfully, so no key is mandatory.
    ASSERT_TRUE(plain.LoadShape2DRecord(KqVariantMap(), kVersion, nullptr, QString(), 0));
    EXPECT_NEAR(plain.GetSketchColor().GetRed(), 50.0f / 255.0f, 1e-7f);
    EXPECT_EQ(plain.GetPartialFabricRef(), nullptr);

    // Without a partial fabric none of its keys is written.
    KqVariantMap written;
    plain.SaveShape2DRecord(written);
    // Starts true so that the false below must have been read from the record.
    bool exists = true;
    EXPECT_TRUE(KqVariantMapGetBool(written, "bPartialPropertyExist", exists));
    EXPECT_FALSE(exists);
    EXPECT_FALSE(KqVariantMapContains(written, "bAddPartialFabric"));
    EXPECT_FALSE(KqVariantMapContains(written, "iShaveOffPercent"));
    EXPECT_FALSE(KqVariantMapContains(written, "mapPartialFabric"));
}

TEST(Shape2DRecord, ChalkShapeReadsChalkPointsOfItsPattern)
{
    FakePattern pattern;
    Shape2D source;
    source.ResetState(false, 31);
    source.BuildPolygon(Square(0, 0, 10), &pattern, true, false, false);
    KqVariantMap record;
    source.SaveShape2DRecord(record);

    // A second pattern, distinct from the one the source was built on, so the owner check below
    // shows that the points belong to the pattern passed to the load.
    FakePattern other;
    Shape2D read;
    // The same state as the source, set before the load; in this state the points are created as
    // chalk points.
    read.ResetState(false, 31);
    ASSERT_TRUE(read.LoadShape2DRecord(record, kVersion, &other, QString(), 0));
    ASSERT_EQ(read.GetPointList().size(), 4u);
    for (Point* point : read.GetPointList()) {
        auto* chalk = dynamic_cast<ParametricChalkPoint*>(point);
        // Must be an assertion that stops the test, since the next line dereferences the result of
        // the cast.
        ASSERT_NE(chalk, nullptr);
        EXPECT_EQ(chalk->GetMeshOwner(), &other);
    }
    EXPECT_EQ(read.GetLineList().size(), 4u);
}

TEST(Shape2DRecord, DamagedRecordsLeaveTheShapeAsItWas)
{
    FakePattern pattern;
    const auto source = MakeRichShape(&pattern);
    KqVariantMap valid;
    source->SaveShape2DRecord(valid);
    const float nan = std::numeric_limits<float>::quiet_NaN();

    // Each row spoils one thing in its own copy of a valid record, so a refusal can be put down to
    // that one change. The last row leaves the record whole and uses the index offset instead.
    const struct {
        const char* what;
        std::function<void(KqVariantMap&)> damage;
        uint32_t offset;
    } rows[] = {
        {"line end outside the points",
         [](KqVariantMap& m) {
             // The outline has four points, so 40 is out of range; only the second line is changed
             // and the first is still readable.
             EditListEntry(m, "listLine", 1,
                           [](KqVariantMap& l) { Replace(l, "uiEndPointIndex", KqVariantFromUInt(40)); });
         },
         0},
        {"line entry that is no map",
         [](KqVariantMap& m) {
             // The bad entry goes after the four good ones, so the failure shows up only when
             // lines have already been read. Nothing of them may reach the target.
             KqVariantArray lines;
             KqVariantMapGetList(m, "listLine", lines);
             lines.push_back(KqVariantFromInt(3));
             Replace(m, "listLine", KqVariantFromList(lines));
         },
         0},
        {"thick line outside the lines",
         [](KqVariantMap& m) {
             // The start index is valid. The end is the largest 32-bit value, which would wrap to
             // 0 if one were added to it in a range check.
             EditListEntry(m, "listDecorStitch", 0, [](KqVariantMap& t) {
                 KqVariantMap span;
                 KqVariantMapInsert(span, "uiStartIndex", KqVariantFromUInt(0));
                 KqVariantMapInsert(span, "uiEndIndex", KqVariantFromUInt(0xFFFFFFFFu));
                 Replace(t, "mapParamLine", KqVariantFromMap(span));
             });
         },
         0},
        {"thick line ratio NaN",
         [nan](KqVariantMap& m) {
             // Both line indices are valid, which leaves the NaN ratio as the only ground for
             // refusal.
             EditListEntry(m, "listOuterSeamAllowanceLine", 0, [nan](KqVariantMap& t) {
                 KqVariantMap span;
                 KqVariantMapInsert(span, "uiStartIndex", KqVariantFromUInt(0));
                 KqVariantMapInsert(span, "uiEndIndex", KqVariantFromUInt(0));
                 KqVariantMapInsert(span, "fRatioStart", KqVariantFromFloat(nan));
                 Replace(t, "mapParamLine", KqVariantFromMap(span));
             });
         },
         0},
        {"singular matrix",
         [](KqVariantMap& m) {
             // The determinant is 1 · 4 − 2 · 2 = 0, so this matrix has no inverse although every
             // entry is finite.
             KqVariantMap t;
             KqVariantMapInsert(t, "m3Matrix", KqVariantFromMat3(Matrix(1, 2, 2, 4, 0, 0)));
             Replace(m, "mapTransformer2D", KqVariantFromMap(t));
         },
         0},
        {"matrix with NaN",
         [nan](KqVariantMap& m) {
             // The linear part is the identity and can be inverted; the NaN sits in the shift, so
             // a determinant check alone would not notice it.
             KqVariantMap t;
             KqVariantMapInsert(t, "m3Matrix", KqVariantFromMat3(Matrix(1, 0, 0, 1, nan, 0)));
             Replace(m, "mapTransformer2D", KqVariantFromMap(t));
         },
         0},
        {"point at NaN",
         [nan](KqVariantMap& m) {
             // Only x is NaN, so both coordinates have to be checked.
             EditListEntry(m, "listPoint", 2,
                           [nan](KqVariantMap& p) { Replace(p, "v2Position", KqVariantFromVec2(vec2(nan, 1))); });
         },
         0},
        {"size position infinite",
         [](KqVariantMap& m) {
             EditListEntry(m, "listPoint", 0, [](KqVariantMap& p) {
                 Replace(p, "arrSizeSpecificPosition",
                         KqVariantFromArray({KqVariantFromVec2(vec2(std::numeric_limits<float>::infinity(), 0))}));
             });
         },
         0},
        {"fold scale NaN", [nan](KqVariantMap& m) { Replace(m, "fInnerBKScale", KqVariantFromFloat(nan)); }, 0},
        {"sketch colour NaN",
         [nan](KqVariantMap& m) {
             KqVariantMap c;
             KqVariantMapInsert(c, "v4Color", KqVariantFromVec4(vec4(nan, 0, 0, 1)));
             Replace(m, "mapSketchColor", KqVariantFromMap(c));
         },
         0},
        {"bending index overflows", [](KqVariantMap&) {}, 0xFFFFFFFEu},
    };

    for (const auto& row : rows) {
        KqVariantMap damaged = valid;
        row.damage(damaged);
        // The target already holds a shape of its own.
        const auto target = MakePolygon(Square(100, 100, 20));
        // Gives the target a recognisable shift; element 6 holds its x part, the 3 checked after
        // the failed load.
        target->SetLocalMatrix(TranslationMatrix(3, 4));
        target->GetBendingWingIndices() = {1};
        const std::vector<vec2> before = Outline(*target);
        // Keeps the addresses, since equal positions alone could not tell the old outline from one
        // that was rebuilt to match.
        Point* firstPoint = target->GetPointList()[0];
        Line* firstLine = target->GetLineList()[0];

        // For the last row, index 3 plus 0xFFFFFFFE is 0x100000001, which does not fit in 32 bits.
        // A failure here does not stop the loop, and the row's name tells which damage was
        // involved.
        EXPECT_FALSE(target->LoadShape2DRecord(damaged, kVersion, &pattern, QString(), row.offset)) << row.what;
        EXPECT_EQ(Outline(*target).size(), before.size()) << row.what;
        EXPECT_EQ(target->GetPointList()[0], firstPoint) << row.what;
        EXPECT_EQ(target->GetLineList()[0], firstLine) << row.what;
        EXPECT_EQ(target->GetLineList().size(), 4u) << row.what;
        EXPECT_TRUE(target->GetDecorStitches().empty()) << row.what;
        EXPECT_FLOAT_EQ(target->GetLocalMatrix()[6], 3.0f) << row.what;
        EXPECT_FALSE(target->IsHole()) << row.what;
        EXPECT_EQ(target->GetBendingWingIndices(), std::vector<uint32_t>{1}) << row.what;
        // The load was given a pattern, but a refused record must not attach the shape to it.
        EXPECT_EQ(target->GetOwnerPattern(), nullptr) << row.what;
        EXPECT_EQ(target->GetPartialFabricRef(), nullptr) << row.what;
    }

    // The undamaged record replaces the target's outline whole.
    const auto target = MakePolygon(Square(100, 100, 20));
    // The target starts with four corners and four lines as well, so counts alone prove little;
    // positions, line types and control points show that the outline was replaced.
    ASSERT_TRUE(target->LoadShape2DRecord(valid, kVersion, &pattern, QString(), 0));
    ExpectSameOutline(*source, *target);
}
