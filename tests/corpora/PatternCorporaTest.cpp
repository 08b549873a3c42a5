// The corpora of the pattern-level forms (physical-property presets, fabric
// files, line and mesh records and their older streams): each file loaded by
// its reader with the outcome its table row expects and, for files that
// load, their key values.
#include <gtest/gtest.h>

#include <cstdio>
#include <functional>
#include <vector>

#include <QFileInfo>
#include <QImage>

#include "Simulation/Base/KqVariantBytes.h"
#include "Simulation/Base/KqVariantMap.h"
#include "Source/Ingredient/Library/Library.h"
#include "Source/Ingredient/Material/Image.h"
#include "Source/Ingredient/Material/Texture.h"
#include "Source/PatternEditor/Fabric/Fabric.h"
#include "Source/PatternEditor/Garment/Coordination.h"
#include "Source/PatternEditor/Line/Line.h"
#include "Source/PatternEditor/Line/LineList.h"
#include "Source/PatternEditor/Line/Point.h"
#include "Source/PatternEditor/Line/PointList.h"
#include "Source/PatternEditor/Mesh/Mesh2D.h"
#include "Source/PatternEditor/Mesh/Mesh3D.h"
#include "Source/PatternEditor/Pattern/PatternDynamicsProperties.h"
#include "Source/PatternEditor/Pattern/PatternPhysicalProperty.h"
#include "Source/PatternEditor/Shape/Notch.h"
#include "Source/PatternEditor/Shape/Pin.h"
#include "support/StoredSideRadius.h"
#include "support/TapingPlaceholder.h"
#include "support/TestEnvironment.h"
#include "support/ValueMapBytes.h"
#include "support/WarningCapture.h"
#include "support/corpora/CorpusCatalogue.h"
#include "support/corpora/CorpusTable.h"
#include "support/layouts/GarmentStreamLayout.h"
#include "support/layouts/StreamFile.h"

using namespace Quilvane;
using namespace QuilvanixTest;

// Reads stored presets, fabrics, lines, meshes and dynamics streams and compares the objects they
// fill with values written here. The table-driven tests share one path: a row names a file and its
// outcome, the names go to ExpectTableCoversCorpus, and each file is loaded into a fresh object. A
// refused row is compared with the state before loading and then skipped, since its check is
// empty; other rows go on to their value checks. Current record forms that load whole are also
// saved again and compared byte for byte with the file.
TEST(PhysicalPropertyCorpus, EachPresetLoadsOrIsRefusedAsItsRowSays)
{
    struct Row {
        QString name;
        Expect expect;
        // Left null for a refused row. Calling an empty std::function throws
        // std::bad_function_call, so the loop has to leave such a row before it reaches the call.
        std::function<void(const PatternPhysicalProperty&)> check;
    };
    // The baseline for values a file does not hold. The row lambdas capture it by reference, so it
    // has to be declared before the table and outlive it.
    const PatternPhysicalProperty defaults;
    const std::vector<Row> rows = {
        {"Silk.PSP", Expect::LoadsAsOld,
         [&](const PatternPhysicalProperty& p) {
             // Version 1: one buckling ratio, no friction, stiffness or weft bending.
             EXPECT_FLOAT_EQ(p.fDensity, 0.0002f);
             EXPECT_EQ(p.fSvK, 60000.0f);
             EXPECT_EQ(p.fBvK, 3000.0f);
             EXPECT_FLOAT_EQ(p.fBvLR, 0.6f);
             // Compared with the default and not with zero: a value missing from the file must
             // leave the field as the constructor set it.
             EXPECT_EQ(p.fFriction, defaults.fFriction);
             EXPECT_EQ(p.fBucklingStiffnessU, defaults.fBucklingStiffnessU);
         }},
        {"Cotton.PSP", Expect::LoadsAsOld,
         [&](const PatternPhysicalProperty& p) {
             EXPECT_EQ(p.fSuK, 120000.0f);
             EXPECT_FLOAT_EQ(p.fFriction, 0.35f);
             EXPECT_FLOAT_EQ(p.fBucklingStiffnessV, 0.45f);
             EXPECT_EQ(p.fBvK, 3800.0f);
         }},
        {"Denim.PSP", Expect::LoadsAsOld,
         [&](const PatternPhysicalProperty& p) {
             EXPECT_FLOAT_EQ(p.fBuLR, 0.7f);
             EXPECT_FLOAT_EQ(p.fBvLR, 0.7f);
             EXPECT_FLOAT_EQ(p.fBucklingStiffnessV, 0.5f);
             EXPECT_EQ(p.fBvK, 4500.0f);
         }},
        {"Wool.PSP", Expect::LoadsAsOld,
         [&](const PatternPhysicalProperty& p) {
             EXPECT_EQ(p.fHK, 13.0f);
             EXPECT_EQ(p.fBvLR, 0.6f);
             EXPECT_EQ(p.fBucklingStiffnessV, 0.7f);
             EXPECT_EQ(p.fBvK, 15.0f);
         }},
        {"Linen.PSP", Expect::LoadsAsOld,
         [&](const PatternPhysicalProperty& p) {
             EXPECT_EQ(p.fBuLR, 0.4f);
             EXPECT_EQ(p.fBvLR, 0.4f);
             EXPECT_EQ(p.fFriction, 0.15f);
             EXPECT_EQ(p.fBvK, 35.0f);
         }},
        {"Satin.PSP", Expect::Loads,
         [&](const PatternPhysicalProperty& p) {
             EXPECT_EQ(p.fBuLR, 0.3f);
             EXPECT_EQ(p.fBvLR, 0.4f);
             EXPECT_EQ(p.fBucklingStiffnessU, 0.5f);
             EXPECT_EQ(p.fBucklingStiffnessV, 0.6f);
             EXPECT_EQ(p.fBvK, 25.0f);
         }},
        {"Short.PSP", Expect::LoadsPartly,
         [&](const PatternPhysicalProperty& p) {
             EXPECT_EQ(p.fDensity, 0.5f);
             // A partial load still returns true. The density was read from the file, while this
             // field keeps its default.
             EXPECT_EQ(p.fSuK, defaults.fSuK);
         }},
        {"FabricContainer.PSP", Expect::Refused, nullptr},
    };
    ExpectTableCoversCorpus("PhysicalProperty", NamesOf(rows));
    for (const Row& row : rows) {
        SCOPED_TRACE(qPrintable(row.name));
        PatternPhysicalProperty read;
        const bool loaded = read.LoadFromFile(CorpusPath("PhysicalProperty", row.name));
        if (row.expect == Expect::Refused) {
            EXPECT_FALSE(loaded);
            EXPECT_EQ(read.qsPhysicalPropertyName, defaults.qsPhysicalPropertyName);
            EXPECT_EQ(read.fSuK, defaults.fSuK);
            continue;
        }
        // A fatal check returns from the whole test body, so one preset that fails to load also
        // ends the loop and later rows are not tried.
        ASSERT_TRUE(loaded);
        // A preset is named after its file, whatever name it stores.
        EXPECT_EQ(read.qsPhysicalPropertyName, row.name.chopped(4));
        row.check(read);
    }
}

