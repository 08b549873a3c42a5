/*
 * Supplies the icons, the zoom curve and the stored view settings behind a palette's controls.
 * Loading and saving build their keys from the same group, prefix and suffixes, so a palette must
 * pass the same prefix to both to get its view back.
 */
#include "KqWidget/KqColorPalette/PaletteViewControls.h"

#include <QSettings>
#include <QSlider>

namespace Quilvane {

QIcon PaletteButtonIcon(const QString& normal, const QString& active, bool activeAlsoSelected)
{
    QIcon icon;
    icon.addFile(normal, QSize(1000, 1000), QIcon::Normal, QIcon::Off);
    icon.addFile(active, QSize(1000, 1000), QIcon::Active, QIcon::Off);
    if (activeAlsoSelected)
        icon.addFile(active, QSize(1000, 1000), QIcon::Selected, QIcon::Off);
    return icon;
}

QIcon PaletteDisplayModeIcon(int displayMode)
{
    QString stem;
    if (displayMode == 0)
        stem = QStringLiteral("viewlist");
    else if (displayMode == 1)
        stem = QStringLiteral("viewlist_small");
    else if (displayMode == 2)
        stem = QStringLiteral("viewthumb");
    // An unknown mode leaves the stem empty, and returning here avoids building paths to images
    // for it.
    if (stem.isEmpty())
        return QIcon();
    return PaletteButtonIcon(QStringLiteral(":/Quilvanix/Resources/Property/btn_icon_%1_none.svg").arg(stem),
                             QStringLiteral(":/Quilvanix/Resources/Property/btn_icon_%1_over.svg").arg(stem), false);
}

std::optional<float> PaletteZoomFactor(int slider)
{
    // These positions carry no zoom, so the caller must check for an empty result before using the
    // value. 50 itself is outside both ranges and gives 1.0.
    if ((slider >= 46 && slider <= 49) || (slider >= 51 && slider <= 54))
        return std::nullopt;
    if (slider >= 50)
        return static_cast<float>(slider) / 50.0f;
    // The lower half is flatter than the upper one: 1 gives about 0.5 and 45 about 0.95, while 100
    // gives 2.0 above. The offset makes this line reach 1.0 at 50, where the two halves meet.
    return static_cast<float>(static_cast<double>(static_cast<float>(slider) / 98.0f) + 0.4897959183673469);
}

int LoadPaletteViewSettings(const QString& prefix, QSlider* slider, const std::function<void(int)>& onSlider)
{
    QSettings settings;
    settings.beginGroup(QStringLiteral("Palette"));
    const int stored = settings.value(prefix + QStringLiteral("SliderValue"), -1).toInt();
    // The default passed above doubles as the mark for a missing value. Text that is not a number
    // reads as 0 and so leaves the slider alone.
    if (stored == -1) {
        slider->setValue(50);
    } else if (stored >= 1 && stored <= 100) {
        slider->setValue(stored);
        if (stored == 1)
            onSlider(1);
    }
    return settings.value(prefix + QStringLiteral("DisplayType"), 0).toInt();
}

void SavePaletteViewSettings(const QString& prefix, int displayMode, const QSlider* slider)
{
    QSettings settings;
    settings.beginGroup(QStringLiteral("Palette"));
    settings.setValue(prefix + QStringLiteral("DisplayType"), displayMode);
    settings.setValue(prefix + QStringLiteral("SliderValue"), slider->value());
}

} // namespace Quilvane
