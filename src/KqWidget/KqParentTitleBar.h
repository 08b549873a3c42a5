#pragma once

#include <QWidget>

#include "Source/Common/ResizingWidget/KqResizingWidgetInterface.h"

namespace Quilvane {

// Base of every custom title bar (the dialogs' TitleBar and the dock title
// bars). It keeps the window it heads in step with its screen: when the
// window has been dragged to, or is shown on, a screen of another scale
// factor, the window is rescaled; the two main docks also rescale the label
// fonts of their 3D or 2D view.
class KqParentTitleBar : public QWidget, public KqResizingWidgetInterface {
    Q_OBJECT
public:
    // The owner is the window the bar heads; it is also the bar's Qt parent.
    explicit KqParentTitleBar(QWidget* owner);
    ~KqParentTitleBar() override;

    QWidget* GetOwner() const { return owner; }

    // Rescales the owner when its screen's factor differs from the bar's
    // (the screen remembered by the main title bar while the main window was
    // minimised, else the bar's own screen). Dialogs call it from their
    // showEvent; other owners get it from the bar's own showEvent.
    void CheckScreenScale();

protected:
    void mouseReleaseEvent(QMouseEvent* event) override;
    void showEvent(QShowEvent* event) override;

    // The owner was dropped where the mouse let go of the bar: the screen
    // remembered for the minimised main window is forgotten, and the owner
    // is rescaled when it lies on a screen of another factor. The left
    // release runs it; a bar whose drag the window system ran may run it
    // when it sees the button up again.
    void OnOwnerDropped();

    // Run after the owner was rescaled: by a left-button release on the bar
    // (the window was dropped on another screen), or when it was shown.
    virtual void OnScaleChangedByRelease();
    virtual void OnScaleChangedByShow();

private:
    // The label fonts of the view that a main dock named after it carries.
    void ScaleOwnerViewLabelFonts();

    QWidget* owner = nullptr;
};

} // namespace Quilvane
