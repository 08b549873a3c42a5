#pragma once

#include <memory>
#include <vector>

#include <QString>

#include "Simulation/Base/MathTypes.h"
#include "Source/GuiBase/GL/ViewBase.h"
#include "Source/GuiBase/PatternWindowAction.h"
#include "Source/PatternEditor/Editor/PatternEditMode.h"

namespace Quilvane {

class Camera;
class MainFrameBase;
class PatternEditor;
class glShader;

// One item of the garment's UV layout as the bake and snapshot passes draw
// it, in UV units scaled to 0..1000 model units per UV square (the UV item
// class implements it).
class UVLayoutItem {
public:
    virtual ~UVLayoutItem() = default;
    // One texture channel (0 diffuse, 1 roughness, 2 metalness, 3 normal)
    // with the shader running.
    virtual void DrawChannel(int channel, glShader* shader) = 0;
    // The outline in the colour.
    virtual void DrawOutline(const vec4& color, glShader* shader) = 0;
};

struct BakeMapSettings {
    QString path;
    std::vector<UVLayoutItem*> items;
    int channel = 0;
    // Square, pixels.
    int size = 1024;
    bool transparentBackground = true;
};

struct UVSnapshotSettings {
    QString path;
    std::vector<UVLayoutItem*> items;
    // 1 PNG, anything else JPEG.
    int format = 1;
    // Square, pixels.
    int size = 1024;
    bool antialiasing = true;
    vec4 lineColor = vec4(1.0f, 1.0f, 1.0f, 1.0f);
    // The UV tile, from 1.
    int column = 1;
    int row = 1;
};

// The platform-neutral half of the 2D pattern window: its GL view, the
// pattern editor it shows, and the pattern and sketch cameras. The Qt
// window derives from it and supplies the repaint, the cursor label and the
// menus; the pattern editor draws the content. Mouse input that reaches the
// base goes through its view tool, which pans and zooms the active camera.
class View2DBase : public ViewBase, public PatternWindowHost {
public:
    // Both cameras look from (0, 1000, 1000) mm with an orthographic half
    // extent of 1500 mm.
    View2DBase();
    ~View2DBase() override;

    // Input through the view tool: each event refreshes the Library's
    // held-input words and is offered to the tool's view-level hook first;
    // what that declines reaches the tool at the model point under the mouse
    // (snapped for a press and a move when the tool snaps), and an undo
    // record the tool answers is pushed onto the pattern editor's stack.
    // The view redraws after each event. A press always ends with the
    // tool's after-press hook.
    void OnMousePress(const MouseEventRecord& event) override;
    void OnMouseRelease(const MouseEventRecord& event) override;
    // delta: the drag delta, the previous mouse point minus this one, in
    // pixels.
    void OnMouseMove(const MouseEventRecord& event, const vec2& delta);
    // The 2D wheel: the active camera zooms at the window point (device
    // pixels, origin top left) by the view-control preset's increment times
    // the delta (the other way while the preset's zoom direction is 0).
    void OnWheel2D(int delta, float x, float y);
    // The view tool's: 1 after a pan, 2 after a zoom; 0 at the start.
    int GetInteractionState() const { return m_ViewTool->GetInteractionState(); }
    // The model point (millimetres) under a window point on the active
    // camera.
    vec2 WindowToModel(const vec2& windowPoint) const;
    vec2 PixelToPattern(const vec2& windowPoint) const override { return WindowToModel(windowPoint); }

    // The view tool; always one, for the pattern editor's current mode.
    PatternWindowAction* GetViewTool() const { return m_ViewTool.get(); }
    PatternWindowAction* GetCurrentTool() const override { return m_ViewTool.get(); }
    // Keeps the view tool when it serves the mode already, else makes a new
    // one for the mode. The pattern editor's mode switch calls it.
    void SyncEditMode(int mode);
    // The window opens its 2D context menu of the kind at the screen point
    // while the input is the pop-up menu binding; the base opens nothing.
    void ShowDefaultContextMenu(const vec2& /*screenPoint*/, int /*kind*/) override {}

