#pragma once

#include <memory>

#include "Source/GuiBase/PatternWindowAction.h"
#include "Source/GuiBase/PatternWindowDummyAction.h"
#include "Source/Ingredient/SceneGraph/Camera.h"

// The 2D view as the 2D editors see it, without a window: an orthographic
// camera over a viewport of 800 x 600 pixels whose half width is 400 mm (one
// pixel is one millimetre), and one tool with a ghost and snapping, which
// tests may replace. Hand it to RecordingMainFrame::Set2DWindowHost.
class Fake2DWindow : public Quilvane::PatternWindowHost {
public:
    Fake2DWindow();
    ~Fake2DWindow() override;

    Quilvane::Camera* GetActive2DCamera() const override { return camera.get(); }
    void ShowDefaultContextMenu(const Quilvane::vec2& /*screenPoint*/, int kind) override { lastMenuKind = kind; }
    Quilvane::PatternWindowAction* GetCurrentTool() const override { return tool.get(); }

    // The dummy tool, or null after the tool was replaced by another kind.
    Quilvane::PatternWindowDummyAction* GetDummyTool() const;
    void SetTool(std::unique_ptr<Quilvane::PatternWindowAction> replacement) { tool = std::move(replacement); }
    // Sets the tool's mode, as the editor's mode switch would.
    void SetMode(int mode) { tool->SetMode(mode); }
    // Half width in millimetres over the 800 pixel viewport.
    void SetHalfWidth(float halfWidth);

    int lastMenuKind = -1;

private:
    std::unique_ptr<Quilvane::Camera> camera;
    std::unique_ptr<Quilvane::PatternWindowAction> tool;
};
