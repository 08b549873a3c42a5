#pragma once

#include <functional>

#include <QColor>
#include <QFrame>
#include <QString>

class QHBoxLayout;
class QSlider;
class QToolButton;

namespace Quilvane {

class ColorDialogServices;
class KqColorSwatchPalette;
class KqTabWidget;

// The colour dialog's swatch library: one tab per opened swatch file, a
// plus tab that opens another, and below them a zoom slider, a button that
// copies the current tab into the custom palette and a display-mode button.
// The open files, the current tab, the zoom and the mode are kept in the
// settings group "Palette" and restored when the frame is built; the first
// time, the assets' default palette is shown.
class KqColorSwatchPaletteFrame : public QFrame {
    Q_OBJECT
public:
    // Asks for a file: (caption, start folder, filter) → the chosen path, ""
    // when the user cancels; without one, the system's open dialog.
    using AskPath = std::function<QString(const QString&, const QString&, const QString&)>;

    // The dialog is the frame's parent; the ask, when given, opens files
    // from the plus tab.
    explicit KqColorSwatchPaletteFrame(ColorDialogServices* dialog, const AskPath& ask = AskPath());
    ~KqColorSwatchPaletteFrame() override;

    ColorDialogServices* GetColorDialog() const { return dialog; }
    // The palette of the tab, or null (the plus tab, or no such tab).
    KqColorSwatchPalette* GetPaletteAt(int index) const;
    KqColorSwatchPalette* GetCurrentPalette() const;
    int GetCurrentIndex() const;
    float GetZoomFactor() const { return zoomFactor; }
    // Chips keep this and read the mode when they lay themselves out.
    int* GetDisplayMode() { return &displayMode; }
    KqTabWidget* GetTabWidget() const { return tabWidget; }
    const AskPath& GetAskPath() const { return askPath; }
    void ClearAllPaletteChips();
    // Adds a tab for the file (an empty path asks for one); false, with no
    // tab added, when nothing was loaded.
    bool AddPalette(const QString& path);

    void LoadViewSettings();
    void SaveViewSettings() const;
    void RestoreOpenedPalettes();
    void SaveOpenedPalettes() const;
    void UpdateModeIcon();
    static QString DefaultPalettePath();

Q_SIGNALS:
    void ColorChanged(QColor color, QString name);
    void ColorSwatchPaletteFrameMoved();
    void CopySwatchColorList(int index);
    void PaletteSelected(int index);
    void OtherPaletteSelected(int index);

public Q_SLOTS:
    void OnOpenSwatchPalette();
    void OnCurrentChanged(int index);
    void OnTabClosed(int tabIndex);
    void OnClickMinusButton();
    void OnClickPlusButton();
    void OnChangeSlider(int i);
    void OnClickedCopyButton();
    void OnChangeDisplayMode();

protected:
    void timerEvent(QTimerEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    void BuildBottomBar();

    int displayMode = 0;
    int openTimer = 0;
    float zoomFactor = 1.0f;
    ColorDialogServices* dialog = nullptr;
    AskPath askPath;
    KqTabWidget* tabWidget = nullptr;
    QWidget* bottomBar = nullptr;
    QHBoxLayout* bottomLayout = nullptr;
    QToolButton* minusButton = nullptr;
    QSlider* zoomSlider = nullptr;
    QToolButton* plusButton = nullptr;
    QToolButton* copyButton = nullptr;
    QToolButton* modeButton = nullptr;
};

} // namespace Quilvane
