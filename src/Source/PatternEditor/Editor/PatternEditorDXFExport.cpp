// The editor's patterns written as a DXF file.
#include <QTextStream>

#include "Source/DXF/DXFExportOption.h"
#include "Source/PatternEditor/Editor/PatternEditor.h"

namespace Quilvane {

bool PatternEditor::ExportDXF(QTextStream& /*stream*/, const QString& /*path*/, const DXFExportOption& /*options*/)
{
    return false;
}

} // namespace Quilvane