// Reads every fabric file into a fabric that already has a name, so that a refusal can be seen to
// change nothing. The two colourways go into the shared library before any fabric is made, because
// the checks below expect two rows and look at row 1.
TEST(FabricFileCorpus, EachFileLoadsOrIsRefusedAsItsRowSays)
{
    // Readers fill one row per colourway of the document.
    for (int i = 0; i < 2; ++i)
        Library::GetInstance()->GetColorwaysRef().emplace_back(QStringLiteral("Colorway %1").arg(i), QImage(), i);
    struct Row {
        QString name;
        Expect expect;
        std::function<void(const Fabric&)> check;
    };
    // Three rows share this check, so the .zfab archive and both .fab files must give the same
    // fabric.
    auto twill = [](const Fabric& f) {
        EXPECT_EQ(f.GetFabricName(), "Twill");
        EXPECT_EQ(f.GetFabricType(), "Woven");
        EXPECT_EQ(f.GetFabricContent(), "Cotton 100%");
        EXPECT_TRUE(f.HasBackFaceMaterial());
        EXPECT_EQ(f.GetPhysicalProperty().fSuK, 123456.0f);
        EXPECT_EQ(f.GetPhysicalProperty().fThickness, 0.7f);
        // A fatal check inside a lambda ends only the lambda. It keeps the lines below from asking
        // for row 1 when there are fewer rows, and the test then goes on to the next file.
        ASSERT_EQ(f.GetRowCount(), 2);
        EXPECT_FLOAT_EQ(f.GetMaterial2D(1)->GetFaceRaw(kFaceFront)->GetColor().y, 0.6f);
        EXPECT_NE(f.GetMaterial2D(1)->GetFaceRaw(kFaceBack), nullptr);
    };
    // The older bodies: what each version holds (see LegacyFabricBody).
    auto old = [](int version, bool back) {
        // Captures by value, since the returned check runs long after this call has ended. Version
        // 99 passes each "at least" threshold below, so it expects the values of the newest body:
        // 1.1, 1500 and two nonlinear entries.
        return [version, back](const Fabric& f) {
            EXPECT_EQ(f.HasBackFaceMaterial(), back);
            EXPECT_EQ(f.HasSideFaceMaterial(), back);
            // Version 2 stores the front face's aspect flag in the flag byte.
            EXPECT_EQ(f.GetFaceFixedAspectRatio(kFaceFront), version == 2);
            EXPECT_EQ(f.GetPhysicalProperty().fBuLR, 0.6f);
            // Below version 5 the second ratio equals the first, 0.6, checked on the line above.
            // Version 4 therefore gives 0.6 for both, while version 5 gives 0.6 and 1.1.
            EXPECT_EQ(f.GetPhysicalProperty().fBvLR, version >= 5 ? 1.1f : 0.6f);
            EXPECT_EQ(f.GetWidth(), version >= 12 ? 1500.0f : 1117.6f);
            EXPECT_FLOAT_EQ(f.GetFaceMaterial(kFaceFront)->GetColor().x, 0.5f * 1.2248803f);
            EXPECT_EQ(f.GetPhysicalProperty().listNonlinearSuK.size(), version >= 13 ? 2u : 0u);
        };
    };
    const std::vector<Row> rows = {
        {"Twill.zfab", Expect::Loads,
         [&](const Fabric& f) {
             twill(f);
             // The archive's image is extracted for the texture that shows it.
             const Texture* base = f.GetMaterial2D(1)->GetFaceRaw(kFaceFront)->GetBaseTexture();
             ASSERT_NE(base, nullptr);
             // Opens the picture from disk by the path the texture holds, so the extracted file
             // must still exist once the read has returned. A QImage that cannot load is null and
             // has size 0 by 0, which fails here too.
             EXPECT_EQ(QImage(base->GetImage()->GetFileName()).size(), QSize(8, 4));
             EXPECT_EQ(f.GetMaterial2D(1)->GetFaceRaw(kFaceFront)->GetTextureSize(kTextureBaseColor).x, 150.0f);
         }},
        {"TwillBody.fab", Expect::Loads, twill},
        {"TwillInContainer.fab", Expect::Loads, twill},
        {"Old2.fab", Expect::LoadsAsOld, old(2, false)},
        {"Old3.fab", Expect::LoadsAsOld, old(3, true)},
        {"Old4.fab", Expect::LoadsAsOld, old(4, false)},
        {"Old5.fab", Expect::LoadsAsOld, old(5, true)},
        {"Old8.fab", Expect::LoadsAsOld, old(8, true)},
        {"Old10.fab", Expect::LoadsAsOld, old(10, true)},
        {"Old12.fab", Expect::LoadsAsOld, old(12, false)},
        {"Old13.fab", Expect::LoadsAsOld, old(13, true)},
        {"Old99.fab", Expect::LoadsAsOld, old(99, true)},
        {"Old13InContainer.fab", Expect::LoadsAsOld, old(13, true)},
        {"Cut.fab", Expect::Refused, nullptr},
        {"RowCountHuge.fab", Expect::Refused, nullptr},
        {"CutMapBody.fab", Expect::Refused, nullptr},
        {"Noise.zfab", Expect::Refused, nullptr},
        {"Nested.zfab", Expect::Refused, nullptr},
    };
    ExpectTableCoversCorpus("Fabric", NamesOf(rows));
    for (const Row& row : rows) {
        SCOPED_TRACE(qPrintable(row.name));
        Fabric fabric;
        // This name and the first colourway row, copied below, are the state a refused file has to
        // leave as it was.
        fabric.SetFabricName(QStringLiteral("Kept"));
        const ColorwayInfoList::Row first = fabric.GetColorwayInfo(0);
        WarningCapture warnings;
        const bool loaded = fabric.ReadFabricFile(CorpusPath("Fabric", row.name), false);
        if (row.expect == Expect::Refused) {
            EXPECT_FALSE(loaded);
            // A refusal must be reported in one of two ways, as a warning or as an entry in the
            // bug reports. Either is enough, and the captured warnings are printed when neither is
            // found.
            EXPECT_TRUE(warnings.Contains(QStringLiteral("Fabric file not read")) || !ListBugReports().isEmpty())
                << qPrintable(warnings.Warnings().join('\n'));
            EXPECT_EQ(fabric.GetFabricName(), "Kept");
            EXPECT_EQ(fabric.GetColorwayInfo(0), first);
            // A refused file must not become the fabric's own file path.
            EXPECT_TRUE(fabric.GetFilePath().isEmpty());
            continue;
        }
        ASSERT_TRUE(loaded);
        // Two rows are expected whatever the version of the file, matching the two colourways
        // added at the top of the test.
        EXPECT_EQ(fabric.GetRowCount(), 2);
        // The physical property is named after the file.
        EXPECT_EQ(fabric.GetPhysicalProperty().qsPhysicalPropertyName, QFileInfo(row.name).baseName());
        row.check(fabric);
    }
}

