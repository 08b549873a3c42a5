/*
 * Stands in for the program's main frame in tests: core code calls it through MainFrameBase, and
 * operations leave text entries instead of touching a window. The entries go to one of two lists,
 * calls or viewCalls, in the order they happen. Questions are answered from fields the test fills
 * beforehand, such as the views, the camera image or the video flag. Because the core finds the
 * frame through the Library, a test creates it before running the code it watches and keeps it
 * alive until that code is done.
 */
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

    // Null until a test sets a view. Asking for a view leaves no entry, so it doesn't disturb a
    // comparison of call lists.
    Quilvane::View3DBase* Get3DView() override { return view3D; }
    Quilvane::View2DBase* Get2DView() override { return view2D; }
    // The bare pointer is kept and not deleted here; the view stays the caller's and must live as
    // long as the core may ask for it.
    void Set3DView(Quilvane::View3DBase* view) { view3D = view; }
    void Set2DView(Quilvane::View2DBase* view) { view2D = view; }
    Quilvane::PatternWindowHost* Get2DWindowHost() override { return windowHost2D; }
    void Set2DWindowHost(Quilvane::PatternWindowHost* host) { windowHost2D = host; }

    // Operations without arguments record their bare name, so Count finds them by that name.
    void UpdateToolBar() override { calls << QStringLiteral("UpdateToolBar"); }
    void SwitchOffView3DGizmo() override { calls << QStringLiteral("SwitchOffView3DGizmo"); }
    void Update3DIcon() override { calls << QStringLiteral("Update3DIcon"); }
    void OpenStartDocument() override { calls << QStringLiteral("OpenStartDocument"); }
    void InitLibraryListTypes() override { calls << QStringLiteral("InitLibraryListTypes"); }
    void RefreshTopstitchStyleThumbnails() override { calls << QStringLiteral("RefreshTopstitchStyleThumbnails"); }
    void RestoreMenuSettings() override { calls << QStringLiteral("RestoreMenuSettings"); }
    void HideAvatarEditor() override { calls << QStringLiteral("HideAvatarEditor"); }
    void RefreshAvatarEditor() override { calls << QStringLiteral("RefreshAvatarEditor"); }
    void RefreshAvatarList() override { calls << QStringLiteral("RefreshAvatarList"); }
    void ShowXrayJoints(bool show) override
    {
        // The state is part of the entry, so counting "ShowXrayJoints" alone finds neither form.
        calls << (show ? QStringLiteral("ShowXrayJoints(true)") : QStringLiteral("ShowXrayJoints(false)"));
    }
    void ShowWelcomeWindow() override { calls << QStringLiteral("ShowWelcomeWindow"); }
    // Adds one item each to calls, executedCommands and executedPaths, so the same index in the
    // last two belongs to the same command.
    void ExecuteCommand(Quilvane::Vantlet* command) override;
    void RefreshTimeline() override { calls << QStringLiteral("RefreshTimeline"); }
    // The angle, the eight-angle flag and both offsets are left out of the entry: calls that
    // differ only in these read the same.
    void SaveViewImages(const QString& path, int width, int height, float angle, bool eightAngles, const QString& name,
                        int distanceOffset, int heightOffset) override;
    // The kind goes to savedKinds, while the option, path and flag are dropped.
    bool SaveFileByKind(int kind, int option, const QString& path, bool flag) override;
    void RebuildFabricList(bool flag) override;
    void RebuildTopStitchStyleList() override { calls << QStringLiteral("RebuildTopStitchStyleList"); }
    void RebuildPuckeringStyleList() override { calls << QStringLiteral("RebuildPuckeringStyleList"); }
    void RefreshTopstitchStyleNames() override { calls << QStringLiteral("RefreshTopstitchStyleNames"); }
    void RefreshPuckeringNames() override { calls << QStringLiteral("RefreshPuckeringNames"); }
    // A null element is recorded as "RefreshElementRows none"; SyncObjectBrowser and
    // OnElementSelected mark null in the same way.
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
    bool OpenDroppedFile(const QString& path) override
    {
        // Nothing is opened, as without a window.
        calls << QStringLiteral("OpenDroppedFile(%1)").arg(path);
        return false;
    }
    void RefreshAfterDrop() override { calls << QStringLiteral("RefreshAfterDrop"); }
    void ShowPatternTextureMapDialog(Quilvane::Pattern* /*pattern*/, const QString& imagePath) override
    {
        // The pattern isn't recorded; the image path is all that tells two entries apart.
        calls << QStringLiteral("ShowPatternTextureMapDialog(%1)").arg(imagePath);
    }
    void ShowTrimTextureMapDialog(Quilvane::Element* /*trim*/, const QString& imagePath) override
    {
        calls << QStringLiteral("ShowTrimTextureMapDialog(%1)").arg(imagePath);
    }
    void RefreshSeamDisplay3D(const Quilvane::PatternList& /*patterns*/,
                              const Quilvane::SeamLinePairGroupList& /*groups*/) override
    {
        // Neither list is recorded, so a test sees that a refresh was asked for and how often, but
        // not for which patterns.
        calls << QStringLiteral("RefreshSeamDisplay3D");
    }
    void ShowDefaultContextMenu(int x, int y) override;
    void SetRenderViewSize(float width, float height) override;
    void ShowPropertiesOf(Quilvane::Element* element) override;
    void ShowDefaultContextMenu2D(int x, int y) override;
    // The history operations note the index they are given and check it against nothing, as no
    // list of records is kept here.
    void UpdateHistoryItem(int index) override;
    void AddHistoryItem(Quilvane::UnReFunction* record) override;
    void RemoveHistoryItem(int index) override;
    void RefreshHistoryPanel() override { calls << QStringLiteral("RefreshHistoryPanel"); }
    // Answered from resolutionNames, so AddResolutionItem and ClearResolutionItems change what
    // comes next.
    int GetNextCustomResolutionNumber() override;
    void AddResolutionItem(Quilvane::ResGarmentData* item) override;
    void ClearResolutionItems() override;
    void RestoreSimulationTimer() override { calls << QStringLiteral("RestoreSimulationTimer"); }

    // The camera frame handed out; a null image means no camera.
    bool CaptureWebcamFrame(QImage& frame) override
    {
        calls << QStringLiteral("CaptureWebcamFrame");
        // The caller's image is overwritten even when the answer is false; it is then a null
        // image.
        frame = webcamFrame;
        return !webcamFrame.isNull();
    }
    // Null by default, so a capture fails until a test supplies an image.
    QImage webcamFrame;

    // host widgets

    // 3D window
    void PrepareThumbnailScene(int kind, int cameraChoice, int fitMode) override
    {
        // The numbers follow the parameter order: kind 1, camera choice 0 and fit mode 2 give
        // "PrepareThumbnailScene 1 0 2".
        calls << QStringLiteral("PrepareThumbnailScene %1 %2 %3").arg(kind).arg(cameraChoice).arg(fitMode);
    }
    void SetThumbnailCameraView(int cameraPreset, int fitMode, int hideFlags) override
    {
        calls << QStringLiteral("SetThumbnailCameraView %1 %2 %3").arg(cameraPreset).arg(fitMode).arg(hideFlags);
    }
    void RestoreViewDisplayState(const Quilvane::RenderState3D& /*state*/) override
    {
        // The state itself is not kept, so a test can check that a restore took place but not what
        // was restored.
        calls << QStringLiteral("RestoreViewDisplayState");
    }

    // 3D input and commands: kept apart from calls, so that the tests of
    // exact call lists elsewhere stay as they are.
    void Focus3DView() override { viewCalls << QStringLiteral("Focus3DView"); }
    void RefreshSketchList() override { viewCalls << QStringLiteral("RefreshSketchList"); }
    void RefreshPropertyEditor() override { viewCalls << QStringLiteral("RefreshPropertyEditor"); }
    void ChangeToMode(int playMode, bool /*flag*/) override
    {
        // The flag is dropped; a change to mode 2 reads "ChangeToMode 2" whatever its value.
        viewCalls << QStringLiteral("ChangeToMode %1").arg(playMode);
    }
    void SetAnimationControlsEnabled(bool enabled) override
    {
        // Written as 1 or 0, unlike the words that ShowXrayJoints uses.
        viewCalls << QStringLiteral("SetAnimationControlsEnabled %1").arg(enabled ? 1 : 0);
    }
    void ShowItemProperties(Quilvane::Element* /*element*/) override
    {
        // The entry is the same for any element, null included.
        viewCalls << QStringLiteral("ShowItemProperties");
    }
    bool IsVideoPlaying() const override { return videoPlaying; }
    // Count searches calls alone, so these entries have to be looked up in this list directly.
    QStringList viewCalls;
    // Set by the test; no operation of this class changes it.
    bool videoPlaying = false;

    // 2D window
    // The global pointer position and the 2D view widget's global rectangle.
    QPoint Get2DViewCursorPosition() const override { return cursor2D; }
    QRect Get2DViewRect() const override { return rect2D; }
    QPoint cursor2D;
    // A default rectangle contains no point, so a test that needs the pointer over the 2D view
    // sets both this and cursor2D.
    QRect rect2D;

    // 2D cursors and menus
    void ShowElementContextMenu2D(int typeCode, int x, int y, bool inEditMode) override
    {
        // The space belongs to the last argument, so that an entry outside edit mode has no
        // trailing blank: "ShowElementContextMenu2D 5 10 20" against "ShowElementContextMenu2D 5
        // 10 20 edit".
        calls << QStringLiteral("ShowElementContextMenu2D %1 %2 %3%4")
                     .arg(typeCode)
                     .arg(x)
                     .arg(y)
                     .arg(inEditMode ? QStringLiteral(" edit") : QString());
    }
    void ShowPatternContextMenu2D(int x, int y) override
    {
        calls << QStringLiteral("ShowPatternContextMenu2D %1 %2").arg(x).arg(y);
    }
    void ShowPatternContextMenu2DInEditMode(int x, int y) override
    {
        // The edit-mode menu has a name of its own rather than a suffix, so it isn't mistaken for
        // ShowPatternContextMenu2D.
        calls << QStringLiteral("ShowPatternContextMenu2DInEditMode %1 %2").arg(x).arg(y);
    }
    void ShowSeamGroupContextMenu2D(int x, int y, bool a, bool b) override
    {
        // Flags come out as 1 or 0: a call with 10, 20, true, false ends in "10 20 1 0".
        calls << QStringLiteral("ShowSeamGroupContextMenu2D %1 %2 %3 %4").arg(x).arg(y).arg(a).arg(b);
    }
    void ShowArrangementContextMenu2D(int x, int y) override
    {
        calls << QStringLiteral("ShowArrangementContextMenu2D %1 %2").arg(x).arg(y);
    }
    void ShowBrushContextMenu2D(int x, int y) override
    {
        calls << QStringLiteral("ShowBrushContextMenu2D %1 %2").arg(x).arg(y);
    }
    void ShowUVContextMenu2D(int x, int y) override
    {
        calls << QStringLiteral("ShowUVContextMenu2D %1 %2").arg(x).arg(y);
    }
    void ShowModularContextMenu(int which, int x, int y) override
    {
        // The menu's number comes ahead of the position.
        calls << QStringLiteral("ShowModularContextMenu %1 %2 %3").arg(which).arg(x).arg(y);
    }
    void ShowAnnotationContextMenu2D(int x, int y) override
    {
        calls << QStringLiteral("ShowAnnotationContextMenu2D %1 %2").arg(x).arg(y);
    }
    void ShowPatternContextMenu3D(int x, int y, bool notOnArrangementPoint, bool noActivePattern) override
    {
        // The last two numbers are the flags, in parameter order, again as 1 or 0.
        calls << QStringLiteral("ShowPatternContextMenu3D %1 %2 %3 %4")
                     .arg(x)
                     .arg(y)
                     .arg(notOnArrangementPoint)
                     .arg(noActivePattern);
    }
    void ShowAvatarContextMenu3D(int x, int y) override
    {
        calls << QStringLiteral("ShowAvatarContextMenu3D %1 %2").arg(x).arg(y);
    }
    void ShowTrimContextMenu3D(int x, int y, Quilvane::Element* /*trim*/) override
    {
        // The trim is left out, so two trims clicked at the same position give equal entries.
        calls << QStringLiteral("ShowTrimContextMenu3D %1 %2").arg(x).arg(y);
    }
    void ShowZipperContextMenu3D(int x, int y, Quilvane::Zipper* /*zipper*/) override
    {
        // As with trims, the position alone is recorded and the zipper is not.
        calls << QStringLiteral("ShowZipperContextMenu3D %1 %2").arg(x).arg(y);
    }
    void ShowCameraContextMenu3D(int x, int y) override
    {
        calls << QStringLiteral("ShowCameraContextMenu3D %1 %2").arg(x).arg(y);
    }
    void ShowClothEditContextMenu3D(int x, int y) override
    {
        calls << QStringLiteral("ShowClothEditContextMenu3D %1 %2").arg(x).arg(y);
    }

    // 2D numeric entry

    // 2D input

    // camera navigation
    void RefreshColorwayViewer() override { calls << QStringLiteral("RefreshColorwayViewer"); }

    // button style lists
    void RefreshButtonHeadStyleItem(Quilvane::ButtonHeadStyle*) override
    {
        // The style is not named in the entry, so a test can count refreshes but can't tell the
        // styles apart.
        calls << QStringLiteral("RefreshButtonHeadStyleItem");
    }
    void RefreshButtonHoleStyleItem(Quilvane::ButtonHoleStyle*) override
    {
        calls << QStringLiteral("RefreshButtonHoleStyleItem");
    }
    void RefreshButtonHeadStyleThumbnails() override { calls << QStringLiteral("RefreshButtonHeadStyleThumbnails"); }
    void RefreshButtonHoleStyleThumbnails() override { calls << QStringLiteral("RefreshButtonHoleStyleThumbnails"); }
    void RefreshColorwayView() override { calls << QStringLiteral("RefreshColorwayView"); }

    // The calls so far, and then only those of one name.
    QStringList calls;
    // Matches whole entries, with case: after ShowBrushContextMenu2D(3, 4) the bare name counts 0
    // and "ShowBrushContextMenu2D 3 4" counts 1.
    int Count(const QString& name) const { return static_cast<int>(calls.count(name)); }
    // Command ids and paths in the order they were executed.
    std::vector<int> executedCommands;
    QStringList executedPaths;
    // One item per SaveFileByKind call, in order and with duplicates kept.
    std::vector<int> savedKinds;
    // The names of the garment-resolution items, which the next custom
    // number follows.
    QStringList resolutionNames;

private:
    // Borrowed like the other two below; the destructor leaves all three alone.
    Quilvane::View3DBase* view3D = nullptr;
    Quilvane::View2DBase* view2D = nullptr;
    Quilvane::PatternWindowHost* windowHost2D = nullptr;
};
