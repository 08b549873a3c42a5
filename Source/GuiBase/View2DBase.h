#pragma once

#include "Source/GuiBase/ViewBase.h"

namespace Quilvane {

class Camera;
class MainFrameBase;
class PatternEditor;

// The platform-neutral half of the 2D pattern window: its GL view, the
// pattern editor that takes the window's input, and the active 2D camera.
// The Qt window derives from it and supplies the repaint.
class View2DBase : public ViewBase {
public:
    View2DBase() = default;
    ~View2DBase() override = default;

    // Redraws the window; the base has no window.
    virtual void Refresh() {}
    // The pattern editor drops its current operation; the window forwards it
    // to its editor, the base has none.
    virtual void CancelEditorOperation() {}

    PatternEditor* GetPatternEditor() const { return patternEditor; }
    void SetPatternEditor(PatternEditor* editor) { patternEditor = editor; }
    Camera* GetActive2DCamera() const { return activeCamera; }
    void SetActive2DCamera(Camera* camera) { activeCamera = camera; }
    MainFrameBase* GetMainFrame() const { return mainFrame; }
    void SetMainFrame(MainFrameBase* frame) { mainFrame = frame; }

private:
    PatternEditor* patternEditor = nullptr;
    Camera* activeCamera = nullptr;
    MainFrameBase* mainFrame = nullptr;
};

} // namespace Quilvane
