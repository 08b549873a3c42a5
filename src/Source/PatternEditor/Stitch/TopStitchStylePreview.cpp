// The topstitch style's preset choice and list icon.
#include <QFileInfo>

#include "Source/Common/PathUtility.h"
#include "Source/Ingredient/Library/Library.h"
#include "Source/PatternEditor/Stitch/TopStitchStyleProperty.h"

namespace Quilvane {

namespace {

constexpr int kIconSize = 36;

} // namespace

void TopStitchStyleProperty::SelectMultiStitchPreset(int index)
{
    if (!multiStitch)
        return;
    const bool several = Library::GetInstance()->GetMultiStitchPresetFiles().size() > 1;
    iMultiStitchPresetIndex = several ? index + 2 : 0;
}

QString TopStitchStyleProperty::GetPreviewBasePath()
{
    const QString dataFolder = GetReadOnlyDataPath();
    return dataFolder.isEmpty() ? QString() : dataFolder + QStringLiteral("Preset/DefaultImage/SST_base.png");
}

void TopStitchStyleProperty::UpdatePreviewPixmap(bool /*regenerate*/)
{
    // Without the base image the icon starts transparent, so that a style
    // always has an icon of the list's size.
    const QString basePath = GetPreviewBasePath();
    QImage icon;
    if (!basePath.isEmpty() && QFileInfo(basePath).isFile())
        icon.load(basePath);
    if (icon.isNull()) {
        icon = QImage(kIconSize, kIconSize, QImage::Format_ARGB32);
        icon.fill(Qt::transparent);
    }
    // The preset has no preview picture of its own to paint over the base,
    // so the icon is the base image.
    previewIcon = icon.convertToFormat(QImage::Format_ARGB32);
}

} // namespace Quilvane