namespace {

// An outline of count points at x = 0, 10, ... and y = 0, 1, 0 ...
void FillOutline(PointList& points, int count)
{
    // For a count of 4 this gives (0,0), (10,1), (20,0) and (30,1). The points alternate in y, so
    // neighbouring edges are never in one straight line.
    for (int i = 0; i < count; ++i)
        points.push_back(new Point(vec2(static_cast<float>(10 * i), static_cast<float>(i % 2)), false));
    points.UpdatePointIndices();
}

// What the full curve of the line-stream corpus reads as at each version.
void ExpectFullCurve(Line& line, unsigned int v, const PointList& points)
{
    EXPECT_EQ(line.GetType(), 2);
    EXPECT_EQ(line.GetStartPoint(), points[1]);
    EXPECT_EQ(line.GetEndPoint(), points[3]);
    // Guards the index 1 below. Being fatal, it leaves this helper only, so the calling loop still
    // goes on to the next version.
    ASSERT_EQ(line.GetControlPoints().size(), 2u);
    EXPECT_EQ(line.GetControlPoints()[1]->GetSizePositions().size(), v >= 91 ? 2u : 1u);
    EXPECT_EQ(line.GetOrigin().iLineIndex, v >= 64 ? 7 : 0);
    // The second flag is expected to be set up to version 71 and clear from 72 on, so version 70
    // gives {true, true} and version 91 gives {true, false}.
    EXPECT_EQ(line.GetMeshEdgeFlags(), (std::vector<bool>{true, v < 72}));
    ASSERT_EQ(line.GetPins().size(), v >= 70 ? 1u : 0u);
    if (v >= 70) {
        // Group numbers are stored after 208; before, pins take the next one.
        EXPECT_EQ(line.GetPins()[0]->GetGroupIndex(), v > 208 ? 20u : 5u);
    }
    // The large value holds up to and including 211; 212 is the first version expected to give 5.
    EXPECT_EQ(line.GetRubberBandK(), v <= 211 ? 10000000.0f : 5.0f);
    EXPECT_EQ(line.GetOrigin().iShapeIndex, v >= 85 ? 9 : 0);
    EXPECT_EQ(line.GetNotches().size(), v >= 214 ? 2u : 0u);
    EXPECT_EQ(line.IsSeamTaping(), v >= 241);
    EXPECT_EQ(line.GetAvatarTapeIndex(), v >= 242 ? 2 : -1);
    EXPECT_EQ(line.GetDoubleSide(), v >= 253 ? 1 : 0);
    // Three ranges: 100 up to 252, 80 from 253 to 256, and 60 from 257 on. The conditions are
    // tried from the newest down, so their order matters.
    EXPECT_EQ(StoredSideRadius(line), v >= 257 ? 60 : v >= 253 ? 80 : 100);
    // An equality and not a threshold: version 257 alone has side geometry, and the versions after
    // it do not.
    EXPECT_EQ(line.HasSideGeometry(), v == 257);
    EXPECT_EQ(line.GetSeamTapingWidth(), v >= 260 ? 6.0f : 10.0f);
    // A taping line has a fabric; its values are stored from 260 on.
    ASSERT_EQ(line.GetTapingFabric() != nullptr, v >= 241);
    // From 241 to 259 the line has a taping fabric but no stored values for it, so the name is
    // left unchecked there.
    if (v >= 260) {
        EXPECT_EQ(line.GetTapingFabric()->GetPhysicalProperty().qsPhysicalPropertyName, "Tape physical");
    }
}

} // namespace

