#pragma once

#include <QString>

namespace Quilvane {

// The application's colour theme, one instance for the process. Colours are
// style-sheet colour texts ("#RRGGBB" or a colour name), used as they stand.
// Only what the views draw with is held so far.
class ColorAndStyleSheet {
public:
    static ColorAndStyleSheet* GetInstance();
    static void DestroyInstance();

    ColorAndStyleSheet();
    virtual ~ColorAndStyleSheet();
    ColorAndStyleSheet(const ColorAndStyleSheet&) = delete;
    ColorAndStyleSheet& operator=(const ColorAndStyleSheet&) = delete;

    void SetDefaults();

    // The outline of the camera's frame in the 3D view.
    const QString& GetFrameOverlayColor() const { return frameOverlayColor; }
    void SetFrameOverlayColor(const QString& color) { frameOverlayColor = color; }

private:
    QString frameOverlayColor;
};

} // namespace Quilvane