    // --- Operations only a Qt window can perform; the base has none. ---
    virtual void DeleteSelection() {}
    virtual void Refresh() {}
    virtual void SetContinuousUpdate(bool /*on*/) {}
    virtual void ShowCursorMessage(const QString& /*text*/) {}
    virtual void SetCursorMessageValue(int /*value*/) {}
    virtual void HideCursorMessage() {}
    virtual void NotifyAutoSaved() {}
    virtual int GetStatus() const { return 0; }
    virtual void SetStatus(int /*status*/) {}
    // The pattern editor drops its current operation; the window forwards it
    // to its editor.
    virtual void CancelEditorOperation() {}
    // The pattern editor's 2D edit mode and its switch (flag and quiet are
    // the editor's own arguments); the window forwards both to its editor.
    // The base reads the Library's editor mode and switches nothing.
    virtual int GetEditorMode() const;
    virtual void SetEditorMode(int /*mode*/, bool /*flag*/, bool /*quiet*/) {}
    // The 2D modes of box or lasso selection and pinning, and the button modes.
    static bool IsBoxOrLassoMode(int mode) { return mode >= EditModeBoxSelection && mode <= EditModeLassoPinning; }
    static bool IsButtonMode(int mode) { return mode >= EditModeCreateButton && mode <= EditModeButtonLock; }

    // --- Off-screen images of the UV layout. ---
    // One channel of the texture bake: the UV square drawn by the items
    // with the shader into a square image saved at the path. No shader, or
    // no buffer, writes nothing. False when nothing was written.
    bool RenderBakeMap(const BakeMapSettings& settings, glShader* shader);
    // The items' outlines over one UV tile, saved as PNG (transparent) or
    // JPEG (opaque black) with the path's extension replaced to match; the
    // progress moves from start to end percent. A buffer that cannot be
    // made is reported to the user. False when nothing was written.
    bool TakeUVSnapshot(const UVSnapshotSettings& settings, glShader* shader, int startPercent, int endPercent);
    // Centre of the snapshot camera over a tile (1000 model units a tile).
    static vec2 GetSnapshotCameraCenter(int column, int row);

    // The sketch camera in play mode 2 (sketch), else the pattern camera.
    Camera* GetActive2DCamera() const override;
    Camera* GetPatternCamera() const { return m_Camera.get(); }
    Camera* GetSketchCamera() const { return m_SketchCamera.get(); }

    PatternEditor* GetPatternEditor() const { return m_PatternEditor; }
    void SetPatternEditor(PatternEditor* editor) { m_PatternEditor = editor; }
    MainFrameBase* GetMainFrame() const { return m_MainFrame; }
    void SetMainFrame(MainFrameBase* frame) { m_MainFrame = frame; }
    // A right-button release shows no 2D menu while set.
    bool IsContextMenuSuppressed() const { return m_ContextMenuSuppressed; }
    void SetContextMenuSuppressed(bool suppressed) { m_ContextMenuSuppressed = suppressed; }
    int GetCursorId() const { return m_CursorId; }
    void SetCursorId(int cursor) { m_CursorId = cursor; }

protected:
    // A window whose view tool does work of its own installs it here.
    void ReplaceViewTool(std::unique_ptr<PatternWindowAction> tool) { m_ViewTool = std::move(tool); }

    MainFrameBase* m_MainFrame = nullptr;
    PatternEditor* m_PatternEditor = nullptr;
    int m_CursorId = 0;

private:
    static ViewPointerEvent ToolRecord(const MouseEventRecord& event);

    bool m_ContextMenuSuppressed = false;
    std::unique_ptr<Camera> m_Camera;
    std::unique_ptr<Camera> m_SketchCamera;
    std::unique_ptr<PatternWindowAction> m_ViewTool;
    std::unique_ptr<QOpenGLFramebufferObject> m_BakeBuffer;
    std::unique_ptr<QOpenGLFramebufferObject> m_SnapshotBuffer;
};

} // namespace Quilvane