// Reads single lines from text and binary streams, each against a new outline of four points. The
// version comes from the row and is handed to the reader, so the row's number must match the
// stream it names.
TEST(LineStreamCorpus, EachLineLoadsOrIsRefusedAsItsRowSays)
{
    struct Row {
        QString name;
        unsigned int version;
        Expect expect;
        // Takes the outline as well, because a line's ends are compared by pointer with the very
        // points of that outline and not by position.
        std::function<void(Line&, const PointList&)> check;
    };
    std::vector<Row> rows = {
        {"v030-text-straight.txt", 30, Expect::LoadsAsOld,
         [](Line& line, const PointList& points) {
             EXPECT_EQ(line.GetType(), 0);
             EXPECT_EQ(line.GetStartPoint(), points[2]);
             EXPECT_EQ(line.GetEndPoint(), points[3]);
             EXPECT_FALSE(line.IsRubberBand());
         }},
        {"v040-text-curve.txt", 40, Expect::LoadsAsOld,
         [](Line& line, const PointList&) {
             EXPECT_EQ(line.GetType(), 2);
             EXPECT_EQ(line.GetMeshPointIndices(), (std::vector<uint32_t>{7, 8}));
             EXPECT_EQ(line.GetSpringIndices(), (std::vector<uint32_t>{9, 10}));
             EXPECT_TRUE(line.IsRubberBand());
             EXPECT_EQ(line.GetRubberBandRatio(), 0.7f);
         }},
        {"v049-text-quadratic.txt", 49, Expect::LoadsAsOld,
         [](Line& line, const PointList&) {
             EXPECT_EQ(line.GetType(), 1);
             ASSERT_EQ(line.GetControlPoints().size(), 1u);
             EXPECT_EQ(line.GetControlPoints()[0]->GetPosition2D().y, 25.0f);
         }},
        {"v030-text-end-past-outline.txt", 30, Expect::Refused, nullptr},
        {"v261-binary-cut.bin", 261, Expect::Refused, nullptr},
        {"v100-binary-nan-ratio.bin", 100, Expect::Refused, nullptr},
    };
    // Adds one row per binary version. The number is padded to three digits, so 64 becomes
    // "v064-binary.bin". The lambda copies the version, because the loop variable is gone by the
    // time the check runs.
    for (unsigned int version : LineStreamCorpusVersions()) {
        rows.push_back({QStringLiteral("v%1-binary.bin").arg(version, 3, 10, QLatin1Char('0')), version,
                        Expect::LoadsAsOld,
                        [version](Line& line, const PointList& points) { ExpectFullCurve(line, version, points); }});
    }
    QStringList names = NamesOf(rows);
    names << "v150-binary-list.bin"; // read as a list below
    ExpectTableCoversCorpus("LineStream", names);

    for (const Row& row : rows) {
        SCOPED_TRACE(qPrintable(row.name));
        PointList points(true);
        // The outline has to be filled before the line is read, since the line's ends are resolved
        // to points in it.
        FillOutline(points, 4);
        // Start value for pins without a stored group number; ExpectFullCurve expects 5 for
        // versions 70 to 208, so the two numbers must change together.
        unsigned int pinCounter = 5;
        const QByteArray bytes = ReadCorpusFile("LineStream", row.name);
        StreamFile stream(bytes);
        Line line;
        WarningCapture warnings;
        const bool loaded = line.LoadFromLegacyStream(stream.get(), row.version, points, 42, pinCounter);
        if (row.expect == Expect::Refused) {
            EXPECT_FALSE(loaded);
            EXPECT_EQ(line.GetStartPoint(), nullptr);
            EXPECT_TRUE(line.GetControlPoints().empty());
            // A refused line must not use up a group number, or the pins read after it would be
            // numbered differently.
            EXPECT_EQ(pinCounter, 5u);
            EXPECT_TRUE(warnings.Contains("Line stream")) << qPrintable(warnings.Warnings().join('\n'));
            continue;
        }
        ASSERT_TRUE(loaded);
        // The reader took exactly the line's bytes.
        EXPECT_EQ(stream.Position(), bytes.size());
        row.check(line, points);
    }
}

