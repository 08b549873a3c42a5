#pragma once

#include <QPoint>
#include <QRect>
#include <QSize>
#include <QString>

#include "KqWidget/KqParentTitleBar.h"

class QFrame;
class QHBoxLayout;
class QLabel;
class QToolButton;

namespace Quilvane {

// The title bar of the frameless dialogs and tool windows: a coloured frame
// with the centred title, a close button and, for windows that fold to
// their title, fold and unfold buttons. Dragging the bar moves the window;
// with resizing on, dragging within 5 pixels of its top corners resizes it
// while the opposite corner stays.
class TitleBar : public KqParentTitleBar {
    Q_OBJECT
public:
    // Close modes: 0 the close button closes the owner, 1 it is hidden, 2 it
    // emits XButtonClicked; any other value shows a button that does nothing.
    TitleBar(QWidget* owner, const QString& title, int closeMode, bool resizable, bool foldable,
             bool foldButtonsOnLeft);

    void SetTitle(const QString& text);
    QString GetTitle() const { return title; }

    // Fixed widths of the two spacers and, when foldable, of the two fillers
    // around the title. SetFixedWidth takes one of them: 0 left spacer,
    // 1 right spacer, 2 left filler, 3 right filler; other indexes do nothing.
    void SetFixedWidths(int leftSpacer, int rightSpacer, int leftFiller, int rightFiller);
    void SetFixedWidth(int index, int width);

    // The content frame's size when folded and when unfolded, unscaled. The
    // flag is kept for the callers and has no effect.
    void SetMinimumWindowSize(int width, int height, bool flag = false);
    void SetMaximumWindowSize(int width, int height, bool flag = false);
    QSize GetMinimumWindowSize() const { return minimumWindowSize; }
    QSize GetMaximumWindowSize() const { return maximumWindowSize; }

    bool IsFolded() const { return folded; }
    // Sets the flag only; the slots fold and unfold the window.
    void SetFolded(bool on) { folded = on; }

    bool IsResizable() const { return resizable; }
    int GetCloseMode() const { return closeMode; }

Q_SIGNALS:
    void XButtonClicked();

public Q_SLOTS:
    void OnClickFoldButton();
    void OnClickUnfoldButton();

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void OnScaleChangedByRelease() override;
    void OnScaleChangedByShow() override;

private:
    void ApplyStyle();
    // Which top corner the global point is near (within 5 pixels of the
    // owner's edges); sets the cursor and, with the left button held,
    // whether a press starts a corner resize.
    void UpdateEdgeState(const QPoint& globalPosition, bool leftButtonHeld);
    // Hands a move or corner resize to the window system where it offers
    // one; false where the bar must move the window itself.
    bool StartSystemMoveOrResize();
    // Folds the content frame to the folded size at the current scale;
    // keepUnfoldedSize leaves the stored unfolded size as it is.
    void Fold(bool keepUnfoldedSize);
    QFrame* FindContentFrame() const;

    QLabel* titleLabel = nullptr;
    QLabel* leftSpacer = nullptr;
    QLabel* rightSpacer = nullptr;
    QLabel* leftFiller = nullptr;
    QLabel* rightFiller = nullptr;
    QHBoxLayout* outerLayout = nullptr;
    QFrame* titleFrame = nullptr;
    QHBoxLayout* innerLayout = nullptr;
    QToolButton* closeButton = nullptr;
    QToolButton* foldButton = nullptr;
    QToolButton* unfoldButton = nullptr;
    QPoint dragOffset;
    QPoint pressPosition;
    QRect pressGeometry;
    bool resizing = false;
    bool nearLeft = false;
    bool nearRight = false;
    bool nearTop = false;
    QString title;
    bool resizable = false;
    int closeMode = 0;
    bool foldable = false;
    bool foldButtonsOnLeft = false;
    bool folded = false;
    bool ownerHadSizeGrip = false;
    QSize minimumWindowSize = QSize(1, 1);
    QSize maximumWindowSize = QSize(1, 1);
    bool pressed = false;
    // The window system moves or resizes the window for this press; it
    // stays set until the bar sees the button released.
    bool systemDrag = false;
};

} // namespace Quilvane
