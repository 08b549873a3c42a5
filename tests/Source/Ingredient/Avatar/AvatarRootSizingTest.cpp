/*
 * Tests the body-size data of an avatar: a matrix of sample bodies ordered by height along the
 * rows and by girth along the columns, with the measures and segments that refer to them. Searches
 * turn a target size into a cell of four neighbouring bodies and two weights, p between rows and q
 * between columns, and blending mixes the four. The same data travel through a record and through
 * a versioned stream inside a file, and two comparison helpers check the result field by field.
 * Invalid data must be refused by the searches and by the stream reader, in the latter case
 * without changing the avatar.
 */
#include <functional>

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include "Simulation/Base/KqVariantMap.h"
#include "Source/Common/KqFile.h"
#include "Source/Ingredient/Avatar/AvatarRoot.h"
#include "support/SizedAvatar.h"
#include "support/TestEnvironment.h"

using namespace Quilvane;
using QuilvanixTest::Messages;
using QuilvanixTest::SizedAvatar;

namespace {

// Compares two bodies with exact equality, since storing and reading must not change a float. A
// failed ASSERT leaves only this helper, and the calling test goes on, so the text in what tells
// which body differed.
void ExpectSameBody(const Body& a, const Body& b, const char* what)
{
    EXPECT_EQ(a.qsName, b.qsName) << what;
    // Sizes are asserted before the loops, because the index runs over the first body and is used
    // for both.
    ASSERT_EQ(a.listBodyJoint.size(), b.listBodyJoint.size()) << what;
    for (size_t j = 0; j < a.listBodyJoint.size(); ++j) {
        EXPECT_EQ(a.listBodyJoint[j].qsName, b.listBodyJoint[j].qsName) << what;
        for (int i = 0; i < 16; ++i)
            EXPECT_EQ(a.listBodyJoint[j].m4LtoW[i], b.listBodyJoint[j].m4LtoW[i]) << what;
    }
    EXPECT_EQ(a.listBodyLengthMeasurement, b.listBodyLengthMeasurement) << what;
    EXPECT_EQ(a.listBodyFatnessMeasurement, b.listBodyFatnessMeasurement) << what;
    // Of each vertex the x coordinate is compared.
    ASSERT_EQ(a.listVertexPosition.size(), b.listVertexPosition.size()) << what;
    for (size_t v = 0; v < a.listVertexPosition.size(); ++v)
        EXPECT_EQ(a.listVertexPosition[v].x, b.listVertexPosition[v].x) << what;
}

// Compares the sizing data of two avatars. Fatness measures are compared by count, the other lists
// also by content.
void ExpectSameSizing(const AvatarRoot& a, const AvatarRoot& b)
{
    ExpectSameBody(a.GetCurrentBody(), b.GetCurrentBody(), "current body");
    ASSERT_EQ(a.GetLengthMeasures().size(), b.GetLengthMeasures().size());
    for (size_t i = 0; i < a.GetLengthMeasures().size(); ++i) {
        EXPECT_EQ(a.GetLengthMeasures()[i].qsName, b.GetLengthMeasures()[i].qsName);
        EXPECT_EQ(a.GetLengthMeasures()[i].arrJointIndex, b.GetLengthMeasures()[i].arrJointIndex);
        EXPECT_EQ(a.GetLengthMeasures()[i].bFixFirstJoint, b.GetLengthMeasures()[i].bFixFirstJoint);
        EXPECT_EQ(a.GetLengthMeasures()[i].fMax, b.GetLengthMeasures()[i].fMax);
    }
    ASSERT_EQ(a.GetFatnessMeasures().size(), b.GetFatnessMeasures().size());
    ASSERT_EQ(a.GetBodyMatrix().size(), b.GetBodyMatrix().size());
    for (size_t r = 0; r < a.GetBodyMatrix().size(); ++r) {
        // Row lengths are checked one by one, as the matrix is a list of separate rows that may
        // differ in length.
        ASSERT_EQ(a.GetBodyMatrix()[r].size(), b.GetBodyMatrix()[r].size());
        for (size_t c = 0; c < a.GetBodyMatrix()[r].size(); ++c)
            ExpectSameBody(a.GetBodyMatrix()[r][c], b.GetBodyMatrix()[r][c], "sample body");
    }
    ASSERT_EQ(a.GetBodySegments().size(), b.GetBodySegments().size());
    for (size_t s = 0; s < a.GetBodySegments().size(); ++s) {
        const BodySegment& x = a.GetBodySegments()[s];
        const BodySegment& y = b.GetBodySegments()[s];
        EXPECT_EQ(x.qsName, y.qsName);
        EXPECT_EQ(x.arrVertexIndex, y.arrVertexIndex);
        EXPECT_EQ(x.arrVertexWeight, y.arrVertexWeight);
        EXPECT_EQ(x.iBodyJointIndex0, y.iBodyJointIndex0);
        EXPECT_EQ(x.iBodyJointIndex1, y.iBodyJointIndex1);
        EXPECT_EQ(x.uiBodyFatnessMeasurementIndex, y.uiBodyFatnessMeasurementIndex);
    }
}

} // namespace

