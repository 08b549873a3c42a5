#pragma once

#include "KqWidget/KqDocking/KqDockWidget.h"

class QFrame;
class QGridLayout;
class QTabWidget;

namespace Quilvane {

// The "Object Browser" side dock: a movable tab widget with one empty page
// per kind of object the user browses (scene, fabrics and, by the Library's
// feature switches, button heads, buttonholes, topstitch styles, puckering
// styles and grading). The main window fills the pages' grid layouts. A page
// whose switch is off is null, and so is its layout.
class ObjectBrowserDockWidget : public KqDockWidget {
    Q_OBJECT
public:
    ObjectBrowserDockWidget(const QString& name, QWidget* mainWindow);
    explicit ObjectBrowserDockWidget(QWidget* mainWindow);
    ~ObjectBrowserDockWidget() override;

    // The page layouts' margins again (the puckering page keeps its own).
    void ResetTabMargins();

    QTabWidget* GetTabWidget() const { return tabWidgetSelection; }
    QWidget* GetScenePage() const { return tabScene; }
    QWidget* GetFabricPage() const { return tabFabric; }
    QWidget* GetButtonHeadStylePage() const { return tabButtonHeadStyle; }
    QWidget* GetButtonHoleStylePage() const { return tabButtonHoleStyle; }
    QWidget* GetTopStitchStylePage() const { return tabTopStitchStyle; }
    QWidget* GetPuckeringStylePage() const { return tabPuckeringStyle; }
    QWidget* GetGradingPage() const { return tabGrading; }
    QGridLayout* GetSceneLayout() const { return sceneLayout; }
    QGridLayout* GetFabricLayout() const { return fabricLayout; }
    QGridLayout* GetButtonHeadStyleLayout() const { return buttonHeadStyleLayout; }
    QGridLayout* GetButtonHoleStyleLayout() const { return buttonHoleStyleLayout; }
    QGridLayout* GetTopStitchStyleLayout() const { return topStitchStyleLayout; }
    QGridLayout* GetPuckeringStyleLayout() const { return puckeringStyleLayout; }
    QGridLayout* GetGradingLayout() const { return gradingLayout; }

private:
    void SetupUi();
    QWidget* AddPage(const char* objectName, const char* layoutName, int top, QGridLayout*& layout);

    QWidget* contents = nullptr;
    QGridLayout* contentsLayout = nullptr;
    QFrame* objectFrame = nullptr;
    QGridLayout* frameLayout = nullptr;
    QTabWidget* tabWidgetSelection = nullptr;
    QWidget* tabScene = nullptr;
    QWidget* tabFabric = nullptr;
    QWidget* tabButtonHeadStyle = nullptr;
    QWidget* tabButtonHoleStyle = nullptr;
    QWidget* tabTopStitchStyle = nullptr;
    QWidget* tabPuckeringStyle = nullptr;
    QWidget* tabGrading = nullptr;
    QGridLayout* sceneLayout = nullptr;
    QGridLayout* fabricLayout = nullptr;
    QGridLayout* buttonHeadStyleLayout = nullptr;
    QGridLayout* buttonHoleStyleLayout = nullptr;
    QGridLayout* topStitchStyleLayout = nullptr;
    QGridLayout* puckeringStyleLayout = nullptr;
    QGridLayout* gradingLayout = nullptr;
};

} // namespace Quilvane
