#pragma once

#include <QPoint>
#include <QString>

#include "KqWidget/KqCustomWidget.h"

class QHBoxLayout;
class QLabel;
class QLineEdit;

namespace Quilvane {

class ColorDialogServices;
class PaletteColorEntry;
class PaletteInterface;

// One named colour of a palette: a colour square with its name beside it.
// The chip holds no colour: it finds its entry in the dialog's lists by its
// index. Pressing it makes the entry the dialog's colour. Custom chips
// (kind 0) can be renamed, deleted, dragged to a new place and take chips
// dropped on them; swatch-library chips (kind 1) are read-only.
class KqColorSwatchChip : public KqCustomWidget {
    Q_OBJECT
public:
    static constexpr int kCustomKind = 0;
    static constexpr int kSwatchKind = 1;

    // The dialog is also the chip's Qt parent until a palette's layout
    // adopts it. The entry at index must exist.
    KqColorSwatchChip(ColorDialogServices* dialog, PaletteInterface* palette, int index, float zoom, int nameWidth,
                      int kind, int* displayMode);
    ~KqColorSwatchChip() override;

    void SetIndex(int value) { index = value; }
    int GetIndex() const { return index; }
    int GetKind() const { return kind; }
    // 0 hides the name.
    void SetDisplayMode(int mode);
    void SetNameWidth(int width);
    void SetZoom(float zoom);
    // The entry at the index in the chip's list, or null.
    PaletteColorEntry* GetEntry() const;

    // A chip dropped on this one with a move: the custom palette moves it
    // before this chip, or inserts the dialog's colour here for a swatch
    // chip. False (nothing done) for a swatch chip as target or another
    // source.
    bool TakeDroppedChip(const KqColorSwatchChip* source);
    // The inline rename field is open.
    bool IsRenaming() const;

public Q_SLOTS:
    void OntextChanged(const QString& text);
    void OnreturnPressed();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dragLeaveEvent(QDragLeaveEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    void UpdateName();
    void UpdateColorSquare(float zoom);
    void StartInlineRename();
    void FinishInlineRename();
    void RenameWithDialog();
    void SetSquareWidthForDrop(bool hovering);
    void ShowMenu(const QPoint& globalPosition);
    bool RequireEntry() const;

    ColorDialogServices* dialog = nullptr;
    PaletteInterface* palette = nullptr;
    int kind = kCustomKind;
    int namesShown = 0;
    int index = -1;
    bool edited = false;
    bool pressed = false;
    QPoint pressPoint;

    QHBoxLayout* horizontalLayout = nullptr;
    QWidget* guideLineWidget = nullptr;
    QLabel* colorLabel = nullptr;
    QLabel* colorNameLabel = nullptr;
    QLineEdit* colorNameLineEdit = nullptr;
};

} // namespace Quilvane