TEST(AvatarRootSizing, ValidityChecksEveryInvariant)
{
    {
        // The unchanged avatar has to be valid first. Otherwise the cases below could fail for a
        // reason other than the damage they do.
        SizedAvatar avatar(3, 4);
        EXPECT_TRUE(avatar.root->IsBodyMatrixValid());
    }
    // One kind of damage: breakIt changes a valid avatar in place, and what names the case when
    // the check fails.
    struct Case {
        const char* what;
        std::function<void(SizedAvatar&)> breakIt;
    };
    // Index cases use the first value out of range, such as kVertices or kJoints, to catch a
    // comparison that is off by one. Equal heights in two rows are refused like falling ones,
    // because the gap between rows is a divisor in the searches. In the last case the main skin
    // has to be looked up again after its counts are set to 0, or the root would keep the old one.
    const Case cases[] = {
        {"one row", [](SizedAvatar& a) { a.root->GetBodyMatrix().resize(1); }},
        {"one body in the first row", [](SizedAvatar& a) { a.root->CreateBodyMatrix(3, 1); }},
        {"a ragged row", [](SizedAvatar& a) { a.root->GetBodyMatrix()[2].pop_back(); }},
        {"a row with no bodies", [](SizedAvatar& a) { a.root->GetBodyMatrix()[1].clear(); }},
        {"a joint too few", [](SizedAvatar& a) { a.root->GetBodyMatrix()[1][2].listBodyJoint.pop_back(); }},
        {"a vertex too few", [](SizedAvatar& a) { a.root->GetBodyMatrix()[2][3].listVertexPosition.pop_back(); }},
        {"a length value too few",
         [](SizedAvatar& a) { a.root->GetBodyMatrix()[0][1].listBodyLengthMeasurement.pop_back(); }},
        {"a fatness value too many",
         [](SizedAvatar& a) { a.root->GetBodyMatrix()[0][0].listBodyFatnessMeasurement.push_back(1.0f); }},
        {"a weight too few", [](SizedAvatar& a) { a.root->GetBodySegments()[0].arrVertexWeight.pop_back(); }},
        {"a vertex index beyond the skin",
         [](SizedAvatar& a) { a.root->GetBodySegments()[0].arrVertexIndex[3] = SizedAvatar::kVertices; }},
        {"a negative anchor joint", [](SizedAvatar& a) { a.root->GetBodySegments()[0].iBodyJointIndex0 = -1; }},
        {"a second joint beyond the joints",
         [](SizedAvatar& a) { a.root->GetBodySegments()[0].iBodyJointIndex1 = SizedAvatar::kJoints; }},
        {"a fatness index beyond the definitions",
         [](SizedAvatar& a) { a.root->GetBodySegments()[1].uiBodyFatnessMeasurementIndex = 17; }},
        {"a length measure's joint beyond the joints",
         [](SizedAvatar& a) { a.root->GetLengthMeasures()[2].arrJointIndex.push_back(SizedAvatar::kJoints); }},
        {"rows out of height order",
         [](SizedAvatar& a) { std::swap(a.root->GetBodyMatrix()[0], a.root->GetBodyMatrix()[1]); }},
        {"columns out of girth order",
         [](SizedAvatar& a) { std::swap(a.root->GetBodyMatrix()[1][0], a.root->GetBodyMatrix()[1][1]); }},
        {"two rows of one height", [](SizedAvatar& a) { a.root->GetBodyMatrix()[1][0] = SizedAvatar::MakeBody(0, 0); }},
        {"no main skin",
         [](SizedAvatar& a) { a.skin->joints = a.skin->vertices = 0, a.root->FindMainSkinController(); }},
    };
    for (const Case& c : cases) {
        // A new avatar for each case keeps the damage of one from hiding in the next.
        SizedAvatar avatar(3, 4);
        c.breakIt(avatar);
        EXPECT_FALSE(avatar.root->IsBodyMatrixValid()) << c.what;
        // The searches refuse invalid data rather than read outside it.
        EXPECT_EQ(avatar.root->FindBodyCellByHeight(1500.0f, 700.0f).b00, nullptr) << c.what;
    }
}

