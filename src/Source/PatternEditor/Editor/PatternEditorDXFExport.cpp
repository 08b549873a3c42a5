// The editor's patterns written as a DXF file.
#include <QTextStream>

#include "Source/DXF/DXFExportOption.h"
#include "Source/DXF/DXFWriter.h"
#include "Source/PatternEditor/Editor/PatternEditor.h"

namespace Quilvane {

bool PatternEditor::ExportDXF(QTextStream& stream, const QString& path, const DXFExportOption& options)
{
    // With no patterns nothing is written to the stream and the caller gets false.
    if (GetPatterns().empty())
        return false;
    // Has to come before the write, so that the file takes the optimised curves.
    if (options.optimiseAllCurvePoints)
        OptimizeAllCurvePoints(false, nullptr);
    DXFWriter writer(this, options);
    writer.Write(stream, path);
    return true;
}

} // namespace Quilvane
