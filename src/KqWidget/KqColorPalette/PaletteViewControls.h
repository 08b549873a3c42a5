#pragma once

// The zoom slider, display-mode button and their stored settings, alike in
// the swatch library and the custom palette.

#include <functional>
#include <optional>

#include <QIcon>
#include <QString>

class QSlider;

namespace Quilvane {

// An icon with its normal and hovered images (the hovered one also for the
// selected state when asked).
QIcon PaletteButtonIcon(const QString& normal, const QString& active, bool activeAlsoSelected);
// The display-mode button's icon for the list (0), small list (1) or
// thumbnail (2) mode; an empty icon for any other.
QIcon PaletteDisplayModeIcon(int displayMode);
// The chip zoom for a slider position; none just around the middle, where
// the slider snaps back to 50.
std::optional<float> PaletteZoomFactor(int slider);
// Sets the slider from the "Palette" settings stored under the key prefix
// (50 when none is stored; a stored value out of 1..100 leaves it), calling
// onSlider for 1, to which the slider emits nothing. Answers the stored
// display mode (0 when none).
int LoadPaletteViewSettings(const QString& prefix, QSlider* slider, const std::function<void(int)>& onSlider);
void SavePaletteViewSettings(const QString& prefix, int displayMode, const QSlider* slider);

} // namespace Quilvane