TEST(AvatarRootSizing, CellSearchesExtrapolateUpToTheirClamps)
{
    SizedAvatar avatar(3, 4);
    const AvatarRoot& root = *avatar.root;
    const BodyMatrix& m = root.GetBodyMatrix();

    // To Neck rows 1300, 1400, 1500; shoulder columns 300 … 330.
    BodyCell cell = root.FindSkeletonCell(1450.0f, 315.0f);
    EXPECT_EQ(cell.b00, &m[1][1]);
    EXPECT_EQ(cell.b11, &m[2][2]);
    EXPECT_FLOAT_EQ(cell.p, 0.5f);
    EXPECT_FLOAT_EQ(cell.q, 0.5f);
    // Below the first row: rows 0 and 1 with a negative weight; above the
    // last: the last two with a weight above 1, both within [−4, 5].
    cell = root.FindSkeletonCell(1100.0f, 300.0f);
    EXPECT_EQ(cell.b00, &m[0][0]);
    EXPECT_FLOAT_EQ(cell.p, -2.0f);
    // (5000 - 1400) / 100 = 36, which the limit cuts to 5. The corner b10 is the upper row at the
    // same column as b00.
    cell = root.FindSkeletonCell(5000.0f, 300.0f);
    EXPECT_EQ(cell.b10, &m[2][0]);
    EXPECT_FLOAT_EQ(cell.p, 5.0f);

    // Rows 9 mm apart clamp the skeleton's row weight to [−1, 2].
    for (size_t c = 0; c < 4; ++c)
        avatar.root->GetBodyMatrix()[1][c].listBodyLengthMeasurement[2] = 1309.0f;
    // Row 1 now stands at 1309, so the weight would be (1000 - 1300) / 9, about -33. Over so small
    // a gap extrapolation would blow up differences between bodies, hence the narrower limit,
    // which gives -1.
    cell = root.FindSkeletonCell(1000.0f, 300.0f);
    EXPECT_FLOAT_EQ(cell.p, -1.0f);

    // Height search: normalised height and Waist.
    SizedAvatar fresh(3, 4);
    const BodyMatrix& n = fresh.root->GetBodyMatrix();
    const float waist = n[0][2].GetFatness(5);
    // A target equal to a row's height starts the cell at that row.
    cell = fresh.root->FindBodyCellByHeight(n[1][0].GetTotalHeight(), waist);
    EXPECT_NEAR(cell.p, 0.0f, 1e-5f);
    EXPECT_NEAR(cell.q, 0.0f, 1e-5f);
    EXPECT_EQ(cell.b00, &n[1][2]);
    EXPECT_EQ(cell.b11, &n[2][3]);

    // Segment search: segment 0 runs joint 1 to joint 2 (a quarter of To
    // Neck), its girth is Waist.
    const BodySegment& segment = fresh.root->GetBodySegments()[0];
    // A quarter of 1350 is 337.5. The first two rows give 325 and 350 for this segment, so p =
    // 12.5 / 25 = 0.5.
    cell = fresh.root->FindSegmentCell(segment, 1350.0f * 0.25f, n[0][0].GetFatness(5));
    EXPECT_NEAR(cell.p, 0.5f, 1e-4f);
    EXPECT_EQ(cell.b00, &n[0][0]);
    EXPECT_NEAR(cell.q, 0.0f, 1e-5f);

    // Blending at the corners copies a corner body's values.
    Body target;
    // The target is exactly the first body's size, so p and q are 0 and the whole weight falls on
    // b00.
    cell = fresh.root->FindSkeletonCell(1300.0f, 300.0f);
    fresh.root->BlendBodyMeasurements(target, cell);
    EXPECT_EQ(target.listBodyLengthMeasurement, n[0][0].listBodyLengthMeasurement);
    // Setting both weights to 1 by hand moves the whole weight to b11, the opposite corner of the
    // same cell.
    cell.p = 1.0f;
    cell.q = 1.0f;
    fresh.root->BlendBodyMeasurements(target, cell);
    EXPECT_EQ(target.listBodyFatnessMeasurement, cell.b11->listBodyFatnessMeasurement);
}

