#pragma once

#include <vector>

#include <QString>
#include <QStringList>

#include "Source/GuiBase/MainFrameBase.h"

// A main frame that records, in order, the name of every operation the core
// calls on it (and the command ids and saved kinds it was given), and hands
// out the views a test sets. It installs itself in the Library while it
// exists.
class RecordingMainFrame : public Quilvane::MainFrameBase {
public:
    RecordingMainFrame();
    ~RecordingMainFrame() override;

    Quilvane::View3DBase* Get3DView() override { return view3D; }
    Quilvane::View2DBase* Get2DView() override { return view2D; }
    void Set3DView(Quilvane::View3DBase* view) { view3D = view; }
    void Set2DView(Quilvane::View2DBase* view) { view2D = view; }
    Quilvane::PatternWindowHost* Get2DWindowHost() override { return windowHost2D; }
    void Set2DWindowHost(Quilvane::PatternWindowHost* host) { windowHost2D = host; }

    void UpdateToolBar() override { calls << QStringLiteral("UpdateToolBar"); }
    void Update3DIcon() override { calls << QStringLiteral("Update3DIcon"); }
    void OpenStartDocument() override { calls << QStringLiteral("OpenStartDocument"); }
    void InitLibraryListTypes() override { calls << QStringLiteral("InitLibraryListTypes"); }
    void RefreshTopstitchStyleThumbnails() override { calls << QStringLiteral("RefreshTopstitchStyleThumbnails"); }
    void RestoreMenuSettings() override { calls << QStringLiteral("RestoreMenuSettings"); }
    void HideAvatarEditor() override { calls << QStringLiteral("HideAvatarEditor"); }
    void RefreshAvatarEditor() override { calls << QStringLiteral("RefreshAvatarEditor"); }
    void RefreshAvatarList() override { calls << QStringLiteral("RefreshAvatarList"); }
    void ShowXrayJointsPanel(bool show) override
    {
        calls << (show ? QStringLiteral("ShowXrayJoints(true)") : QStringLiteral("ShowXrayJoints(false)"));
    }
    void ShowWelcomeDialog() override { calls << QStringLiteral("ShowWelcomeDialog"); }
    void ExecuteCommand(Quilvane::Vantlet* command) override;
    void RefreshTimeline() override { calls << QStringLiteral("RefreshTimeline"); }
    void SaveViewImages(const QString& path, int width, int height, float angle, bool eightAngles, const QString& name,
                        int distanceOffset, int heightOffset) override;
    bool SaveFileByKind(int kind, int option, const QString& path, bool flag) override;
    void RebuildFabricList(bool flag) override;
    void RebuildTopStitchStyleList() override { calls << QStringLiteral("RebuildTopStitchStyleList"); }
    void RebuildPuckeringStyleList() override { calls << QStringLiteral("RebuildPuckeringStyleList"); }
    void RefreshTopstitchStyleNames() override { calls << QStringLiteral("RefreshTopstitchStyleNames"); }
    void RefreshPuckeringNames() override { calls << QStringLiteral("RefreshPuckeringNames"); }
    void RefreshElementRows(Quilvane::Element* element) override;
    void RefreshTopStitchStylePanel() override { calls << QStringLiteral("RefreshTopStitchStylePanel"); }
    void RefreshPuckeringStyleList() override { calls << QStringLiteral("RefreshPuckeringStyleList"); }
    void RefreshColorwayList() override { calls << QStringLiteral("RefreshColorwayList"); }
    void RefreshColorwayEditor() override { calls << QStringLiteral("RefreshColorwayEditor"); }
    void SyncObjectBrowser(Quilvane::Element* element) override;
    void ShowObjectBrowserTab3() override { calls << QStringLiteral("ShowObjectBrowserTab3"); }
    void ShowObjectBrowserTab4() override { calls << QStringLiteral("ShowObjectBrowserTab4"); }
    void ShowObjectBrowserTab5() override { calls << QStringLiteral("ShowObjectBrowserTab5"); }
    void OnElementSelected(Quilvane::Element* element) override;
    void RefreshSelection() override { calls << QStringLiteral("RefreshSelection"); }
    void RefreshSeamDisplay3D(const Quilvane::PatternList& /*patterns*/,
                              const Quilvane::SeamLinePairGroupList& /*groups*/) override
    {
        calls << QStringLiteral("RefreshSeamDisplay3D");
    }
    void ShowDefaultContextMenu(int x, int y) override;
    void SetRenderViewSize(float width, float height) override;
    void ShowPropertiesOf(Quilvane::Element* element) override;
    void ShowDefaultContextMenu2D(int x, int y) override;
    void MarkHistoryItem(int index) override;
    void AddHistoryItem(Quilvane::UnReFunction* record) override;
    void RemoveHistoryItem(int index) override;
    void RefreshHistoryPanel() override { calls << QStringLiteral("RefreshHistoryPanel"); }
    int GetNextCustomResolutionNumber() override;
    void AddResolutionItem(Quilvane::ResGarmentData* item) override;
    void ClearResolutionItems() override;
    void RestoreSimulationTimer() override { calls << QStringLiteral("RestoreSimulationTimer"); }

    // The camera frame handed out; a null image means no camera.
    bool CaptureWebcamFrame(QImage& frame) override
    {
        calls << QStringLiteral("CaptureWebcamFrame");
        frame = webcamFrame;
        return !webcamFrame.isNull();
    }
    QImage webcamFrame;

    // host widgets

    // 3D window
    void PrepareThumbnailScene(int kind, int cameraChoice, int fitMode) override
    {
        calls << QStringLiteral("PrepareThumbnailScene %1 %2 %3").arg(kind).arg(cameraChoice).arg(fitMode);
    }
    void SetThumbnailCameraView(int cameraPreset, int fitMode, int hideFlags) override
    {
        calls << QStringLiteral("SetThumbnailCameraView %1 %2 %3").arg(cameraPreset).arg(fitMode).arg(hideFlags);
    }
    void RestoreRenderState(const Quilvane::RenderState3D& /*state*/) override
    {
        calls << QStringLiteral("RestoreRenderState");
    }

    // 3D input and commands

    // 2D window

    // 2D cursors and menus

    // 2D numeric entry

    // 2D input

    // camera navigation

    // The calls so far, and then only those of one name.
    QStringList calls;
    int Count(const QString& name) const { return static_cast<int>(calls.count(name)); }
    // Command ids and paths in the order they were executed.
    std::vector<int> executedCommands;
    QStringList executedPaths;
    std::vector<int> savedKinds;
    // The names of the garment-resolution items, which the next custom
    // number follows.
    QStringList resolutionNames;

private:
    Quilvane::View3DBase* view3D = nullptr;
    Quilvane::View2DBase* view2D = nullptr;
    Quilvane::PatternWindowHost* windowHost2D = nullptr;
};
