// The graphic options page with the interface size, and the auto-save
// interval and file type of the default files page.
#include <vector>

#include <QButtonGroup>
#include <QSettings>

#include "Dialog/DialogPreference.h"
#include "Quilvanix.h"
#include "Source/Cloth/ClothController.h"
#include "Source/Common/MessageBoxHelpers.h"
#include "Source/GuiBase/MainFrameBase.h"
#include "Source/Ingredient/Element/SelectedElement.h"
#include "Source/Ingredient/Library/Library.h"
#include "Source/Ingredient/Material/ColorAndStyleSheet.h"
#include "Source/Ingredient/SceneGraph/GraphicOption.h"

namespace Quilvane {

namespace {

// Carries graphic, interface-size and auto-save preferences between the page's widgets, QSettings
// and the running objects. The load methods fill the widgets from the store or the Library, and
// the handlers write a change back. Shader, shadow and normal-bump changes also reach
// GraphicOption at once and redraw, while antialiasing, VBO and interface-size changes are stored
// and announced with a restart notice. BuildAntialiasingGroup has to run before
// LoadGraphicOptionPage, which looks its buttons up by id.
const QString kGraphicGroup = QStringLiteral("Graphic Option");

// A function rather than a constant, so that the text is translated when it is shown; a namespace
// constant would be built before main could install a translator.
QString RestartNotice()
{
    return QObject::tr("The program must be restarted to apply the changes.");
}

void StoreGraphicKey(const QString& key, const QVariant& value)
{
    QSettings settings;
    settings.beginGroup(kGraphicGroup);
    settings.setValue(key, value);
}

// Stored check states read as a bool: a check box's state 2 is true.
bool IsChecked(int state)
{
    // A partly checked box, state 1, counts as off.
    return state == Qt::Checked;
}

// Gives null without a library and also when its controller is of another type, so callers test
// the result before using it.
ClothController* CurrentClothController(const Library* library)
{
    return library != nullptr ? dynamic_cast<ClothController*>(library->GetClothController()) : nullptr;
}

// Limits in minutes, shared by the spin box range and the stored value; 0.5 is thirty seconds.
constexpr double kMinimumAutoSaveMinutes = 0.5;
constexpr double kMaximumAutoSaveMinutes = 60.0;

} // namespace

void DialogPreference::BuildAntialiasingGroup()
{
    // The ids are the list positions 0 to 5, the same numbers SamplesToAntialiasingLevel returns
    // and the "samples" key stores. Reordering the buttons would change the meaning of stored
    // values.
    antialiasingGroup = new QButtonGroup(this);
    const QList<QAbstractButton*> buttons{OffButton,    XTwoButton,     XFourButton,
                                          XEightButton, XSixTeenButton, XThirtyTwoButton};
    for (int id = 0; id < buttons.size(); ++id)
        antialiasingGroup->addButton(buttons[id], id);
    // Shows what the record runs with until the stored level is loaded: 8 samples give level 3,
    // which is XEightButton.
    if (QAbstractButton* button =
            antialiasingGroup->button(SamplesToAntialiasingLevel(GraphicOption::GetInstance()->GetSamples())))
        button->setChecked(true);
}

void DialogPreference::LoadGraphicOptionPage()
{
    // Missing keys read as off. The "samples" key holds a button id, not a sample count, so a
    // stored 3 selects the x8 button.
    QSettings settings;
    settings.beginGroup(kGraphicGroup);
    UseShader->setChecked(settings.value(QStringLiteral("useShader"), false).toBool());
    ViewShadow->setChecked(settings.value(QStringLiteral("viewShadow"), false).toBool());
    UseVBOs->setChecked(settings.value(QStringLiteral("useVBOs"), false).toBool());
    UseNormalBump->setChecked(settings.value(QStringLiteral("useNormalBump"), false).toBool());
    // A level without a button leaves the one chosen from the record.
    if (QAbstractButton* button = antialiasingGroup->button(settings.value(QStringLiteral("samples"), 0).toInt()))
        button->setChecked(true);
    // Called directly because setChecked emits nothing when the box already has that state, and
    // the dependent boxes must follow the shader box in that case too.
    OnUseShader();
}

// Switches off, in the running record and on the page, what the card cannot do. It belongs after
// LoadGraphicOptionPage, since OnUseShader there sets the shadow and normal-bump boxes enabled
// from the shader box alone.
void DialogPreference::ApplyGraphicCapabilities()
{
    const Library* library = GetContext().library;
    // Before a 3D view probed the card nothing is known to be missing.
    if (library == nullptr || !library->IsGraphicCardChecked())
        return;
    GraphicOption* option = GraphicOption::GetInstance();
    // The check marks and stored keys stay: another card may do them.
    if (!library->IsShaderSupported()) {
        option->SetUseShader(false);
        UseShader->setEnabled(false);
    }
    if (!library->IsShadowSupported()) {
        option->SetViewShadow(false);
        ViewShadow->setEnabled(false);
    }
    if (!library->IsNormalMapSupported()) {
        option->SetUseNormalBump(false);
        UseNormalBump->setEnabled(false);
    }
    if (!library->IsVBOSupported()) {
        option->SetUseVBOs(false);
        UseVBOs->setEnabled(false);
    }
}

// Shows the selected elements' properties again after a graphic option changed. Entries without an
// element are dropped, and if none is left the views are just redrawn.
void DialogPreference::RefreshPropertyEditor()
{
    Library* library = GetContext().library;
    MainFrameBase* mainFrame = GetContext().mainFrame;
    if (mainFrame == nullptr || library == nullptr)
        return;
    std::vector<SelectedElement> selected;
    library->CollectSelectedElements(selected);
    std::vector<Element*> elements;
    for (const SelectedElement& entry : selected)
        if (Element* element = entry.GetElement())
            elements.push_back(element);
    if (elements.empty())
        library->RedrawViews();
    else
        mainFrame->ShowElementProperties(elements);
}

void DialogPreference::ResetGraphicOptionsPage()
{
    // A box disabled by a switched-off shader is opened first, because the reset turns both on.
    if (!ViewShadow->isEnabled())
        ViewShadow->setEnabled(true);
    ViewShadow->setChecked(true);
    UseShader->setChecked(true);
    // click() acts like a press by the user and emits clicked, which setChecked would not; it does
    // nothing on a disabled button.
    XFourButton->click();
    UseNormalBump->setChecked(false);
    // ApplyGraphicCapabilities disables this box when the card lacks VBOs, and the reset respects
    // that.
    if (UseVBOs->isEnabled())
        UseVBOs->setChecked(true);
    // The interface size is shown again as stored; the reset keeps it.
    disconnect(cb_ScreenResolutionList, &QComboBox::currentIndexChanged, this,
               &DialogPreference::OnChangeScreenRatioComboBox);
    QSettings settings;
    settings.beginGroup(QStringLiteral("preference/Etc"));
    // LoadUiSize reads bare key names, so the group has to be open already.
    LoadUiSize(settings);
    // Connected again only now: refilling the list moves its current index, and the handler would
    // store that as a choice and show the restart notice.
    connect(cb_ScreenResolutionList, &QComboBox::currentIndexChanged, this,
            &DialogPreference::OnChangeScreenRatioComboBox);
}

// The level is the power of two: 16 samples give 4. Other counts, 0 and 1 among them, mean Off.
int DialogPreference::SamplesToAntialiasingLevel(int samples)
{
    switch (samples) {
    case 2: return 1;
    case 4: return 2;
    case 8: return 3;
    case 16: return 4;
    case 32: return 5;
    default: return 0;
    }
}

void DialogPreference::FillScreenRatioList()
{
    // Cleared first, so that a second fill adds no duplicates. The item data is the ratio as text,
    // with "0" standing for automatic scaling.
    cb_ScreenResolutionList->clear();
    // Fixed texts: they name screen sizes, not words.
    cb_ScreenResolutionList->addItem(QStringLiteral("UI Auto Scaling"), QStringLiteral("0"));
    cb_ScreenResolutionList->addItem(QStringLiteral("x 1.0 ( 1920x1080 )"), QStringLiteral("1.0"));
    cb_ScreenResolutionList->addItem(QStringLiteral("x 1.3 ( 2560x1600 )"), QStringLiteral("1.3"));
    cb_ScreenResolutionList->addItem(QStringLiteral("x 2.0 ( 3840x2160 )"), QStringLiteral("2.0"));
}

void DialogPreference::LoadUiSize(QSettings& settings)
{
    // The list must be filled before LoadScreenRatio searches it, and the check box set before the
    // enabled state is derived from it.
    FillScreenRatioList();
    cb_ResizingUI->setChecked(settings.value(QStringLiteral("ResizingUI_Enable"), true).toBool());
    LoadScreenRatio(settings);
}

void DialogPreference::LoadScreenRatio(QSettings& settings)
{
    UpdateResizingUiState();
    const QStringList keys = settings.childKeys();
    // The automatic flag wins over a ratio left from an earlier choice. With neither key stored,
    // position 0, automatic scaling, is shown.
    const bool automatic = !keys.isEmpty() && keys.contains(QStringLiteral("Auto_ScreenResolution_Enable")) &&
                           settings.value(QStringLiteral("Auto_ScreenResolution_Enable")).toBool();
    int position = 0;
    if (!automatic && keys.contains(QStringLiteral("ScreenResolution_Ratio"))) {
        const float ratio = settings.value(QStringLiteral("ScreenResolution_Ratio")).toFloat();
        // A ratio that matches no entry leaves the list without a selection; a stored 1.3 finds
        // position 2. The comparison is fuzzy because both sides are floats.
        position = -1;
        for (int entry = 0; entry < cb_ScreenResolutionList->count(); ++entry)
            if (qFuzzyCompare(cb_ScreenResolutionList->itemData(entry).toString().toFloat(), ratio))
                position = entry;
    }
    cb_ScreenResolutionList->setCurrentIndex(position);
}

void DialogPreference::UpdateResizingUiState()
{
    const bool on = cb_ResizingUI->isChecked();
    SetOnOffText(cb_ResizingUI);
    const ColorAndStyleSheet* theme = ColorAndStyleSheet::GetInstance();
    const QString sheet =
        QStringLiteral("color: %1;").arg(on ? theme->fontListNormalColor : theme->fontListDisabledColor);
    // The casts give the braced list one element type, without which the loop would not compile.
    for (QWidget* widget :
         {static_cast<QWidget*>(cb_ScreenResolutionList), static_cast<QWidget*>(lbl_ScreenResolutionList)}) {
        widget->setEnabled(on);
        widget->setStyleSheet(sheet);
    }
}

void DialogPreference::LoadDefaultFilesPage()
{
    const Library* library = GetContext().library;
    if (library == nullptr)
        return;
    AutoSaveFileType->setCurrentIndex(library->GetAutoSaveFileType() == 1 ? 1 : 0);
    // The range comes first, because setValue clips to the range in force at that moment.
    spinBoxTimeInterval->setRange(kMinimumAutoSaveMinutes, kMaximumAutoSaveMinutes);
    spinBoxTimeInterval->setValue(library->GetAutoSaveInterval());
}

// Does nothing without a library. 0.1 minutes become 0.5 and 90 become 60 before the Library sees
// them.
void DialogPreference::StoreAutoSaveTimeInterval(double minutes)
{
    Library* library = GetContext().library;
    if (library == nullptr)
        return;
    // The Library clamps; the store keeps what the Library runs with.
    library->SetAutoSaveInterval(qBound(kMinimumAutoSaveMinutes, minutes, kMaximumAutoSaveMinutes));
    QSettings settings;
    settings.setValue(QStringLiteral("preference/AutoSave/AutoSaveTimeInterval"), library->GetAutoSaveInterval());
}

void DialogPreference::OnRegistryAntiAliasing(int id)
{
    // The record keeps its sample count: the views take it at the next start.
    StoreGraphicKey(QStringLiteral("samples"), id);
    ShowMessageBox(RestartNotice());
}

// Stored first, then set in the running record, so the redraw that follows already uses the new
// state.
void DialogPreference::OnRegistryViewShadow(int state)
{
    StoreGraphicKey(QStringLiteral("viewShadow"), IsChecked(state));
    GraphicOption::GetInstance()->SetViewShadow(IsChecked(state));
    RefreshPropertyEditor();
}

void DialogPreference::OnRegistryUseShader(int state)
{
    StoreGraphicKey(QStringLiteral("useShader"), IsChecked(state));
    GraphicOption::GetInstance()->SetUseShader(IsChecked(state));
    RefreshPropertyEditor();
}

// The running record is left alone, hence the restart notice.
void DialogPreference::OnRegistryUseVBOs(int state)
{
    StoreGraphicKey(QStringLiteral("useVBOs"), IsChecked(state));
    ShowMessageBox(RestartNotice());
}

void DialogPreference::OnRegistryUseNormalBump(int state)
{
    StoreGraphicKey(QStringLiteral("useNormalBump"), IsChecked(state));
    GraphicOption::GetInstance()->SetUseNormalBump(IsChecked(state));
    RefreshPropertyEditor();
    // Only switching off needs the seams refreshed here; without a cloth controller the step is
    // skipped.
    if (!IsChecked(state))
        if (const ClothController* cloth = CurrentClothController(GetContext().library))
            cloth->RefreshSeamDisplay();
}

// Shadow and normal bump depend on the shader, so their boxes are closed with it but keep their
// check marks.
void DialogPreference::OnUseShader()
{
    const bool on = UseShader->isChecked();
    ViewShadow->setEnabled(on);
    UseNormalBump->setEnabled(on);
    if (!on)
        if (const ClothController* cloth = CurrentClothController(GetContext().library))
            cloth->RefreshSeamDisplay();
}

void DialogPreference::OnResizingUICheckBox(bool on)
{
    QSettings settings;
    settings.setValue(QStringLiteral("preference/Etc/ResizingUI_Enable"), on);
    UpdateResizingUiState();
    ShowMessageBox(RestartNotice());
}

void DialogPreference::OnChangeScreenRatioComboBox(int index)
{
    // The index is -1 when the list is cleared or has no matching entry, which is no choice to
    // store.
    if (index < 0)
        return;
    const float ratio = cb_ScreenResolutionList->itemData(index).toString().toFloat();
    QSettings settings;
    settings.beginGroup(QStringLiteral("preference/Etc"));
    // "0" converts to exactly 0, so the plain comparison holds. Automatic scaling sets the flag
    // and leaves the old ratio, which LoadScreenRatio then ignores.
    if (ratio != 0.0f) {
        settings.setValue(QStringLiteral("Auto_ScreenResolution_Enable"), false);
        settings.setValue(QStringLiteral("ScreenResolution_Ratio"), ratio);
    } else {
        settings.setValue(QStringLiteral("Auto_ScreenResolution_Enable"), true);
    }
    settings.endGroup();
    ShowMessageBox(RestartNotice());
}

void DialogPreference::OnChangeAutoSaveFileType(int index)
{
    if (mainWindow != nullptr)
        mainWindow->SetAutoSaveFileTypePreference(index);
}

void DialogPreference::OnAutoSaveTimeIntervalEditingFinished()
{
    StoreAutoSaveTimeInterval(spinBoxTimeInterval->value());
}

} // namespace Quilvane