TEST(AvatarRootSizing, SizeRecordRoundTripsAndPlacesOnlyWhatFits)
{
    SizedAvatar source(3, 4);
    KqVariantMap record;
    source.root->SaveBodySize(record);
    // The target starts with an empty matrix, so the bodies found in it afterwards must have come
    // from the record.
    SizedAvatar target(0, 0);
    target.root->LoadBodySize(record);
    ExpectSameSizing(*source.root, *target.root);
    EXPECT_TRUE(target.root->IsBodyMatrixValid());

    // "uiCol" 0 beside listed bodies: nothing is placed (no division by 0).
    KqVariantMap noColumns = record;
    KqVariantMapRemove(noColumns, "uiCol");
    SizedAvatar a(2, 2);
    a.root->LoadBodySize(noColumns);
    EXPECT_EQ(a.root->GetBodyMatrix().size(), 3u);
    EXPECT_TRUE(a.root->GetBodyMatrix()[0].empty());
    EXPECT_FALSE(a.root->IsBodyMatrixValid());

    // A matrix larger than the listed bodies is not made; a list longer
    // than the matrix has its surplus skipped.
    KqVariantMap huge = record;
    KqVariantMapRemove(huge, "uiRow");
    // This asks for 2147483647 rows of 4 columns while 12 bodies are listed. The product does not
    // fit in 32 bits, so the size has to be checked without overflow and before memory is taken.
    KqVariantMapInsert(huge, "uiRow", KqVariantFromUInt(0x7fffffffu));
    SizedAvatar b(2, 2);
    b.root->LoadBodySize(huge);
    EXPECT_TRUE(b.root->GetBodyMatrix().empty());
    KqVariantMap fewer = record;
    KqVariantMapRemove(fewer, "uiRow");
    // Two rows of 4 take 8 of the 12 listed bodies. They are placed row by row: entry 7 goes to
    // row 7 / 4 = 1 and column 7 % 4 = 3, which is r1c3, and the last four are skipped.
    KqVariantMapInsert(fewer, "uiRow", KqVariantFromUInt(2u));
    SizedAvatar c(0, 0);
    c.root->LoadBodySize(fewer);
    ASSERT_EQ(c.root->GetBodyMatrix().size(), 2u);
    EXPECT_EQ(c.root->GetBodyMatrix()[1][3].qsName, "r1c3");

    // A record without "uiRow" empties the matrix; an element holding only
    // "fMax" keeps the other fields at its position.
    KqVariantMap partial;
    KqVariantMap onlyMax;
    KqVariantMapInsert(onlyMax, "fMax", KqVariantFromFloat(999.0f));
    KqVariantMapInsert(partial, "listBodyLength", KqVariantFromList({KqVariantFromMap(onlyMax)}));
    // This avatar already has its measure definitions. The list shrinks to the one element in the
    // record, and the name and minimum found there are those it had before.
    SizedAvatar d(2, 2);
    d.root->LoadBodySize(partial);
    EXPECT_TRUE(d.root->GetBodyMatrix().empty());
    ASSERT_EQ(d.root->GetLengthMeasures().size(), 1u);
    EXPECT_EQ(d.root->GetLengthMeasures()[0].qsName, "To Hip");
    EXPECT_FLOAT_EQ(d.root->GetLengthMeasures()[0].fMin, 600.0f);
    EXPECT_FLOAT_EQ(d.root->GetLengthMeasures()[0].fMax, 999.0f);
}

