/*
 * Builds the settings dialog, loads the stored values into it, connects and styles its controls,
 * and resets the page on show. The constructor fixes the order: rows and input lists are made
 * first, loading fills them, and the signals are connected after that. The row number of
 * SelectListWidget is used directly as the page index of PreferenceStackedWidget, and
 * OnResetCurrentTab switches on that same index. List rows, stacked pages and reset cases
 * therefore have to stay in the same order.
 */
#include "Dialog/DialogPreference.h"

#include <QAbstractButton>
#include <QButtonGroup>
#include <QHeaderView>
#include <QLabel>
#include <QMenu>
#include <QSettings>

#include "Quilvanix.h"
#include "Source/Common/MessageBoxHelpers.h"
#include "Source/Ingredient/Material/ColorAndStyleSheet.h"

namespace Quilvane {

DialogPreference::DialogPreference(const DialogContext& context, Quilvanix* window)
    : KqDialog(context, window)
    , mainWindow(window)
{
    setupUi(this);
    // Needs the widgets made by setupUi, and has to run before LoadSettings, which loads the
    // view-control page.
    CollectViewControlInputs(ViewControlPage);
    titleBar = BuildFrame(windowTitle());
    // As a filter on both trees, the dialog sees their key presses before the trees do and can
    // take them as shortcuts.
    Shortcut->installEventFilter(this);
    FunctionShortcut->installEventFilter(this);
    SetShortcutColumnWidths();
    PreferenceStackedWidget->setCurrentIndex(0);
    BuildAntialiasingGroup();
    SmartPanningON->setChecked(true);
    // No handler is connected yet to follow the check box, so its text is set by hand.
    SetOnOffText(SmartPanningON);
    // The rows must exist before LoadSettings, which collects them and gives them their shortcuts.
    for (QMenu* menu : MenuBarMenus())
        AddMenuRow(menu);
    LoadSettings();
    WarnCreatePinKeyInUse();
    AddFunctionShortcutRows();
    LoadAcceptedPreset();
    // Values are stored as they change, so there is nothing to confirm. The button is hidden but
    // not deleted, as ApplyStyleSheets still sets its icon size.
    okButton->setEnabled(false);
    okButton->hide();
    // Connected only now, so that loading ran none of the handlers.
    ConnectShortcutSignals();
    SelectStoredPreset();
    ConnectViewControlSignals();
    ConnectGraphicAndOtherSignals();
    InstallFilterOnChildFrames();
    // Comes last because it searches the dialog for labels and finds only those that exist by
    // then.
    ApplyStyleSheets();
}

DialogPreference::~DialogPreference() = default;

void DialogPreference::LoadSettings()
{
    QSettings settings;
    settings.beginGroup(QStringLiteral("preference"));
    // Fills actionRows, which the loop below passes to LoadMenuShortcuts; the other way round, the
    // menus would be loaded against an empty list.
    CollectActionRows();
    for (QMenu* menu : MenuBarMenus())
        LoadMenuShortcuts(menu, settings, actionRows);
    // Added before the page is loaded, because only afterwards does the preset list tell whether
    // the choices stay. The branch below then either keeps them and locks the binding lists or
    // takes them out again.
    AddSpaceChoices();
    LoadViewControlPage();
    // The Space choices stay only while Style CAD is the stored preset.
    if (AVPresetComboBox->currentIndex() == 4)
        SetBindingListsEnabled(false);
    else
        RemoveSpaceChoices();
    // Runs once the Space choices are settled, so the colors belong to the final lists.
    UpdateBindingColors();
    LoadGraphicOptionPage();
    LoadAccountOptions();
    LoadGeneralOptions();
    LoadDefaultFilesPage();
    // Has to follow LoadGraphicOptionPage, or the loaded values would switch unsupported options
    // back on.
    ApplyGraphicCapabilities();
    // Groups nest, so this opens "preference/Etc", the position LoadUiSize expects.
    settings.beginGroup(QStringLiteral("Etc"));
    LoadUiSize(settings);
    settings.endGroup();
}

void DialogPreference::ApplyStyleSheets()
{
    const ColorAndStyleSheet* theme = ColorAndStyleSheet::GetInstance();
    const QString fontSize = QStringLiteral("%1px").arg(theme->baseFontSize);
    // All four values go into one arg() call, which replaces the markers in a single pass. In a
    // chain of calls, a percent marker inside an inserted value would be replaced too. The names
    // after # are object names from the form, and a rule whose widget is renamed there silently
    // stops applying.
    SetScaledStyleSheet(
        this, QStringLiteral("QListView#SelectListWidget {background: %1; border: none; color: %2; font :%4;}"
                             "QTreeView#Shortcut {background: %1; border: none; color: %2;}"
                             "QTreeView#FunctionShortcut {background: %3; border: none; color: %2;}"
                             "QHeaderView {background: %1; color: %2; font :%4;}"
                             "QWidget#widget_Pan, QWidget#widget_Zoom, QWidget#widget_Rotate, QWidget#widget_PopUp "
                             "{background: %3; border:none;}")
                  .arg(theme->bgPopup3DepthColor, theme->fontListNormalColor, theme->bgBase1DepthColor, fontSize));
    line->setStyleSheet(QStringLiteral("border: none; background-image: url(%1); background-repeat: repeat-x;")
                            .arg(theme->lineImagePath));
    scrollArea->setStyleSheet(
        QStringLiteral("QScrollArea#scrollArea, QWidget#scrollAreaWidgetContents_2 {background: transparent;}"));
    SetShortcutColumnWidths();
    // The labels are recognised by their maximum size alone. A label whose size is changed in the
    // form loses the icon, and another one given 3 by 12 gains it.
    const QPixmap titleIcon(QStringLiteral(":/Quilvanix/Resources/Popup/pop_icon_titlename.svg"));
    // The section title rows open with a 3 by 12 icon label.
    for (QLabel* label : findChildren<QLabel*>())
        if (label->maximumSize() == QSize(3, 12))
            label->setPixmap(titleIcon.scaled(label->maximumSize(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation));
    for (QPushButton* button : {resetButton, okButton, closeButton})
        button->setIconSize(QSize(ScaleInt(20), ScaleInt(20)));
}

// The widths are written for an unscaled interface and pass through ScaleInt. Interactive mode
// lets the user drag the columns and also lets the widths set here hold, which a stretching or
// content-sized column would ignore.
void DialogPreference::SetShortcutColumnWidths()
{
    Shortcut->header()->setSectionResizeMode(QHeaderView::Interactive);
    FunctionShortcut->header()->setSectionResizeMode(QHeaderView::Interactive);
    // One width per column; the loop bound of 4 must change together with this list.
    const int shortcutWidths[] = {230, 100, 60, 40};
    for (int column = 0; column < 4; ++column)
        Shortcut->setColumnWidth(column, ScaleInt(shortcutWidths[column]));
    FunctionShortcut->setColumnWidth(0, ScaleInt(230));
    FunctionShortcut->setColumnWidth(1, ScaleInt(100));
}

// Called after loading, since several of these signals, such as currentIndexChanged, stateChanged
// and valueChanged, also fire when code changes the control.
void DialogPreference::ConnectGraphicAndOtherSignals()
{
    connect(AutoSaveFileType, &QComboBox::currentIndexChanged, this, &DialogPreference::OnChangeAutoSaveFileType);
    connect(closeButton, &QPushButton::clicked, this, &QDialog::reject);
    connect(SelectListWidget, &QListWidget::currentRowChanged, PreferenceStackedWidget,
            &QStackedWidget::setCurrentIndex);
    // idClicked fires for clicks only, so selecting a button from code does not reach the handler.
    connect(antialiasingGroup, &QButtonGroup::idClicked, this, &DialogPreference::OnRegistryAntiAliasing);
    connect(ViewShadow, &QCheckBox::stateChanged, this, &DialogPreference::OnRegistryViewShadow);
    connect(UseShader, &QCheckBox::stateChanged, this, &DialogPreference::OnRegistryUseShader);
    connect(UseVBOs, &QCheckBox::stateChanged, this, &DialogPreference::OnRegistryUseVBOs);
    connect(UseNormalBump, &QCheckBox::stateChanged, this, &DialogPreference::OnRegistryUseNormalBump);
    // The second connection of this box: stateChanged above reports changes from code as well,
    // while clicked comes only from the user. A click therefore runs both handlers.
    connect(UseShader, &QCheckBox::clicked, this, &DialogPreference::OnUseShader);
    connect(cameraAxisYpos, &QDoubleSpinBox::valueChanged, this, &DialogPreference::OnCameraAxisYPosValueChanged);
    connect(cameraAxisXangle, &QDoubleSpinBox::valueChanged, this, &DialogPreference::OnCameraAxisXAngleValueChanged);
    connect(cb_ResizingUI, &QCheckBox::toggled, this, &DialogPreference::OnResizingUICheckBox);
    connect(cb_ScreenResolutionList, &QComboBox::currentIndexChanged, this,
            &DialogPreference::OnChangeScreenRatioComboBox);
    connect(resetButton, &QPushButton::clicked, this, &DialogPreference::OnResetCurrentTab);
    // editingFinished comes with Enter or when the box loses focus, so half-typed intervals do not
    // reach the handler.
    connect(spinBoxTimeInterval, &QDoubleSpinBox::editingFinished, this,
            &DialogPreference::OnAutoSaveTimeIntervalEditingFinished);
}

// Sets the text for the present state only, so it has to be called again after each change. A null
// pointer is ignored.
void DialogPreference::SetOnOffText(QAbstractButton* checkBox)
{
    if (checkBox != nullptr)
        checkBox->setText(checkBox->isChecked() ? QObject::tr("On") : QObject::tr("Off"));
}

void DialogPreference::LoadAccountOptions() {}

void DialogPreference::LoadGeneralOptions() {}

void DialogPreference::ResetDefaultFilesPage() {}

void DialogPreference::ResetFontPage() {}

void DialogPreference::ResetOthersPage() {}

void DialogPreference::OnOpenProjectFile() {}

void DialogPreference::OnSetProjectFile() {}

void DialogPreference::OnArrangementPointRadiusValueChanged(double /*value*/) {}

void DialogPreference::OnParticleDistanceValueChanged(double /*value*/) {}

void DialogPreference::OnChangeArrangementType(int /*index*/) {}

void DialogPreference::OnUnitValueChangeToInch() {}

void DialogPreference::OnUnitValueChangeToCentimeter() {}

void DialogPreference::OnUnitValueChangeToMilimeter() {}

void DialogPreference::OnUnitValueChange(int /*index*/) {}

void DialogPreference::OnDefaultThreadThicknessValueChange(int /*index*/) {}

void DialogPreference::OnChangeTraskelSignInType() {}

void DialogPreference::OnSetEmailAddress() {}

void DialogPreference::OnSetEmailPassword() {}

void DialogPreference::OnToggledMultiViewCaptureClipboardCopy_ON(bool /*on*/) {}

void DialogPreference::OnToggleSpreadCutPatterns(bool /*on*/) {}

void DialogPreference::OnToggleUseLigneSize(bool /*on*/) {}

void DialogPreference::OnToggledMetaDataCheckBox(bool /*on*/) {}

void DialogPreference::OnChangeMeshTypePreferenceToTriangle() {}

void DialogPreference::OnChangeMeshTypePreferenceToQuadrangle() {}

void DialogPreference::OnChangeGizmoTypePreferenceToUnified() {}

void DialogPreference::OnChangeGizmoTypePreferenceToDivided() {}

void DialogPreference::OnCameraAxisYPosValueChanged(double /*value*/) {}

void DialogPreference::OnCameraAxisXAngleValueChanged(double /*value*/) {}

void DialogPreference::OnOpenDefaultFiles(int /*row*/) {}

void DialogPreference::OnResetDefaultFiles(int /*row*/) {}

void DialogPreference::OnSetDefaultFiles() {}

// Acts on the page that is showing, and only after the user confirms; an answer other than 0
// leaves the settings as they are.
void DialogPreference::OnResetCurrentTab()
{
    const int page = PreferenceStackedWidget->currentIndex();
    // An empty stack reports -1. The test comes before the question, so the user is not asked
    // about a page that has no case below.
    if (page < 0 || page > 6)
        return;
    // Yes is 0; with message boxes off the question counts as Yes.
    if (ShowTypedMessageBox(QObject::tr("Reset user settings?"), 3) != 0)
        return;
    switch (page) {
    case 0: ResetAllShortcuts(); break;
    case 1: ResetGraphicOptionsPage(); break;
    case 2: ResetViewControlsPage(); break;
    case 3: ResetDefaultFilesPage(); break;
    case 4: ResetFontPage(); break;
    case 6: ResetOthersPage(); break;
    default:
        // The account page has nothing to reset.
        break;
    }
}

void DialogPreference::OnFontFamilyChanged(int /*index*/) {}

void DialogPreference::OnFontSizeChanged(int /*index*/) {}

void DialogPreference::OnChangedOrientationFor3DToolbar(int /*index*/) {}

void DialogPreference::OnChangedOrientationFor2DToolbar(int /*index*/) {}

void DialogPreference::OnToggledModularCompatibleOption(bool /*on*/) {}

void DialogPreference::OnToggledModularFabricOption(bool /*on*/) {}

void DialogPreference::OnToggledUsedTooltipOption(bool /*on*/) {}

} // namespace Quilvane
