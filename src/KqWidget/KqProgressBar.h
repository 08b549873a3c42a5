#pragma once

#include <memory>

#include <QPixmap>
#include <QProgressDialog>
#include <QString>

#include "Source/Common/ResizingWidget/KqResizingWidgetInterface.h"

class QHBoxLayout;
class QLabel;
class QMouseEvent;
class QPaintEvent;
class QSpacerItem;
class QToolButton;
class QVBoxLayout;

// The progress window of long operations on the GUI thread: a small
// frameless window with a bar painted from three pieces over a frame and a
// background image, a white caption "<text>... <percent>%" and an optional
// cancel button. The dialog's own bar, label and cancel button are not
// used.
class KqProgressBar : public QProgressDialog, public Quilvane::KqResizingWidgetInterface {
    Q_OBJECT

public:
    explicit KqProgressBar(QWidget* parent = nullptr);
    ~KqProgressBar() override;

    // The caption and the bar's length; repaints at once.
    void SetProgress(const QString& text, int percent);
    void SetProgressValue(int percent) { SetProgress(QString(), percent); }
    // Shows the cancel button (its click emits canceled()) or hides it.
    void SetCancelButtonVisible(bool visible);
    // Centres the window over its parent's frame; nothing without a parent.
    void MoveToParentCenter();

    QString GetCaption() const;
    // Where the bar is drawn: its width (nothing is drawn unless positive)
    // and the x of its end piece.
    int GetBarWidth() const { return barWidth; }
    int GetEndX() const { return endX; }

public Q_SLOTS:
    // Emits the dialog's canceled().
    void progressCanceled();

protected:
    // The window takes mouse releases and moves itself, so that they reach
    // nothing behind it.
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    QLabel* captionLabel = nullptr;
    QVBoxLayout* formLayout = nullptr;
    QHBoxLayout* progressLayout = nullptr;
    QSpacerItem* spacer = nullptr;
    QToolButton* cancelButton = nullptr;
    QPixmap background;
    std::unique_ptr<QPixmap> frame;
    QPixmap startPiece;
    QPixmap barPiece;
    QPixmap endPiece;
    int startX = 0;
    int barX = 0;
    int endX = 0;
    int pieceY = 0;
    int barWidth = 0;
    int barHeight = 0;
};