TEST(AvatarRootSizing, SizeFileRoundTripsThroughTheContainer)
{
    // The folder and the files in it are removed when this object goes out of scope.
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("body.avs"));
    SizedAvatar source(3, 4);
    // An index equal to the joint count is dropped on reading.
    source.root->GetLengthMeasures()[3].arrJointIndex = {1, SizedAvatar::kJoints};
    ASSERT_TRUE(source.root->SaveAvatarSizeFile(path));
    QByteArray stream;
    ASSERT_TRUE(AvatarRoot::ReadAvatarSizeFile(path, stream));
    // Reading the file gives back the bare stream, byte for byte what the writer made, so the
    // container adds nothing to it.
    EXPECT_EQ(stream, source.root->WriteAvatarSizeData());
    // The source is now changed to what the reader should have kept. This has to wait until the
    // bytes are compared, since it would alter the stream written from the source.
    source.root->GetLengthMeasures()[3].arrJointIndex = {1};
    SizedAvatar target(0, 0);
    ASSERT_TRUE(target.root->LoadAvatarSizeStream(stream, false));
    ExpectSameSizing(*source.root, *target.root);
    EXPECT_EQ(Messages().Count(), 0);

    // Another avatar, or a newer version, is refused and changes nothing.
    SizedAvatar other(0, 0);
    other.root->SetAvatarID(QStringLiteral("Other"));
    EXPECT_FALSE(other.root->LoadAvatarSizeStream(stream, false));
    EXPECT_EQ(Messages().Last().text, "No matching Avatar.");
    EXPECT_TRUE(other.root->GetBodyMatrix().empty());
    QByteArray newer = stream;
    // The stream begins with its version, and 3 is higher than the reader accepts. QByteArray
    // copies on write, so the original stream stays as it was.
    newer[0] = 3;
    EXPECT_FALSE(target.root->LoadAvatarSizeStream(newer, false));
    EXPECT_EQ(Messages().Last().text, "Failed to load the Avatar Size file. The file was created in a higher version.");
    EXPECT_FALSE(AvatarRoot::ReadAvatarSizeFile(dir.filePath(QStringLiteral("missing.avs")), stream));
}

