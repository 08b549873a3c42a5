// An outside reader takes the export as a valid drawing with the outlines
// where they were drawn.
#include <gtest/gtest.h>

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>
#include <QTextStream>

#include "Source/DXF/DXFExportOption.h"
#include "Source/PatternEditor/Line/Line.h"
#include "Source/PatternEditor/Line/Point.h"
#include "Source/PatternEditor/Shape/Notch.h"
#include "support/FreshPatternEditorTest.h"
#include "support/IndependentReaders.h"

using namespace Quilvane;

namespace {

// Audits the drawing and prints, per block, the vertices of its layer-1
// polylines as one JSON line after the marker.
const char* kReadBack = R"(
import json, sys
import ezdxf
doc = ezdxf.readfile(sys.argv[1])
auditor = doc.audit()
blocks = {}
for block in doc.blocks:
    if block.name.startswith('*'):
        continue
    outlines = []
    for entity in block:
        if entity.dxftype() == 'POLYLINE' and entity.dxf.layer == '1':
            outlines.append([[v.dxf.location.x, v.dxf.location.y] for v in entity.vertices])
    blocks[block.name] = outlines
inserts = [e.dxf.name for e in doc.modelspace() if e.dxftype() == 'INSERT']
print('RESULT:' + json.dumps({'errors': len(auditor.errors), 'blocks': blocks, 'inserts': inserts}))
)";

// Treats the matrix as nine values stored column by column and the point as (x, y, 1), so entries
// 6 and 7 are the shift. With an identity matrix and m[6] = 300, (10, 0) becomes (310, 0).
vec2 Apply(const mat3& m, const vec2& p)
{
    return vec2(m[0] * p.x + m[3] * p.y + m[6], m[1] * p.x + m[4] * p.y + m[7]);
}

class DXFWriterEzdxfTest : public QuilvanixTest::FreshPatternEditorTest {};

TEST_F(DXFWriterEzdxfTest, TheOutsideReaderFindsEveryOutlineWithoutErrors)
{
    // Without the Python module the test is skipped, not failed, so the suite still runs on a
    // machine that lacks it.
    if (!QuilvanixTest::PythonHasModule("ezdxf"))
        GTEST_SKIP() << QuilvanixTest::kEzdxfMissing;

    auto* curved = new Pattern(std::vector<vec2>{vec2(0, 0), vec2(100, 0), vec2(150, 50), vec2(100, 100), vec2(0, 100)},
                               std::vector<int>{0, 0, 2, 0, 0});
    curved->SetName("FRONT");
    editor->GetPatterns().AddPattern(curved, editor.get());
    curved->GetLineList()[0]->AddNotch(0.5f, NotchInfo());
    Pattern* square = AddPattern();
    square->SetName("BACK");

    QTemporaryDir folder;
    const QString path = folder.filePath("pair.dxf");
    QString text;
    QTextStream stream(&text);
    // The export writes to the stream. The file at this path is created by the test itself, below.
    ASSERT_TRUE(editor->ExportDXF(stream, path, DXFExportOption()));
    // Flushed before the text is read, so that nothing is left in the stream's buffer.
    stream.flush();
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(text.toLatin1());
    // Closed before Python starts, so that the other process sees the complete file.
    file.close();

    const QuilvanixTest::ProcessOutput output = QuilvanixTest::RunPython(kReadBack, {path});
    ASSERT_TRUE(output.finished) << output.err.toStdString();
    // The marker picks the JSON line out of whatever else the script or its modules print.
    const QJsonObject result =
        QJsonDocument::fromJson(QuilvanixTest::MarkedLine(output.out, "RESULT:").toUtf8()).object();
    // A missing key gives -1, so a script that produced no result does not pass as zero errors.
    EXPECT_EQ(result["errors"].toInt(-1), 0) << output.out.toStdString();
    EXPECT_EQ(result["inserts"].toArray(), (QJsonArray{"FRONT_M", "BACK_M"}));

    // Straight lines by their start points, the curve by its start and its
    // control point (the default ASTM form).
    const std::vector<std::pair<QString, std::vector<vec2>>> expected = {
        {"FRONT_M",
         {Apply(curved->GetWorldMatrix(), curved->GetLineList()[0]->GetStartPoint()->GetPosition2D()),
          Apply(curved->GetWorldMatrix(), curved->GetLineList()[1]->GetStartPoint()->GetPosition2D()), vec2(150, 50),
          Apply(curved->GetWorldMatrix(), curved->GetLineList()[2]->GetStartPoint()->GetPosition2D()),
          Apply(curved->GetWorldMatrix(), curved->GetLineList()[3]->GetStartPoint()->GetPosition2D())}},
        {"BACK_M", {}},
    };
    // The entry for BACK_M is empty in the table above; its points are collected here from the
    // square's own lines.
    std::vector<vec2> back;
    for (Line* line : square->GetLineList())
        back.push_back(Apply(square->GetWorldMatrix(), line->GetStartPoint()->GetPosition2D()));
    for (const auto& [name, wanted] : expected) {
        SCOPED_TRACE(name.toStdString());
        const QJsonArray outlines = result["blocks"].toObject()[name].toArray();
        // Exactly one outline per block, checked before element 0 is taken.
        ASSERT_EQ(outlines.size(), 1);
        const QJsonArray vertices = outlines[0].toArray();
        const std::vector<vec2>& points = name == "BACK_M" ? back : wanted;
        // Must stop the test on a mismatch, because the loop reads both lists with one index.
        ASSERT_EQ(size_t(vertices.size()), points.size());
        for (size_t i = 0; i < points.size(); ++i) {
            // The tolerance applies to each coordinate and covers the rounding between float
            // positions and decimal text.
            EXPECT_NEAR(vertices[qsizetype(i)].toArray()[0].toDouble(), points[i].x, 0.01) << i;
            EXPECT_NEAR(vertices[qsizetype(i)].toArray()[1].toDouble(), points[i].y, 0.01) << i;
        }
    }
}

} // namespace
