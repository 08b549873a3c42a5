#pragma once

#include <QList>
#include <QString>

#include "KqWidget/KqColorPalette/PaletteInterface.h"

class QGridLayout;
class QLabel;
class QScrollArea;
class QVBoxLayout;

namespace Quilvane {

class KqColorSwatchChip;
class KqColorSwatchPaletteFrame;

// One tab of the swatch library: the name of a swatch file above a grid of
// read-only chips, one per colour of the file. Loading the file appends its
// colours to the dialog's swatch entry lists, where they become the list of
// the tab the frame adds next.
class KqColorSwatchPalette : public PaletteInterface {
    Q_OBJECT
public:
    // An empty path asks the user for the file. Without a Qt parent until
    // the frame adds the palette as a tab.
    KqColorSwatchPalette(KqColorSwatchPaletteFrame* frame, const QString& path);
    ~KqColorSwatchPalette() override;

    void ResetMembers() override;
    void EmptyHook() override {}
    float GetZoomFactor() override;
    void UpdateChipStyle(int index, bool hovered) override;
    void UpdateAllChipStyles() override;
    void ClearChips() override;

    void LoadPalette(const QString& path);
    // The file name without its extension; empty when no file was loaded.
    QString GetDisplayName() const { return displayName; }
    QString GetFilePath() const { return filePath; }
    int GetColumnCount() const { return columnCount; }
    const QList<KqColorSwatchChip*>& GetChips() const { return chips; }
    // A relayout 15 ms from now, replacing a pending one.
    void RestartRelayoutTimer();

Q_SIGNALS:
    void ChipSelected(QColor color, QString name);

public Q_SLOTS:
    // Rebuilds the chips from the entries of the frame's current tab.
    void OnUpdate();

protected:
    void timerEvent(QTimerEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void BuildUi();
    void TakeChipsOut();

    int relayoutTimer = 0;
    int columnCount = -1;
    QVBoxLayout* mainLayout = nullptr;
    QScrollArea* scrollArea = nullptr;
    QLabel* nameLabel = nullptr;
    QWidget* contents = nullptr;
    QGridLayout* chipGrid = nullptr;
    KqColorSwatchPaletteFrame* frame = nullptr;
    QString displayName;
    QString filePath;
    QList<KqColorSwatchChip*> chips;
};

} // namespace Quilvane
