// Reads a DXF pattern file the way the pattern import does: the drawing is
// loaded and converted into pieces, then graded by the file's own sizes, by
// a table of grade rules, or by none, and every block is cut into the
// segments of a refresh. Nothing may crash, hang or trip an assertion; every
// per-size position list holds at most one entry per size, and the segment
// indices run on over the block.
#include <cstddef>
#include <cstdint>
#include <memory>

#include <QByteArray>

#include "Source/DXF/DXFLoader.h"
#include "Source/DXF/GradingRuleTable.h"

#include "fuzz/FuzzSupport.h"

using namespace Quilvane;

using QuilvanixFuzz::Check;

namespace {

void CheckLine(const DXFPolyline& line, size_t sizes)
{
    for (const DXFPoint& point : line.GetPoints())
        Check(point.GetGradePositions().size() <= sizes);
}

void CheckPieces(const DXFLoader& loader, size_t tableSizes)
{
    for (const DXFPiece& piece : loader.GetPieces()) {
        const size_t sizes = std::max(piece.GetBlocks().size(), tableSizes);
        for (const DXFBlock& block : piece.GetBlocks()) {
            CheckLine(block.boundary, sizes);
            CheckLine(block.secondOutline, sizes);
            CheckLine(block.drillHoles, sizes);
            for (const DXFPolyline& line : block.internalLines)
                CheckLine(line, sizes);
            int next = 0;
            for (const std::vector<DXFLineSegment>& segments : block.CollectLineSegments()) {
                Check(!segments.empty());
                for (const DXFLineSegment& segment : segments)
                    Check(segment.index == next++);
            }
        }
    }
}

// grading 0: the file's own sizes (a table from the loader when it has
// several), 1: a table of rules as a grade rule file gives, 2: none.
void ReadOnce(const QString& path, uint8_t flags, int grading)
{
    DXFImportOption options;
    options.filePath = path;
    options.autoScale = (flags & 1) != 0;
    options.importAnnotations = (flags & 2) != 0;
    options.swapCuttingAndSewingLine = (flags & 4) != 0;
    options.importDrawCurvePoints = (flags & 8) != 0;
    options.scale = (flags & 16) != 0 ? 25.4f : 1.0f;
    DXFLoader loader(options);
    if (!loader.Load(path)) {
        Check(loader.GetPieces().empty());
        return;
    }
    loader.Convert();
    (void)loader.HasNoBoundary();
    (void)loader.GetTotalOutlineArea();
    Check(loader.GetSizeNames().isEmpty() == !loader.IsMultiSize());

    std::unique_ptr<GradingRuleTable> table;
    if (grading == 0 && loader.IsMultiSize()) {
        table = std::make_unique<GradingRuleTable>(loader);
    } else if (grading == 1) {
        table = std::make_unique<GradingRuleTable>(QStringLiteral("rules"), QStringList{"S", "M", "L"}, 1);
        for (int rule = 0; rule < 16; ++rule)
            table->SetGradeRule(rule, {{"S", vec2(-1.0f * rule, 0.5f)}, {"L", vec2(1.0f * rule, -0.5f)}});
    }
    loader.ApplyGradingRuleTable(grading == 2 ? nullptr : table.get());
    CheckPieces(loader, table ? static_cast<size_t>(table->GetSizeCount()) : 0u);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    QuilvanixFuzz::SetUpOnce();
    const QByteArray input(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    const QString path = QuilvanixFuzz::WriteInputFile(input, QStringLiteral("f.dxf"));
    // The options come from the input's length, so that the seeds stay
    // plain files of the format.
    const uint8_t flags = static_cast<uint8_t>(size * 7u);
    ReadOnce(path, flags, static_cast<int>(size % 3));
    ReadOnce(path, static_cast<uint8_t>(~flags), static_cast<int>((size + 1) % 3));
    return 0;
}