// Reads two lines in a row from one stream and then looks at what follows them. Version 150
// applies to the whole list, so by the rules of the single lines each full curve has one pin.
TEST(LineStreamCorpus, AListReadsEveryLineAndStopsAtItsEnd)
{
    PointList points(true);
    FillOutline(points, 4);
    unsigned int pinCounter = 1;
    StreamFile stream(ReadCorpusFile("LineStream", "v150-binary-list.bin"));
    LineList list(true);
    ASSERT_TRUE(list.ReadStream(stream.get(), 150, points, 42, pinCounter));
    ASSERT_EQ(list.size(), 2u);
    EXPECT_EQ(list[1]->GetStartPoint(), points[1]);
    EXPECT_EQ(list[1]->GetPins().size(), 1u);
    uint8_t sentinel[4] = {};
    // Goes on from where the list reader stopped. Had it taken a byte too many or too few, these
    // four bytes would not form the sentinel.
    ASSERT_EQ(std::fread(sentinel, 1, 4, stream.get()), 4u);
    // Puts the bytes together with the lowest first. The last one is cast to unsigned before the
    // shift, because a byte of 0x80 or more shifted by 24 would not fit in a signed int.
    EXPECT_EQ(sentinel[0] | sentinel[1] << 8 | sentinel[2] << 16 | static_cast<uint32_t>(sentinel[3]) << 24,
              kStreamSentinel);
}

