/*
 * Keeps three maps per panel, keyed by mode, for shown, collapsed and size, and applies them to
 * the panel and its docking button. Naming the panel fills the maps from a table of defaults;
 * ApplyModeState reads them on a mode change, and SaveDockState writes them to the settings. The
 * title bar's signals come back here as a collapse request or a change of floating state.
 * SetDockingBar has to run before ApplyModeState can show a docking button, since the bar is
 * looked up through the title bar.
 */
#include "KqWidget/KqDocking/KqDockWidget.h"

#include <cmath>

#include <QCloseEvent>
#include <QCoreApplication>
#include <QSettings>
#include <QToolButton>

#include "KqWidget/ChromeHost.h"
#include "KqWidget/KqDocking/KqDockWidgetTitleBar.h"
#include "KqWidget/KqDocking/KqDockingBar.h"
#include "Source/Ingredient/Library/Library.h"

namespace Quilvane {

namespace {

// A set of modes is a bit mask with bit n standing for mode n, so nine modes give the full mask
// 511.
constexpr int kModeCount = 9;
constexpr int kAllModes = (1 << kModeCount) - 1;
// The emulator mode shows no side panel.
constexpr int kModeWithoutPanels = 5;

// Modes({1, 4, 6}) sets bits 1, 4 and 6 and gives 2 + 16 + 64 = 82.
constexpr int Modes(std::initializer_list<int> modes)
{
    int mask = 0;
    for (int mode : modes)
        mask |= 1 << mode;
    return mask;
}

struct ModeDefaults {
    const char* name;
    int visibleModes;
    int collapsedModes;
    int width;
};

// Rows are matched by exact object name. The two masks are independent: Library is collapsed in
// all modes but not visible in mode 2, a pair that ApplyModeState handles in a branch of its own.
constexpr ModeDefaults kModeDefaults[] = {
    {"Object Browser", kAllModes, 0, 300},
    {"Property Editor", kAllModes, 0, 300},
    {"Modular Configurator", Modes({1, 4, 6}), Modes({1, 4, 6}), 300},
    {"Animation Editor", Modes({0}), 0, 0},
    {"Comments", Modes({2}), 0, 310},
    {"Library", kAllModes & ~Modes({2}), kAllModes, 185},
    {"History", kAllModes & ~Modes({0, 2}), kAllModes, 300},
};

// QVariantMap takes string keys, so mode 3 is stored under "3".
QString ModeKey(int mode)
{
    return QString::number(mode);
}

int CurrentMode()
{
    return static_cast<int>(Library::GetInstance()->GetPlayMode());
}

int RoundHalfUp(double value)
{
    return static_cast<int>(std::floor(value + 0.5));
}

} // namespace

// The delegated constructor builds the title bar first, which SetTitle needs to put the text on
// it.
KqDockWidget::KqDockWidget(const QString& name, QWidget* mainWindow) : KqDockWidget(mainWindow)
{
    SetObjectNameAndDefaults(name);
    SetTitle(QCoreApplication::translate("this", name.toUtf8().constData()));
}

KqDockWidget::KqDockWidget(QWidget* mainWindow)
    : QDockWidget(nullptr)
    , KqResizingWidgetInterface(this)
    , mainWindow(dynamic_cast<ChromeHost*>(mainWindow))
{
    BuildTitleBar();
}

KqDockWidget::~KqDockWidget() = default;

void KqDockWidget::BuildTitleBar()
{
    titleBar = new KqDockWidgetTitleBar(this, mainWindow);
    titleBar->setObjectName(QStringLiteral("m_TitleBar"));
    setTitleBarWidget(titleBar);
    // Floating is the one feature left on; Qt's own moving and closing are off.
    setFeatures(QDockWidget::DockWidgetFloatable);
    titleBar->GetCloseButton()->hide();
    connect(this, &QDockWidget::dockLocationChanged, titleBar, &KqDockWidgetTitleBar::OnSetTitleBarLayout);
    connect(titleBar, &KqDockWidgetTitleBar::SignalForHideDockWidget, this, &KqDockWidget::OnHideButtonClicked);
    connect(titleBar, &KqDockWidgetTitleBar::FloatingButtonClicked, this, &KqDockWidget::OnClickedFloatingButton);
    // Catches changes of the floating state that did not start at the title bar's button.
    connect(this, &QDockWidget::topLevelChanged, this, &KqDockWidget::OnFloatingDockWidget);
}

void KqDockWidget::SetObjectNameAndDefaults(const QString& name)
{
    setObjectName(name);
    ApplyModeDefaults();
}

void KqDockWidget::ApplyModeDefaults()
{
    // A name without a row keeps these zeros: hidden and not collapsed in every mode, with no
    // width.
    ModeDefaults row{"", 0, 0, 0};
    for (const ModeDefaults& entry : kModeDefaults) {
        if (objectName() == QLatin1String(entry.name))
            row = entry;
    }
    for (int mode = 0; mode < kModeCount; ++mode) {
        // The full mask includes bit 5, so the mode without panels has to be taken out here for
        // both facts.
        const bool panels = mode != kModeWithoutPanels;
        SetVisibleInMode(mode, panels && (row.visibleModes & (1 << mode)) != 0);
        SetDockingInfo(mode, panels && (row.collapsedModes & (1 << mode)) != 0);
        SetSize(mode, QSize(row.width, 0));
    }
}

void KqDockWidget::SetTitle(const QString& text)
{
    if (titleBar != nullptr)
        titleBar->SetTitle(text);
    setWindowTitle(text);
}

QString KqDockWidget::GetTitle() const
{
    return titleBar != nullptr ? titleBar->GetTitle() : QString();
}

bool KqDockWidget::GetDockingInfo(int mode) const
{
    return dockingInfoMap.value(ModeKey(mode), false).toBool();
}

void KqDockWidget::SetDockingInfo(int mode, bool collapsed)
{
    dockingInfoMap.insert(ModeKey(mode), collapsed);
}

bool KqDockWidget::IsVisibleInMode(int mode) const
{
    return visibleMap.value(ModeKey(mode), false).toBool();
}

void KqDockWidget::SetVisibleInMode(int mode, bool visible)
{
    visibleMap.insert(ModeKey(mode), visible);
}

void KqDockWidget::SetVisibleEntry(int mode, bool set, bool value)
{
    if (set)
        SetVisibleInMode(mode, value);
    else
        visibleMap.remove(ModeKey(mode));
}

QSize KqDockWidget::GetSize(int mode) const
{
    return sizeMap.value(ModeKey(mode), QSize(0, 0)).toSize();
}

void KqDockWidget::SetSize(int mode, const QSize& size)
{
    // At a factor of 1.5 a width of 310 becomes 206.67 and is stored as 207.
    const double factor = GetScaleFactor();
    sizeMap.insert(ModeKey(mode), QSize(RoundHalfUp(size.width() / factor), RoundHalfUp(size.height() / factor)));
}

KqDockingBar* KqDockWidget::DockingBar() const
{
    return titleBar != nullptr ? titleBar->GetDockingBar() : nullptr;
}

void KqDockWidget::ApplyModeState(int mode)
{
    const bool visible = IsVisibleInMode(mode);
    const bool collapsed = GetDockingInfo(mode);
    KqDockingBar* bar = DockingBar();
    if (visible && bar != nullptr) {
        if (collapsed) {
            // The size is taken before hiding and only from a visible panel, so applying the mode
            // again to a collapsed panel keeps the size stored earlier.
            if (isVisible())
                SetSize(mode, size());
            hide();
            SetDockingButtonShown(true);
        } else {
            SetDockingButtonShown(false);
            // Set before show, so that the panel comes up at least as wide as its stored size.
            setMinimumWidth(GetSize(mode).width());
            show();
        }
    } else if (visible) {
        // Without a docking bar only the animation editor comes up by itself.
        if (objectName() == QLatin1String("Animation Editor"))
            show();
    } else if (collapsed) {
        SetDockingButtonShown(false);
    } else {
        SetSize(mode, size());
        hide();
    }
}

void KqDockWidget::SaveDockState(QSettings& settings)
{
    // The current mode's entries are written even when they were missing;
    // the maps may come from settings, so an empty one is no error.
    const int mode = CurrentMode();
    SetDockingInfo(mode, GetDockingInfo(mode));
    SetVisibleInMode(mode, IsVisibleInMode(mode));
    // Inserted directly because the stored size is already unscaled. SetSize would divide it again
    // on each save: at a factor of 1.5, 200 would turn into 133. What is written is the stored
    // size, not the panel's live one.
    sizeMap.insert(ModeKey(mode), GetSize(mode));
    // The object name is the settings key, so two panels of the same name would overwrite each
    // other's entries.
    const QString name = objectName();
    settings.setValue((name + QStringLiteral("_DockingInfo")).toUpper(), dockingInfoMap);
    settings.setValue((name + QStringLiteral("_Visible")).toUpper(), visibleMap);
    settings.setValue((name + QStringLiteral("_Size")).toUpper(), sizeMap);
}

void KqDockWidget::SaveDockStateToSettings()
{
    QSettings settings;
    settings.beginGroup(QStringLiteral("Status"));
    settings.beginGroup(QStringLiteral("Docking"));
    SaveDockState(settings);
    settings.endGroup();
    settings.endGroup();
}

void KqDockWidget::SetDockingBar(KqDockingBar* bar)
{
    if (titleBar != nullptr)
        titleBar->SetDockingBar(bar);
}

void KqDockWidget::DisconnectTitleBarButtons()
{
    if (titleBar != nullptr)
        titleBar->DisconnectButtons();
}

void KqDockWidget::SetDockingButtonShown(bool shown)
{
    if (KqDockingBar* bar = DockingBar())
        bar->SetDockingButtonShown(objectName(), shown);
}

bool KqDockWidget::IsDockingButtonVisible() const
{
    KqDockingBar* bar = DockingBar();
    return bar != nullptr && bar->IsDockingButtonVisible(objectName());
}

void KqDockWidget::SetFloatingState(bool floating)
{
    // The flag goes first: setFloating emits topLevelChanged, and OnFloatingDockWidget returns at
    // once when the flag already matches. The icon is then updated once, here.
    titleBar->SetFloatingFlag(floating);
    setFloating(floating);
    titleBar->UpdateFloatingIcon();
}

void KqDockWidget::SetCloseButtonVisible(bool visible)
{
    titleBar->GetCloseButton()->setVisible(visible);
}

void KqDockWidget::SetFloatingButtonVisible(bool visible)
{
    titleBar->SetFloatingButtonVisible(visible);
}

QToolButton* KqDockWidget::GetCloseButton() const
{
    return titleBar->GetCloseButton();
}

void KqDockWidget::OnHideButtonClicked()
{
    Q_EMIT HideButtonClicked(true);
}

void KqDockWidget::OnClickedFloatingButton()
{
    SetFloatingState(!isFloating());
}

void KqDockWidget::OnFloatingDockWidget(bool floating)
{
    if (titleBar->IsFloatingFlag() == floating)
        return;
    titleBar->SetFloatingFlag(floating);
    titleBar->UpdateFloatingIcon();
}

bool KqDockWidget::event(QEvent* event)
{
    // The base class finishes its own handling of the release first, so the rescale works on the
    // panel's final place. It runs on any release that reaches the dock, not just after a drag.
    const bool result = QDockWidget::event(event);
    if (event->type() == QEvent::MouseButtonRelease) {
        // A drag may have brought the dock onto a screen of another scale.
        Library::GetInstance()->SetLastScreenNumber(-1);
        RescaleWidget(this, titleBar);
    }
    return result;
}

void KqDockWidget::closeEvent(QCloseEvent* event)
{
    // Saved before the base class handles the close, whatever it then does with the event.
    SaveDockStateToSettings();
    QDockWidget::closeEvent(event);
}

} // namespace Quilvane