TEST(AvatarRootSizing, DamagedSizeStreamsAreRefusedWhole)
{
    SizedAvatar source(2, 2);
    const QByteArray good = source.root->WriteAvatarSizeData();
    SizedAvatar target(0, 0);
    // The name is a marker. If a damaged stream were applied bit by bit, the current body would
    // lose it before the damage was noticed.
    target.root->GetCurrentBody().qsName = QStringLiteral("kept");
    // Every cut of the stream is refused, and the target keeps its data.
    for (qsizetype cut = 0; cut < good.size(); cut += 7) {
        EXPECT_FALSE(target.root->LoadAvatarSizeStream(good.left(cut), false)) << cut;
        EXPECT_EQ(target.root->GetCurrentBody().qsName, "kept");
        EXPECT_TRUE(target.root->GetBodyMatrix().empty());
    }
    EXPECT_EQ(Messages().Last().text, "Invalid Avatar Size data.");

    // A ragged matrix cannot be written as such; a one-row matrix is read
    // whole and refused by the rule.
    SizedAvatar oneRow(1, 3);
    // Writing does not apply the rule of at least two rows, so a complete stream with one row can
    // be made here. The refusal therefore comes from the check after reading.
    EXPECT_FALSE(target.root->LoadAvatarSizeStream(oneRow.root->WriteAvatarSizeData(), false));
    EXPECT_TRUE(target.root->GetBodyMatrix().empty());
}

TEST(AvatarRootSizing, VersionZeroStreamsGetTheirHeadCorrection)
{
    SizedAvatar source(2, 2);
    for (size_t c = 0; c < 2; ++c) {
        source.root->GetBodyMatrix()[1][c].listBodyLengthMeasurement[5] = 178.0f;
        // The corrected first row must stay below the second.
        source.root->GetBodyMatrix()[1][c].listBodyLengthMeasurement[2] = 1400.0f;
    }
    const QByteArray v2 = source.root->WriteAvatarSizeData();
    // Both streams hold the same bodies and differ in their version, so a difference after loading
    // comes from the correction.
    const QByteArray v0 = SizedAvatar::AsOlderVersion(v2, 0);

    SizedAvatar old(0, 0);
    ASSERT_TRUE(old.root->LoadAvatarSizeStream(v0, false));
    // The neck height 1300 is raised by 9 to 1309, which is still below the 1400 of the next row,
    // so the height order holds. The current stream below keeps 1300.
    EXPECT_FLOAT_EQ(old.root->GetBodyMatrix()[0][1].GetLength(2), 1309.0f);
    EXPECT_FLOAT_EQ(old.root->GetBodyMatrix()[0][0].GetLength(4), 67.0f);
    EXPECT_FLOAT_EQ(old.root->GetCurrentBody().GetLength(5), 178.0f);
    SizedAvatar current(0, 0);
    ASSERT_TRUE(current.root->LoadAvatarSizeStream(v2, false));
    EXPECT_FLOAT_EQ(current.root->GetBodyMatrix()[0][1].GetLength(2), 1300.0f);
}

TEST(AvatarRootSizing, RefusedSaveLeavesTheExistingFile)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("kept.avs"));
    {
        // The inner scope closes the file, which writes its content out before the save is tried
        // on the same path.
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("older size file");
    }
    SizedAvatar empty(0, 0);
    EXPECT_FALSE(empty.root->SaveAvatarSizeFile(path));
    EXPECT_EQ(Messages().Last().text, "Failed to save the Avatar Size file. No Body Space data found.");
    AvatarRoot noSkin;
    // The matrix is made so that the check for body data passes and the one for the main skin is
    // reached.
    noSkin.CreateBodyMatrix(2, 2);
    EXPECT_FALSE(noSkin.SaveAvatarSizeFile(path));
    EXPECT_EQ(Messages().Last().text, "Failed to save the Avatar Size file. Main Skin Controller not specified.");
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    // Opening the file for writing would already have emptied it, so unchanged content shows that
    // both refusals came before that.
    EXPECT_EQ(file.readAll(), QByteArray("older size file"));
    // A target in a folder that does not exist fails and reports it.
    SizedAvatar full(2, 2);
    // The avatar itself can be saved, so the failure comes from the path: missing folders are not
    // created.
    EXPECT_FALSE(full.root->SaveAvatarSizeFile(dir.filePath(QStringLiteral("no/such/folder.avs"))));
}