// Takes each line from file to map to Line, and for accepted records back to bytes, so a value
// that is read but not written, or written in another form, shows up as a difference.
TEST(LineRecordCorpus, EachRecordLoadsOrIsRefusedAndWritesBackTheSame)
{
    struct Row {
        QString name;
        Expect expect;
        // This and the control point count are compared only for rows that load; the zeros in
        // refused rows are fillers.
        int type;
        size_t controls;
    };
    const std::vector<Row> rows = {
        {"straight.rec", Expect::Loads, 0, 0},
        {"quadratic.rec", Expect::Loads, 1, 1},
        {"spline.rec", Expect::Loads, 2, 2},
        {"bezier.rec", Expect::Loads, 3, 2},
        {"arc.rec", Expect::Loads, 4, 1},
        {"rubber-band.rec", Expect::Loads, 0, 0},
        {"end-past-outline.rec", Expect::Refused, 0, 0},
        {"unknown-type.rec", Expect::Refused, 0, 0},
        {"nan-control-point.rec", Expect::Refused, 0, 0},
        {"more-control-points-than-listed.rec", Expect::Refused, 0, 0},
    };
    ExpectTableCoversCorpus("LineRecord", NamesOf(rows));
    for (const Row& row : rows) {
        SCOPED_TRACE(qPrintable(row.name));
        PointList points(true);
        FillOutline(points, 6);
        KqVariantMap map;
        // Required for the refused rows too: their files must parse as maps, so that the refusal
        // comes from the line reader and not from a damaged container.
        ASSERT_TRUE(KqVariantMapLoadFile(map, CorpusPath("LineRecord", row.name)));
        unsigned int pinCounter = 1;
        Line line;
        WarningCapture warnings;
        const bool loaded = line.LoadFromRecord(map, 300, points, 77, pinCounter);
        if (row.expect == Expect::Refused) {
            EXPECT_FALSE(loaded);
            EXPECT_TRUE(warnings.Contains(QStringLiteral("Line record refused")));
            // The line must be left without ends or control points even when the bad value is in a
            // control point, so nothing half-read stays behind.
            EXPECT_EQ(line.GetStartPoint(), nullptr);
            EXPECT_TRUE(line.GetControlPoints().empty());
            continue;
        }
        ASSERT_TRUE(loaded);
        EXPECT_EQ(line.GetType(), row.type);
        EXPECT_EQ(line.GetControlPoints().size(), row.controls);
        // This row has the same type and control count as the straight line, so only these values
        // tell the two apart.
        if (row.name == "rubber-band.rec") {
            EXPECT_TRUE(line.IsRubberBand());
            EXPECT_EQ(line.GetRubberBandRatio(), 0.7f);
            EXPECT_EQ(line.GetRubberBandK(), 20000000.0f);
            EXPECT_EQ(line.GetSideRadiusPercent(), 60);
            EXPECT_EQ(line.GetDoubleSide(), 1);
            EXPECT_EQ(line.GetSeamTapingWidth(), 6.0f);
        }
        // Written again, the record is the file's (with the same name for
        // the placeholder taping fabric, which the writer numbers afresh).
        KqVariantMap again;
        line.SaveToRecord(again);
        std::vector<uint8_t> bytes;
        ASSERT_TRUE(KqVariantMapToByteVector(WithFixedTapingPlaceholder(again), bytes));
        // Compared inside EXPECT_TRUE, so a mismatch is reported as false without printing both
        // byte arrays.
        EXPECT_TRUE(QByteArray(reinterpret_cast<const char*>(bytes.data()), static_cast<qsizetype>(bytes.size())) ==
                    ReadCorpusFile("LineRecord", row.name));
    }
}

namespace {

// A mesh that is not empty, to show what a refusal leaves.
Mesh2D Triangle()
{
    // One triangle over three vertices. The refusal branch of the test below looks for exactly
    // these counts and indices, so both must change together.
    return Mesh2D({vec2(0, 0), vec2(1, 0), vec2(0, 1)}, {0, 1, 2});
}

} // namespace

