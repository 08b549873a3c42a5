#pragma once

#include <functional>

#include <QList>
#include <QPair>
#include <QRgb>
#include <QString>

#include "KqWidget/KqColorPalette/PaletteInterface.h"

class QGridLayout;
class QPushButton;
class QScrollArea;
class QSlider;
class QToolButton;
class QVBoxLayout;

namespace Quilvane {

class ColorDialogServices;
class KqColorSwatchChip;

// The colour dialog's panel of the user's own swatches: an "ADD" button for
// the dialog's colour, a zoom slider, buttons that open a swatch file into
// the palette, save it as one, empty it and switch the display mode, and
// one custom chip per colour in a scroll area. The colours are the dialog's
// custom entries; chip i always shows entry i. At construction the entries
// come from "Custom_Palette.aco" in the custom palette folder, else from the
// assets' "Default_Palette.aco".
class KqCustomColorPalette : public PaletteInterface {
    Q_OBJECT
public:
    // Asks for a file: (caption, start folder, filter) → the chosen path, ""
    // when the user cancels; without one, the system's file dialogs.
    using AskPath = std::function<QString(const QString&, const QString&, const QString&)>;

    // The palette has no Qt parent; the dialog's layout adopts it. The ask,
    // when given, chooses the files of open and save.
    explicit KqCustomColorPalette(ColorDialogServices* dialog, const AskPath& ask = AskPath());
    ~KqCustomColorPalette() override;

    void ResetMembers() override;
    void EmptyHook() override {}
    float GetZoomFactor() override { return zoomFactor; }
    void UpdateChipStyle(int index, bool hovered) override;
    void UpdateAllChipStyles() override;
    void ClearChips() override;

    // Deletes the first selected colour; nothing without one.
    void DeleteSelectedColor();
    // Source kind 0: moves the custom colour at source before the one at
    // target (to the end for the chip count). Kind 1 (a swatch chip):
    // inserts a selected copy of the dialog's colour at target.
    void MoveOrInsertChip(int target, int source, int sourceKind);

    // Writes the colours to "Custom_Palette.aco" in the custom palette
    // folder when they differ from those last read or written there; true
    // when the file was written. A file that was read only in part (or not
    // at all) is thus left as it is while the palette stays unchanged.
    bool SaveIfChanged();
    // Whether the colours (names, values or order) differ from those last
    // read from or written to the custom palette file.
    bool IsChanged() const;
    // The file SaveIfChanged writes.
    static QString CustomPaletteFilePath();

    int GetDisplayMode() const { return displayMode; }
    int GetColumnCount() const { return columnCount; }
    int GetNameWidth() const { return nameWidth; }
    const QList<KqColorSwatchChip*>& GetChips() const { return chips; }

public Q_SLOTS:
    void OnAddCustomColor();
    void OnClickMinusButton();
    void OnClickPlusButton();
    void OnChangeSlider(int i);
    void OnOpenPaletteFromFile();
    void OnOpenPaletteFromFile2();
    void OnSavePaletteToFile();
    void OnSavePaletteToFile2();
    void OnResetPalette();
    void OnChangeDisplayMode();
    void OnCopyFromColorPalette(bool bAdd);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void timerEvent(QTimerEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    using Snapshot = QList<QPair<QString, QRgb>>;

    void InitUi();
    void CreateControlRow();
    void CreateScrollArea();
    void ConnectControls();
    void LoadSettings();
    void SaveSettings() const;
    void LoadPaletteFile();
    bool ReadPaletteFile(const QString& path);
    void CreateChips();
    KqColorSwatchChip* NewChip(int index);
    void AppendChip();
    void RemoveChipsFromGrid();
    void RelayoutChips();
    void RenumberChips();
    void DeleteAllColors();
    void UpdateModeIcon();
    void RestartRelayoutTimer();
    Snapshot TakeSnapshot() const;

    ColorDialogServices* dialog = nullptr;
    int relayoutTimer = 0;
    int openTimer = 0;
    int saveTimer = 0;
    int displayMode = 0;
    int nameWidth = 0;
    float zoomFactor = 1.0f;
    int columnCount = -1;
    // The colours as last read from or written to the custom palette file.
    Snapshot stored;
    AskPath askPath;

    QVBoxLayout* mainLayout = nullptr;
    QGridLayout* buttonLayout = nullptr;
    QPushButton* addButton = nullptr;
    QToolButton* minusButton = nullptr;
    QSlider* zoomSlider = nullptr;
    QToolButton* plusButton = nullptr;
    QToolButton* openButton = nullptr;
    QToolButton* saveButton = nullptr;
    QToolButton* resetButton = nullptr;
    QToolButton* modeButton = nullptr;
    QScrollArea* scrollArea = nullptr;
    QWidget* contents = nullptr;
    QGridLayout* chipGrid = nullptr;
    QList<KqColorSwatchChip*> chips;
};

} // namespace Quilvane
