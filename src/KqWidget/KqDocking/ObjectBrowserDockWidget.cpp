#include "KqWidget/KqDocking/ObjectBrowserDockWidget.h"

#include <QCoreApplication>
#include <QFrame>
#include <QGridLayout>
#include <QTabWidget>

#include "Source/Ingredient/Library/Library.h"

namespace Quilvane {

namespace {

constexpr int kButtonStyleSwitch = 40;
constexpr int kTopStitchStyleSwitch = 38;
constexpr int kPuckeringStyleSwitch = 72;
constexpr int kGradingSwitch = 103;

bool IsOn(int number)
{
    return Library::GetInstance()->IsPlugInEnabled(number);
}

QString TabText(const char* text)
{
    return QCoreApplication::translate("QuilvanixClass", text);
}

void SetPageMargins(QGridLayout* layout, int top)
{
    if (layout != nullptr)
        layout->setContentsMargins(10, top, 0, 0);
}

} // namespace

ObjectBrowserDockWidget::ObjectBrowserDockWidget(const QString& name, QWidget* mainWindow)
    : KqDockWidget(name, mainWindow)
{
    SetupUi();
}

ObjectBrowserDockWidget::ObjectBrowserDockWidget(QWidget* mainWindow) : KqDockWidget(mainWindow)
{
    SetupUi();
}

ObjectBrowserDockWidget::~ObjectBrowserDockWidget() = default;

QWidget* ObjectBrowserDockWidget::AddPage(const char* objectName, const char* layoutName, int top, QGridLayout*& layout)
{
    auto* page = new QWidget(tabWidgetSelection);
    page->setObjectName(QLatin1String(objectName));
    layout = new QGridLayout(page);
    layout->setObjectName(QLatin1String(layoutName));
    layout->setSpacing(0);
    SetPageMargins(layout, top);
    tabWidgetSelection->addTab(page, QString());
    return page;
}

void ObjectBrowserDockWidget::SetupUi()
{
    const QSizePolicy policy(QSizePolicy::MinimumExpanding, QSizePolicy::Expanding);
    SetArea(Qt::RightDockWidgetArea);
    setSizePolicy(policy);
    setMinimumSize(300, 300);
    SetScaledMinimumWidth(this, 300, true);
    setMaximumSize(524287, 524287);
    setBaseSize(300, 300);
    setFloating(false);
    setAcceptDrops(true);
    setAllowedAreas(Qt::LeftDockWidgetArea | Qt::RightDockWidgetArea);

    contents = new QWidget(this);
    contents->setObjectName(QStringLiteral("ObjectBrowserContents"));
    QSizePolicy contentsPolicy = policy;
    contentsPolicy.setHeightForWidth(contents->sizePolicy().hasHeightForWidth());
    contents->setSizePolicy(contentsPolicy);
    contents->setMinimumSize(1, 300);
    contents->setStyleSheet(QString());
    SetScaledMinimumWidth(contents, 1);

    contentsLayout = new QGridLayout(contents);
    contentsLayout->setObjectName(QStringLiteral("m_DockWidgetSelectionLayout"));
    contentsLayout->setSpacing(0);
    contentsLayout->setContentsMargins(0, 0, 0, 0);

    objectFrame = new QFrame(contents);
    objectFrame->setObjectName(QStringLiteral("ObjectFrame"));
    frameLayout = new QGridLayout(objectFrame);
    frameLayout->setObjectName(QStringLiteral("m_FrmaeLayout"));
    frameLayout->setSpacing(0);
    frameLayout->setContentsMargins(0, 0, 0, 0);

    tabWidgetSelection = new QTabWidget(contents);
    tabWidgetSelection->setObjectName(QStringLiteral("tabWidgetSelection"));
    tabWidgetSelection->setMinimumSize(1, 1);
    SetScaledMinimumWidth(tabWidgetSelection, 1);
    tabWidgetSelection->setLayoutDirection(Qt::LeftToRight);
    tabWidgetSelection->setAutoFillBackground(false);
    tabWidgetSelection->setTabPosition(QTabWidget::North);
    tabWidgetSelection->setTabShape(QTabWidget::Rounded);
    tabWidgetSelection->setIconSize(QSize(2, 2));
    tabWidgetSelection->setElideMode(Qt::ElideNone);
    tabWidgetSelection->setDocumentMode(true);
    tabWidgetSelection->setTabsClosable(false);
    tabWidgetSelection->setMovable(true);

    tabScene = AddPage("tabScene", "m_Tab_SceneLayout", 12, sceneLayout);
    tabScene->setSizePolicy(contentsPolicy);
    tabScene->setMinimumSize(1, 1);
    tabFabric = AddPage("tabFabric", "m_Tab_FabricLayout", 15, fabricLayout);
    if (IsOn(kButtonStyleSwitch)) {
        tabButtonHeadStyle = AddPage("tabButtonHeadStyle", "m_Tab_ButtonHeadStyleLayout", 15, buttonHeadStyleLayout);
        tabButtonHoleStyle = AddPage("tabButtonHoleStyle", "m_Tab_ButtonHoleStyleLayout", 15, buttonHoleStyleLayout);
    }
    if (IsOn(kTopStitchStyleSwitch))
        tabTopStitchStyle = AddPage("tabTopStitchStyle", "m_Tab_TopStitchStyleLayout", 15, topStitchStyleLayout);
    if (IsOn(kPuckeringStyleSwitch))
        tabPuckeringStyle = AddPage("tabPuckeringStyle", "m_Tab_PuckeringStyleLayout", 15, puckeringStyleLayout);
    if (IsOn(kGradingSwitch)) {
        tabGrading = AddPage("tabGrading", "m_Tab_GradingLayout", 12, gradingLayout);
        tabGrading->setSizePolicy(contentsPolicy);
        tabGrading->setMinimumSize(1, 1);
    }

    contentsLayout->addWidget(objectFrame, 0, 0, 1, 1);
    frameLayout->addWidget(tabWidgetSelection, 0, 0, 1, 1);
    setWidget(contents);

    // Index 3 exists only with the optional pages; otherwise the first tab
    // stays selected.
    if (tabWidgetSelection->count() > 3)
        tabWidgetSelection->setCurrentIndex(3);

    auto setText = [this](QWidget* page, const char* text) {
        if (page != nullptr)
            tabWidgetSelection->setTabText(tabWidgetSelection->indexOf(page), TabText(text));
    };
    setText(tabScene, "Scene");
    setText(tabFabric, "Fabric");
    setText(tabTopStitchStyle, "Topstitch");
    setText(tabButtonHeadStyle, "Button");
    setText(tabButtonHoleStyle, "Buttonhole");
    setText(tabPuckeringStyle, "Puckering");
    setText(tabGrading, "Grading");
}

void ObjectBrowserDockWidget::ResetTabMargins()
{
    SetPageMargins(sceneLayout, 12);
    SetPageMargins(fabricLayout, 15);
    if (IsOn(kButtonStyleSwitch)) {
        SetPageMargins(buttonHeadStyleLayout, 15);
        SetPageMargins(buttonHoleStyleLayout, 15);
    }
    if (IsOn(kTopStitchStyleSwitch))
        SetPageMargins(topStitchStyleLayout, 15);
    SetPageMargins(gradingLayout, 12);
}

} // namespace Quilvane
