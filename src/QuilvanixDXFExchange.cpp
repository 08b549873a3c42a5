// The pattern drawing's import, merge, refresh and export through the window.
#include <QSettings>

#include "Quilvanix.h"
#include "Source/Common/MessageBoxHelpers.h"
#include "Source/PatternEditor/Garment/DXFImportOption.h"

namespace Quilvane {

void Quilvanix::LoadDxfKind(const QString& path, bool add, QSettings* settings, const QString& folder, bool& result)
{
    result = ImportDxfFile(path, add);
    RememberFolder(settings, "CurrentDxfFilePath", folder);
}

bool Quilvanix::ImportDxfFile(const QString& path, bool /*add*/)
{
    ShowFormatNotSupportedYet(tr("DXF File (*.dxf)"), path);
    return false;
}

void Quilvanix::RegisterExchangeKindWriters() {}

bool Quilvanix::ExportDxf(const QString& /*path*/, const DXFExportOption& /*options*/)
{
    return false;
}

void Quilvanix::ImportPatternFile(const DXFImportOption& /*options*/) {}

} // namespace Quilvane
