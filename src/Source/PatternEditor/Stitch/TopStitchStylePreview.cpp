// The topstitch style's preset choice and list icon.
#include <QFileInfo>
#include <QPainter>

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
    multiStitch->SelectPreset(iMultiStitchPresetIndex);
}

QString TopStitchStyleProperty::GetPreviewBasePath()
{
    const QString dataFolder = GetReadOnlyDataPath();
    return dataFolder.isEmpty() ? QString() : dataFolder + QStringLiteral("Preset/DefaultImage/SST_base.png");
}

void TopStitchStyleProperty::UpdatePreviewPixmap(bool regenerate)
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
    icon = icon.convertToFormat(QImage::Format_ARGB32);
    if (multiStitch) {
        if (regenerate)
            multiStitch->UpdatePreview();
        const QImage& picture = multiStitch->GetPreviewPixmap();
        if (!picture.isNull()) {
            QPainter painter(&icon);
            painter.drawImage(0, 0, picture.scaled(kIconSize, kIconSize, Qt::KeepAspectRatio, Qt::FastTransformation));
        }
    }
    previewIcon = icon;
}

namespace {

// The preset's rendering of the size and kind, scaled to fit; empty without
// a preset.
QImage RenderPresetImage(MultiStitchProperty* preset, int size, int kind)
{
    if (preset == nullptr)
        return QImage();
    preset->RenderPreview(size, size, kind);
    const QImage& picture = preset->GetPreviewPixmap();
    return picture.isNull() ? QImage() : picture.scaled(size, size, Qt::KeepAspectRatio, Qt::SmoothTransformation);
}

} // namespace

void TopStitchStyleProperty::MakeThumbnail()
{
    thumbnail = RenderPresetImage(multiStitch.get(), 72, 1);
}

void TopStitchStyleProperty::MakeLargeView1()
{
    largeView1 = RenderPresetImage(multiStitch.get(), 500, 1);
}

void TopStitchStyleProperty::MakeLargeView2()
{
    largeView2 = RenderPresetImage(multiStitch.get(), 500, 2);
}

} // namespace Quilvane