// Sends each file to one of two readers, chosen by the row's version, and starts from a mesh with
// content so that a refusal can be told from a mesh that was emptied.
TEST(Mesh2DCorpus, EachRecordAndStreamLoadsOrIsRefusedAsItsRowSays)
{
    struct Row {
        QString name;
        Expect expect;
        // Stream files: the stream version; records: 0.
        int version;
        std::function<void(const Mesh2D&)> check;
    };
    // Six vertices form two quads side by side, 0-1-4-3 and 1-2-5-4, which share the edge 1-4;
    // each quad counts as two triangles, hence four.
    auto grid = [](bool textured) {
        return [textured](const Mesh2D& mesh) {
            EXPECT_EQ(mesh.uiVertexCount2D, 6u);
            EXPECT_EQ(mesh.uiTriangleCount, 4u);
            EXPECT_EQ(mesh.uiQuadCount, 2u);
            EXPECT_EQ(mesh.baQuad, (std::vector<uint32_t>{0, 1, 4, 3, 1, 2, 5, 4}));
            EXPECT_EQ(mesh.baRest[5].x, 15.0f);
            EXPECT_EQ(mesh.baRest[5].y, 13.0f);
            // The texture array has one entry per vertex even when the record holds none. Vertex 5
            // then reads 0, whereas with texture it reads its x of 15 times 0.01, or 0.15.
            ASSERT_EQ(mesh.baTex.size(), 6u);
            EXPECT_EQ(mesh.baTex[5].x, textured ? 15.0f * 0.01f : 0.0f);
        };
    };
    std::vector<Row> rows = {
        {"textured-grid.rec", Expect::Loads, 0, grid(true)},
        {"grid-without-texture.rec", Expect::Loads, 0, grid(false)},
        {"without-positions.rec", Expect::LoadsPartly, 0,
         [](const Mesh2D& mesh) {
             // The mesh held three vertices before loading, so zero shows that a partial load
             // replaces the old content, unlike a refusal.
             EXPECT_EQ(mesh.uiVertexCount2D, 0u);
             EXPECT_EQ(mesh.uiTriangleCount, 0u);
         }},
        {"index-out-of-range.rec", Expect::Refused, 0, nullptr},
        {"nan-position.rec", Expect::Refused, 0, nullptr},
        {"stream-v300-cut.bin", Expect::Refused, 300, nullptr},
        {"stream-huge-vertex-count.bin", Expect::Refused, 300, nullptr},
    };
    // Three pairs of neighbouring versions. The expected geometry is the same for all six, and
    // only the quad flag changes, between 238 and 239.
    for (int version : {57, 58, 226, 227, 238, 239}) {
        rows.push_back({QStringLiteral("stream-v%1.bin").arg(version, 3, 10, QLatin1Char('0')), Expect::LoadsAsOld,
                        version, [version](const Mesh2D& mesh) {
                            EXPECT_EQ(mesh.uiTriangleCount, 2u);
                            EXPECT_EQ(mesh.baTri, (std::vector<uint32_t>{0, 1, 2, 0, 2, 3}));
                            EXPECT_EQ(mesh.baRest[2].x, 10.0f);
                            EXPECT_EQ(mesh.baTex[2].y, 1.0f);
                            EXPECT_EQ(mesh.IsQuadMesh(), version >= 239);
                        }});
    }
    ExpectTableCoversCorpus("Mesh2D", NamesOf(rows));
    for (const Row& row : rows) {
        SCOPED_TRACE(qPrintable(row.name));
        Mesh2D mesh = Triangle();
        const QByteArray bytes = ReadCorpusFile("Mesh2D", row.name);
        WarningCapture warnings;
        bool loaded = false;
        // Declared outside the branch because the save further down asks it whether the file had
        // texture coordinates.
        KqVariantMap map;
        if (row.version != 0) {
            StreamFile stream(bytes);
            loaded = mesh.LoadLegacy(stream.get(), row.version);
            // The position is compared only after a successful read, as a refused stream may stop
            // anywhere.
            if (loaded) {
                EXPECT_EQ(stream.Position(), bytes.size());
            }
        } else {
            ASSERT_TRUE(KqVariantMapFromBytes(map, reinterpret_cast<const uint8_t*>(bytes.constData()),
                                              static_cast<size_t>(bytes.size())));
            loaded = mesh.Load(map);
        }
        if (row.expect == Expect::Refused) {
            EXPECT_FALSE(loaded);
            EXPECT_EQ(mesh.uiVertexCount2D, 3u);
            EXPECT_EQ(mesh.baTri, (std::vector<uint32_t>{0, 1, 2}));
            // Only refused records are required to warn; for refused streams the return value and
            // the unchanged mesh are enough.
            if (row.version == 0) {
                EXPECT_FALSE(warnings.Warnings().isEmpty());
            }
            continue;
        }
        ASSERT_TRUE(loaded);
        // Works in both directions: a partial load must warn, and a complete one, old streams
        // included, must stay silent.
        EXPECT_EQ(row.expect == Expect::LoadsPartly, !warnings.Warnings().isEmpty());
        row.check(mesh);
        if (row.expect == Expect::Loads) {
            // Written again, the record is the file's.
            KqVariantMap again;
            // The flag follows the source file. The mesh of "grid-without-texture.rec" has
            // zero-filled texture entries in memory, and saving those would make the bytes differ
            // from the file.
            mesh.Save(again, KqVariantMapContains(map, "baTex"));
            EXPECT_TRUE(MapBytes(again) == bytes);
        }
    }
}

// No row here is refused outright. Positions and triangles are judged separately: a bad index
// leaves the 4 vertices and drops the triangles, while bad positions leave neither.
TEST(Mesh3DCorpus, EachRecordLoadsWhatItHoldsAsItsRowSays)
{
    struct Row {
        QString name;
        Expect expect;
        uint32_t vertices;
        uint32_t triangles;
    };
    const std::vector<Row> rows = {
        {"square.rec", Expect::Loads, 4, 2},
        // The reader keeps what is sound and reports the rest.
        {"positions-short.rec", Expect::LoadsPartly, 0, 0},
        {"index-out-of-range.rec", Expect::LoadsPartly, 4, 0},
        {"positions-wrong-kind.rec", Expect::LoadsPartly, 0, 0},
    };
    ExpectTableCoversCorpus("Mesh3D", NamesOf(rows));
    for (const Row& row : rows) {
        SCOPED_TRACE(qPrintable(row.name));
        KqVariantMap map;
        ASSERT_TRUE(KqVariantMapLoadFile(map, CorpusPath("Mesh3D", row.name)));
        Mesh3D mesh;
        WarningCapture warnings;
        // The result means that everything was read, so a partial load gives false here, whereas
        // Mesh2D returns true for one.
        const bool complete = mesh.Load(map);
        EXPECT_EQ(complete, row.expect == Expect::Loads);
        EXPECT_EQ(warnings.Warnings().isEmpty(), row.expect == Expect::Loads);
        EXPECT_EQ(mesh.GetVertexCount(), row.vertices);
        EXPECT_EQ(mesh.GetTriangleCount(), row.triangles);
        if (row.expect == Expect::Loads) {
            // Stays inside this branch because the partly loaded rows can have no vertices, and
            // index 2 would then be out of range.
            EXPECT_EQ(mesh.GetPositions()[2].z, 2.0f);
            KqVariantMap again;
            mesh.Save(again);
            EXPECT_TRUE(MapBytes(again) == ReadCorpusFile("Mesh3D", row.name));
        }
    }
}

