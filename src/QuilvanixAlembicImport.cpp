// The scene archive's import through the window.
#include <QSettings>

#include "Quilvanix.h"
#include "Source/Common/MessageBoxHelpers.h"

namespace Quilvane {

void Quilvanix::LoadAlembicKind(const QString& path, bool /*add*/, QSettings* settings, const QString& folder,
                                bool& result)
{
    ShowFormatNotSupportedYet(tr("Alembic archives (.abc)"), path);
    result = false;
    RememberFolder(settings, "CurrentAlembicFilePath", folder);
}

} // namespace Quilvane