// One read fills two objects, the dynamics record and the physical property passed by pointer.
// Each expectation is worked out from the version number, and a separate stream that ends early is
// read last.
TEST(DynamicsCorpus, EachRecordReadsTheFieldsItsVersionHolds)
{
    // The stream stores the thickness the collision uses; the reader takes
    // 0.5 off up to 265. The record below keeps what it was given.
    class Dynamics : public PatternDynamicsProperties {
    public:
        // Stores the value unchanged, so the test sees what the reader passes: a stored 3.0
        // arrives as 2.5 up to version 265 and as 3.0 from 266.
        void SetAdditionalCollisionThickness(float value) override { fAdditionalCollisionThickness = value; }
    };
    QStringList names;
    for (int version : DynamicsCorpusVersions())
        names << QStringLiteral("v%1.bin").arg(version, 3, 10, QLatin1Char('0'));
    names << "v073-cut.bin";
    ExpectTableCoversCorpus("PatternDynamics", names);

    const PatternPhysicalProperty defaults;
    for (int v : DynamicsCorpusVersions()) {
        SCOPED_TRACE(v);
        StreamFile stream(ReadCorpusFile("PatternDynamics", QStringLiteral("v%1.bin").arg(v, 3, 10, QLatin1Char('0'))));
        PatternPhysicalProperty fabric;
        Dynamics dynamics;
        ASSERT_TRUE(dynamics.ReadLegacyStream(stream.get(), v, &fabric));
        EXPECT_FLOAT_EQ(dynamics.fLu, 0.98f);
        EXPECT_FLOAT_EQ(dynamics.fLv, 0.97f);
        EXPECT_EQ(dynamics.iLayer, v >= 246 ? 3 : 0);
        EXPECT_FLOAT_EQ(dynamics.fAdditionalCollisionThickness, v >= 266 ? 3.0f : 2.5f);
        EXPECT_EQ(dynamics.bFreeze, v >= 71);
        // The pressure is held in two separate ranges, 73 to 199 and from 207 on. Version 203
        // would therefore expect 0, although both 199 and 207 expect 7.
        EXPECT_EQ(dynamics.fPressure, (v >= 73 && v < 200) || v >= 207 ? 7.0f : 0.0f);
        if (v >= 200) {
            // The fabric's values live in the fabric list from then on.
            EXPECT_EQ(fabric.fSuK, defaults.fSuK);
            continue;
        }
        // Up to 43 the name is the type's; text before 36 holds no type;
        // 36 holds the bending stiffness in hundreds.
        EXPECT_EQ(fabric.qsPhysicalPropertyName, v >= 44 ? "Cotton Twill" : v >= 36 ? "Cotton" : "Default");
        EXPECT_EQ(fabric.enFabricType, v >= 36 ? 2 : 0);
        EXPECT_FLOAT_EQ(fabric.fDensity, 0.0003f);
        EXPECT_EQ(fabric.fSvK, 20.0f);
        EXPECT_EQ(fabric.fBuK, v <= 36 ? 40000.0f : 400.0f);
        // Before version 68 there is no separate second bending value and the first is used for
        // both, after its own scaling: 40000 at version 36 and 400 at version 50.
        EXPECT_EQ(fabric.fBvK, v >= 68 ? 450.0f : fabric.fBuK);
        EXPECT_FLOAT_EQ(fabric.fBuLR, 0.6f);
        // Friction arrives at version 66 and the buckling stiffness at 67, so version 66 has the
        // first while the second keeps its default.
        EXPECT_FLOAT_EQ(fabric.fFriction, v >= 66 ? 0.25f : defaults.fFriction);
        EXPECT_FLOAT_EQ(fabric.fBucklingStiffnessV, v >= 67 ? 0.45f : defaults.fBucklingStiffnessV);
    }

    // Cut inside its pressure: false, with what was read kept.
    StreamFile cut(ReadCorpusFile("PatternDynamics", "v073-cut.bin"));
    PatternPhysicalProperty fabric;
    Dynamics dynamics;
    EXPECT_FALSE(dynamics.ReadLegacyStream(cut.get(), 73, &fabric));
    EXPECT_EQ(fabric.qsPhysicalPropertyName, "Cotton Twill");
    // The pressure keeps its initial 0 and not a value made from the bytes that were left, while
    // the name, read before the cut, stays.
    EXPECT_EQ(dynamics.fPressure, 0.0f);
}
