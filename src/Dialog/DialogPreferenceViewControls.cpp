// The view-control page: the 3D view's mouse and key bindings, their rules
// and the built-in presets.
#include "Dialog/DialogPreference.h"

#include <cmath>

#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QScopeGuard>
#include <QSettings>
#include <QSignalBlocker>

#include "Source/Common/KqAssert.h"
#include "Source/Common/MessageBoxHelpers.h"
#include "Source/Ingredient/Library/Library.h"
#include "Source/Ingredient/Material/ColorAndStyleSheet.h"
#include "Source/Ingredient/SceneGraph/ViewControlInput.h"

namespace Quilvane {

namespace {

// Keeps the 3D view's bindings in step between the page's inputs, the store, the Library's preset
// and acceptedPreset, the last accepted set. CollectViewControlInputs has to run first, because
// loading, saving and the rules walk its list. A binding changed by hand switches the page to the
// user's preset and passes the key, left-button and in-use rules; it is then saved, or put back
// from acceptedPreset. Choosing a preset instead writes it to the store and loads the page from
// there, with the handlers disconnected meanwhile.
constexpr const char* kSource = "Dialog/DialogPreference";

constexpr int kStyleCadPreset = ViewControlStyleCad;
// List sizes without the Space entry. AddSpaceChoices and RemoveSpaceChoices compare against them
// to tell whether the entry is present.
constexpr int kKeyListSize = 4;
constexpr int kMouseListSize = 3;

// A binding list shown on the page and the fields of the record it sets.
struct ListBinding {
    // Both the list's object name and its key in the store.
    const char* name;
    bool mouse;
    // Takes a list position, whereas the getter returns a code. Putting a read value back
    // therefore needs KeyIndexFromCode or MouseIndexFromCode in between.
    void (AVPreset::*set)(int);
    int (AVPreset::*get)() const;
};

// The preset list and the zoom direction are missing here on purpose of the lookups:
// FindListBinding gives null for them, so they count as neither mouse nor key list and the binding
// rules pass them by.
const ListBinding kListBindings[] = {
    {"AVPanning_key1", false, &AVPreset::SetAVPanningKey1, &AVPreset::GetAVPanningKey1},
    {"AVPanning_key2", false, &AVPreset::SetAVPanningKey2, &AVPreset::GetAVPanningKey2},
    {"AVPanning_mouse", true, &AVPreset::SetAVPanningMouse, &AVPreset::GetAVPanningMouse},
    {"AVZoom_key1", false, &AVPreset::SetAVZoomKey1, &AVPreset::GetAVZoomKey1},
    {"AVZoom_key2", false, &AVPreset::SetAVZoomKey2, &AVPreset::GetAVZoomKey2},
    {"AVZoom_mouse", true, &AVPreset::SetAVZoomMouse, &AVPreset::GetAVZoomMouse},
    {"AVRotation_key1", false, &AVPreset::SetAVRotationKey1, &AVPreset::GetAVRotationKey1},
    {"AVRotation_key2", false, &AVPreset::SetAVRotationKey2, &AVPreset::GetAVRotationKey2},
    {"AVRotation_mouse", true, &AVPreset::SetAVRotationMouse, &AVPreset::GetAVRotationMouse},
    {"AVPopupMenu_key1", false, &AVPreset::SetAVPopupMenuKey1, &AVPreset::GetAVPopupMenuKey1},
    {"AVPopupMenu_key2", false, &AVPreset::SetAVPopupMenuKey2, &AVPreset::GetAVPopupMenuKey2},
    {"AVPopupMenu_mouse", true, &AVPreset::SetAVPopupMenuMouse, &AVPreset::GetAVPopupMenuMouse},
    {"AxisMovementKey", false, &AVPreset::SetAxisMovementKey, &AVPreset::GetAxisMovementKey},
};

// Compares names without regard to case and returns null for a list that binds nothing.
const ListBinding* FindListBinding(const QString& name)
{
    for (const ListBinding& binding : kListBindings) {
        if (name.compare(QLatin1String(binding.name), Qt::CaseInsensitive) == 0)
            return &binding;
    }
    return nullptr;
}

bool IsMouseList(const QComboBox* list)
{
    const ListBinding* binding = FindListBinding(list->objectName());
    return binding != nullptr && binding->mouse;
}

bool IsPresetList(const QObject* list)
{
    return list->objectName() == QLatin1String("AVPresetComboBox");
}

bool IsZoomDirection(const QObject* list)
{
    return list->objectName() == QLatin1String("ZoomDirection");
}

bool IsAxisKeyList(const QObject* list)
{
    return list->objectName() == QLatin1String("AxisMovementKey");
}

bool IsPanKeyList(const QObject* list)
{
    return list->objectName() == QLatin1String("AVPanning_key1") ||
           list->objectName() == QLatin1String("AVPanning_key2");
}

// Key lists hold the modifiers, "None" first; the axis key list is one too.
bool IsKeyList(const QComboBox* list)
{
    const ListBinding* binding = FindListBinding(list->objectName());
    return binding != nullptr && !binding->mouse;
}

// IsBindingInUse compares these four groups with one another; a list placed elsewhere has no group
// to clash with.
bool IsBindingGroup(const QWidget* widget)
{
    if (widget == nullptr)
        return false;
    const QString name = widget->objectName();
    return name == QLatin1String("widget_Pan") || name == QLatin1String("widget_Zoom") ||
           name == QLatin1String("widget_Rotate") || name == QLatin1String("widget_PopUp");
}

// What the list binds, as the record's codes: a button for a mouse list,
// a key for any other.
int ListValue(const QComboBox* list)
{
    // The two kinds of list number their entries differently, so the position has to go through
    // the matching conversion.
    if (IsMouseList(list))
        return AVPreset::MouseCodeFromIndex(list->currentIndex());
    return AVPreset::KeyCodeFromIndex(list->currentIndex());
}

// The record's values are sent back to a list as positions; one the list
// lacks (the Space entries outside Style CAD) shows its first entry.
void SetListPosition(QComboBox* list, int position)
{
    // Blocked, so that a position set by code is not taken for a change by the user. Position 4 in
    // a key list of four entries falls back to 0, as does -1.
    const QSignalBlocker blocker(list);
    list->setCurrentIndex(position >= 0 && position < list->count() ? position : 0);
}

void StorePresetNumber(int number)
{
    QSettings settings;
    settings.beginGroup(AVPreset::SettingsGroup());
    settings.setValue(QStringLiteral("AVPresetComboBox"), number);
}

// A change by hand: the list shows the user's own preset, which is stored.
void ShowUserPreset(QComboBox* presetList)
{
    SetListPosition(presetList, ViewControlUserPreset);
    StorePresetNumber(ViewControlUserPreset);
}

// The record has no setters for the zoom step and direction: they come from
// the store, which has just been written, and every other binding stays the
// record's own.
void TakeZoomFromStore(AVPreset& preset)
{
    // Starts from the store, puts the record's own bindings over it and then replaces the record
    // as a whole. The caller must have written the zoom values first. A binding added to AVPreset
    // needs its line here too, or it would be taken from the store.
    AVPreset stored;
    stored.LoadFromSettings();
    // The setters take positions and the getters give codes, so the values pass through these two
    // conversions.
    const auto key = &AVPreset::KeyIndexFromCode;
    const auto mouse = &AVPreset::MouseIndexFromCode;
    stored.SetAVPanningKey1(key(preset.GetAVPanningKey1()));
    stored.SetAVPanningKey2(key(preset.GetAVPanningKey2()));
    stored.SetAVPanningMouse(mouse(preset.GetAVPanningMouse()));
    stored.SetAVPanningSubMouse(mouse(preset.GetAVPanningSubMouse()));
    stored.SetAxisMovementKey(key(preset.GetAxisMovementKey()));
    stored.SetAVPopupMenuKey1(key(preset.GetAVPopupMenuKey1()));
    stored.SetAVPopupMenuKey2(key(preset.GetAVPopupMenuKey2()));
    stored.SetAVPopupMenuMouse(mouse(preset.GetAVPopupMenuMouse()));
    stored.SetAVRotationKey1(key(preset.GetAVRotationKey1()));
    stored.SetAVRotationKey2(key(preset.GetAVRotationKey2()));
    stored.SetAVRotationMouse(mouse(preset.GetAVRotationMouse()));
    stored.SetAVSelectKey1(key(preset.GetAVSelectKey1()));
    stored.SetAVSelectKey2(key(preset.GetAVSelectKey2()));
    stored.SetAVSelectMouse(mouse(preset.GetAVSelectMouse()));
    stored.SetAVMultiSelectKey1(key(preset.GetAVMultiSelectKey1()));
    stored.SetAVMultiSelectKey2(key(preset.GetAVMultiSelectKey2()));
    stored.SetAVZoomKey1(key(preset.GetAVZoomKey1()));
    stored.SetAVZoomKey2(key(preset.GetAVZoomKey2()));
    stored.SetAVZoomMouse(mouse(preset.GetAVZoomMouse()));
    preset = stored;
}

// The view-point inputs share the page but keep their values under their
// own keys.
bool IsViewPointInput(const QObject* input)
{
    // Loading and saving skip these two, so that no second copy of them lands in the preset's
    // group.
    return input->objectName() == QLatin1String("cameraAxisYpos") ||
           input->objectName() == QLatin1String("cameraAxisXangle");
}

// The check boxes of the Others page that the page load refreshes with
// smart panning: key in "preference/Others" and its value when absent.
struct OtherCheckBox {
    const char* name;
    const char* key;
    bool absent;
};

const OtherCheckBox kOtherCheckBoxes[] = {
    {"MultiViewCaptureClipboardCopy_ON", "UseMultiViewCaptureClipboardCopy", false},
    {"SpreadCutPatternsCheckBox", "SpreadCutPatternsAutomatically", true},
};

void SetOnOff(QCheckBox* box, bool on)
{
    box->setChecked(on);
    // The text is set here as well, since setChecked emits nothing when the state stays the same.
    box->setText(on ? DialogPreference::tr("On") : DialogPreference::tr("Off"));
}

} // namespace

// Safe to repeat: unique connections keep a slot from being attached twice, which matters for
// smart panning, as DisconnectViewControlSignals leaves it connected. The preset list has a
// handler of its own; the other lists share OnValueChanged(int).
void DialogPreference::ConnectViewControlSignals()
{
    for (QWidget* input : viewControlInputs) {
        if (auto* list = qobject_cast<QComboBox*>(input)) {
            if (IsPresetList(list))
                connect(list, &QComboBox::currentIndexChanged, this, &DialogPreference::OnChangeDefaultViewControl,
                        Qt::UniqueConnection);
            else
                connect(list, &QComboBox::currentIndexChanged, this, qOverload<int>(&DialogPreference::OnValueChanged),
                        Qt::UniqueConnection);
        }
    }
    connect(ZoomIncrement, &QDoubleSpinBox::valueChanged, this, qOverload<double>(&DialogPreference::OnValueChanged),
            Qt::UniqueConnection);
    // Smart panning is stored whenever its state changes, loading included,
    // so it stays connected throughout.
    connect(SmartPanningON, &QCheckBox::toggled, this, &DialogPreference::OnToggledSmartPanningON,
            Qt::UniqueConnection);
}

// Silences the lists and the zoom step while a preset is being loaded. The signal and slot pairs
// must match those in ConnectViewControlSignals.
void DialogPreference::DisconnectViewControlSignals()
{
    for (QWidget* input : viewControlInputs) {
        if (auto* list = qobject_cast<QComboBox*>(input)) {
            if (IsPresetList(list))
                disconnect(list, &QComboBox::currentIndexChanged, this, &DialogPreference::OnChangeDefaultViewControl);
            else
                disconnect(list, &QComboBox::currentIndexChanged, this,
                           qOverload<int>(&DialogPreference::OnValueChanged));
        }
    }
    disconnect(ZoomIncrement, &QDoubleSpinBox::valueChanged, this,
               qOverload<double>(&DialogPreference::OnValueChanged));
}

void DialogPreference::CollectViewControlInputs(QWidget* page)
{
    // Cleared before the null test, so that a missing page leaves an empty list and not the inputs
    // of an earlier one.
    viewControlInputs.clear();
    if (page == nullptr)
        return;
    // Depth first, in the order the form made them.
    for (QWidget* child : page->findChildren<QWidget*>()) {
        if (qobject_cast<QComboBox*>(child) != nullptr || qobject_cast<QDoubleSpinBox*>(child) != nullptr ||
            qobject_cast<QCheckBox*>(child) != nullptr)
            viewControlInputs << child;
    }
}

void DialogPreference::LoadViewControlPage()
{
    QSettings settings;
    settings.beginGroup(AVPreset::SettingsGroup());
    // Read once for the whole page. A list or spin box whose name is not among the keys keeps the
    // value it shows.
    const QStringList storedKeys = settings.childKeys();
    for (QWidget* input : viewControlInputs)
        LoadViewControlInput(settings, input, storedKeys);
}

void DialogPreference::LoadViewControlInput(QSettings& settings, QWidget* input, const QStringList& storedKeys)
{
    const QString name = input->objectName();
    if (auto* list = qobject_cast<QComboBox*>(input)) {
        if (storedKeys.contains(name)) {
            bool ok = false;
            const int stored = settings.value(name).toInt(&ok);
            // Text that is not a number, or a position the list does not have, becomes entry 0.
            const int position = ok && stored >= 0 && stored < list->count() ? stored : 0;
            // The preset list is set with its signal active, so its handler runs if connected; the
            // binding lists are set silently.
            if (IsPresetList(list))
                list->setCurrentIndex(position);
            else
                SetListPosition(list, position);
        }
        // Also without a stored value, so that the key lists match the mouse button shown.
        UpdateGroupKeyLists(list);
        return;
    }
    if (auto* spinBox = qobject_cast<QDoubleSpinBox*>(input)) {
        if (IsViewPointInput(spinBox) || !storedKeys.contains(name))
            return;
        bool ok = false;
        const double stored = settings.value(name).toDouble(&ok);
        // Infinity and NaN parse as numbers but are no usable zoom step.
        if (ok && std::isfinite(stored)) {
            const QSignalBlocker blocker(spinBox);
            spinBox->setValue(stored);
        }
        return;
    }
    if (input == SmartPanningON) {
        // Smart panning lies outside the preset's group, so a second QSettings object reads it and
        // leaves the caller's group as it is.
        QSettings preference;
        preference.beginGroup(QStringLiteral("preference"));
        SetOnOff(SmartPanningON, preference.value(QStringLiteral("View Control/UseSmartPanning"), true).toBool());
        for (const OtherCheckBox& other : kOtherCheckBoxes) {
            // Searched in the whole dialog, as these boxes belong to another page; one that is not
            // found is skipped.
            if (auto* box = findChild<QCheckBox*>(QLatin1String(other.name)))
                SetOnOff(box,
                         preference.value(QStringLiteral("Others/") + QLatin1String(other.key), other.absent).toBool());
        }
    }
}

// OnValueChanged(int) calls this after the rules have passed. It also overwrites acceptedPreset,
// the state a refused choice returns to, so a binding still in doubt must not be saved.
void DialogPreference::SaveViewControlPage()
{
    QSettings settings;
    settings.beginGroup(AVPreset::SettingsGroup());
    for (QWidget* input : viewControlInputs)
        SaveViewControlInput(input, settings);
}

void DialogPreference::SaveViewControlInput(QWidget* input, QSettings& settings)
{
    // Without a library the store and acceptedPreset are still updated.
    AVPreset* active = GetContext().library != nullptr ? GetContext().library->GetAVPreset() : nullptr;
    const QString name = input->objectName();
    if (auto* list = qobject_cast<QComboBox*>(input)) {
        const int position = list->currentIndex();
        // Written before TakeZoomFromStore below, which reads it back through another QSettings
        // object; objects in one process see each other's changes at once.
        settings.setValue(name, position);
        if (const ListBinding* binding = FindListBinding(name)) {
            if (active != nullptr)
                (active->*binding->set)(position);
            (acceptedPreset.*binding->set)(position);
        } else if (IsZoomDirection(list)) {
            if (active != nullptr)
                TakeZoomFromStore(*active);
            TakeZoomFromStore(acceptedPreset);
        }
        return;
    }
    if (auto* spinBox = qobject_cast<QDoubleSpinBox*>(input)) {
        // Check boxes match neither branch, so this method stores nothing for them.
        if (IsViewPointInput(spinBox))
            return;
        settings.setValue(name, spinBox->value());
        if (spinBox == ZoomIncrement) {
            if (active != nullptr)
                TakeZoomFromStore(*active);
            TakeZoomFromStore(acceptedPreset);
        }
    }
}

// Has to run before the first change by hand, because a refused choice is restored from this
// record.
void DialogPreference::LoadAcceptedPreset()
{
    acceptedPreset.LoadFromSettings();
}

void DialogPreference::SelectStoredPreset()
{
    QSettings settings;
    settings.beginGroup(AVPreset::SettingsGroup());
    bool ok = false;
    // A missing or unreadable number means the user's own preset. SetListPosition shows it without
    // running the preset handler, so nothing is rewritten.
    const int stored = settings.value(QStringLiteral("AVPresetComboBox"), ViewControlUserPreset).toInt(&ok);
    SetListPosition(AVPresetComboBox, ok ? stored : ViewControlUserPreset);
}

void DialogPreference::AddSpaceChoices()
{
    // The size test keeps a second call from adding the entry again. Space becomes position 4 in
    // the key list and position 3 in the mouse list.
    if (AVPanning_key1->count() == kKeyListSize)
        AVPanning_key1->addItem(tr("Space"));
    if (AVPanning_mouse->count() == kMouseListSize)
        AVPanning_mouse->addItem(tr("Left Mouse Button + Space"));
}

void DialogPreference::RemoveSpaceChoices()
{
    // Bindings kept from Style CAD as the user's own lose their Space entry:
    // the pan lists show the first-run pan binding (the middle button alone)
    // instead, without running their handlers, so nothing is stored until
    // the user accepts a change on the page.
    const auto removeLast = [](QComboBox* list, int sizeWithSpace, int fallback) {
        // Without the Space entry the last entry is an ordinary choice and must stay.
        if (list->count() != sizeWithSpace)
            return;
        const QSignalBlocker blocker(list);
        // Moved off the entry before it is removed, as the combo box would otherwise pick a
        // neighbour by itself.
        if (list->currentIndex() == sizeWithSpace - 1)
            list->setCurrentIndex(fallback);
        list->removeItem(sizeWithSpace - 1);
    };
    constexpr int kNoKey = 0, kMiddleButton = 2;
    removeLast(AVPanning_key1, kKeyListSize + 1, kNoKey);
    removeLast(AVPanning_mouse, kMouseListSize + 1, kMiddleButton);
}

// The preset list stays usable, so that the user can leave a preset whose bindings are locked; the
// zoom direction stays as well.
void DialogPreference::SetBindingListsEnabled(bool on)
{
    for (QWidget* input : viewControlInputs) {
        if (qobject_cast<QComboBox*>(input) != nullptr && !IsPresetList(input) && !IsZoomDirection(input))
            input->setEnabled(on);
    }
}

void DialogPreference::UpdateGroupKeyLists(QComboBox* list)
{
    if (list == nullptr || !IsMouseList(list))
        return;
    // The left button goes with Alt, which the rule has set.
    const bool keysFree = list->currentIndex() != 0;
    // Lists belong together when they share a parent widget.
    for (QWidget* input : viewControlInputs) {
        if (input != list && input->parentWidget() == list->parentWidget() && qobject_cast<QComboBox*>(input) &&
            !IsZoomDirection(input))
            input->setEnabled(keysFree);
    }
}

// Reads the enabled state, so it has to follow the calls that change it.
void DialogPreference::UpdateBindingColors()
{
    const ColorAndStyleSheet* theme = ColorAndStyleSheet::GetInstance();
    for (QWidget* input : viewControlInputs) {
        if (qobject_cast<QComboBox*>(input) != nullptr)
            input->setStyleSheet(
                QStringLiteral("color: %1;")
                    .arg(input->isEnabled() ? theme->fontListNormalColor : theme->fontListDisabledColor));
    }
}

// Keeps a key from being used twice within a group and from serving both the pan and the axis
// constraint. False means the list was put back and the caller must not store anything.
bool DialogPreference::ApplyKeyRule(QComboBox* list)
{
    // The zoom direction shares no entry with any other list.
    if (!IsKeyList(list) || list->currentIndex() == 0)
        return true;
    // The newer choice wins: with key1 at position 2, setting key2 to 2 as well turns key1 back to
    // "None".
    for (QWidget* input : viewControlInputs) {
        auto* other = qobject_cast<QComboBox*>(input);
        if (other != nullptr && other != list && other->parentWidget() == list->parentWidget() && IsKeyList(other) &&
            other->currentIndex() == list->currentIndex())
            SetListPosition(other, 0);
    }
    // Tested from both sides, because either the pan key or the axis key can be the one just
    // changed.
    const bool axisMeetsPan = (IsPanKeyList(list) && AxisMovementKey->currentIndex() == list->currentIndex()) ||
                              (IsAxisKeyList(list) && (AVPanning_key1->currentIndex() == list->currentIndex() ||
                                                       AVPanning_key2->currentIndex() == list->currentIndex()));
    if (axisMeetsPan) {
        RestoreBindingFromPreset(list);
        ShowMessageBox(
            tr("The same settings cannot be applied to the Axis Constraints key and Pan. Please try again."));
        return false;
    }
    return true;
}

// Pairs the left button with Alt, and then checks that Alt as if the user had chosen it. Other
// buttons pass unchanged.
bool DialogPreference::ApplyLeftButtonRule(QComboBox* list)
{
    const bool mouseList = list != nullptr && IsMouseList(list);
    kqAssert(mouseList, kSource, __LINE__);
    if (!mouseList)
        return false;
    if (list->currentIndex() != 0)
        return true;
    // "AVZoom_mouse" loses its last five letters and becomes "AVZoom_key1", so the lists of a
    // group must keep this naming.
    const QString keyName = list->objectName().chopped(QStringLiteral("mouse").size()) + QStringLiteral("key1");
    auto* keyList = list->parentWidget()->findChild<QComboBox*>(keyName, Qt::FindDirectChildrenOnly);
    kqAssert(keyList != nullptr, kSource, __LINE__);
    if (keyList == nullptr)
        return false;
    constexpr int kAltPosition = 2;
    // Set silently, so its own handler does not run; the direct call to ApplyKeyRule takes its
    // place. With Alt as the axis key, the left button is refused for panning.
    SetListPosition(keyList, kAltPosition);
    if (ApplyKeyRule(keyList))
        return true;
    // Nothing is stored: the button goes back with its key.
    RestoreBindingFromPreset(list);
    return false;
}

bool DialogPreference::IsBindingInUse(QComboBox* list) const
{
    // ApplyKeyRule has already compared the axis key with the pan keys.
    if (IsAxisKeyList(list) || !IsBindingGroup(list->parentWidget()))
        return false;
    // Combines the group's codes with OR, so it does not matter which key list holds which key:
    // Ctrl and Shift equal Shift and Ctrl.
    const auto groupValue = [this](const QWidget* group) {
        int value = 0;
        for (QWidget* input : viewControlInputs) {
            auto* member = qobject_cast<QComboBox*>(input);
            if (member != nullptr && member->parentWidget() == group && !IsZoomDirection(member))
                value |= ListValue(member);
        }
        return value;
    };
    const auto holds = [](const QWidget* group, const char* name) {
        return group->findChild<QComboBox*>(QLatin1String(name), Qt::FindDirectChildrenOnly) != nullptr;
    };
    const QWidget* changed = list->parentWidget();
    const int changedValue = groupValue(changed);
    // A group comes up once for each of its lists, which repeats the comparison without changing
    // the answer. Pan and zoom both on the middle button without keys have equal values, so the
    // change is refused.
    for (QWidget* input : viewControlInputs) {
        const QWidget* group = input->parentWidget();
        if (qobject_cast<QComboBox*>(input) == nullptr || group == changed || !IsBindingGroup(group))
            continue;
        if (groupValue(group) != changedValue)
            continue;
        // Rotating and the pop-up menu may share a binding.
        const bool rotateWithPopup = (holds(changed, "AVRotation_key1") && holds(group, "AVPopupMenu_key1")) ||
                                     (holds(changed, "AVPopupMenu_key1") && holds(group, "AVRotation_key1"));
        // Goes on after the permitted pair, as a third group may still hold the same binding.
        if (!rotateWithPopup)
            return true;
    }
    return false;
}

void DialogPreference::RestoreBindingFromPreset(QComboBox* list)
{
    const ListBinding* binding = FindListBinding(list->objectName());
    if (binding == nullptr)
        return;
    // The record gives a code, which is turned back into a position below.
    const int code = (acceptedPreset.*binding->get)();
    if (!binding->mouse) {
        SetListPosition(list, AVPreset::KeyIndexFromCode(code));
        return;
    }
    // A list still on the left button may have had its key set to Alt by ApplyLeftButtonRule, so
    // key1 goes back with it. The recursion ends there, as key1 is a key list. This must precede
    // the line that moves the button away from 0.
    if (list->currentIndex() == 0) {
        const QString keyName = list->objectName().chopped(QStringLiteral("mouse").size()) + QStringLiteral("key1");
        if (auto* keyList = list->parentWidget()->findChild<QComboBox*>(keyName, Qt::FindDirectChildrenOnly))
            RestoreBindingFromPreset(keyList);
    }
    SetListPosition(list, AVPreset::MouseIndexFromCode(code));
}

// Writes the last accepted bindings; OnChangeDefaultViewControl falls back on this when
// WriteViewControlPreset returns false.
void DialogPreference::WriteUserPreset(QSettings& settings)
{
    WriteViewControlPresetFrom(settings, acceptedPreset);
}

void DialogPreference::ResetViewControlsPage()
{
    // Set with its signal active, unlike SetListPosition, so that the handler writes and loads the
    // preset.
    AVPresetComboBox->setCurrentIndex(ViewControlRegularMouse);
    SmartPanningON->setChecked(true);
    // Needed when the box was already on, because toggled is not emitted then.
    SetOnOffText(SmartPanningON);
}

// Shows the user's preset without storing its number, unlike the two overloads below.
void DialogPreference::OnValueChanged()
{
    SetListPosition(AVPresetComboBox, ViewControlUserPreset);
}

void DialogPreference::OnValueChanged(double /*value*/)
{
    ShowUserPreset(AVPresetComboBox);
    QSettings settings;
    settings.beginGroup(AVPreset::SettingsGroup());
    // The zoom step clashes with no binding, so it skips the rules and is saved alone.
    SaveViewControlInput(ZoomIncrement, settings);
}

void DialogPreference::OnValueChanged(int /*index*/)
{
    ShowUserPreset(AVPresetComboBox);
    // sender() is set only during a signal's delivery, so a direct call ends at the null test.
    auto* list = qobject_cast<QComboBox*>(sender());
    kqAssert(list != nullptr, kSource, __LINE__);
    if (list == nullptr)
        return;
    // The rules set other lists and may put this one back: none of that is
    // a change of its own.
    const bool wasConnected =
        disconnect(list, &QComboBox::currentIndexChanged, this, qOverload<int>(&DialogPreference::OnValueChanged));
    // Runs on every way out, the refusals included; otherwise the list would stop reporting
    // changes after one refused choice.
    const auto reconnect = qScopeGuard([&] {
        if (wasConnected)
            connect(list, &QComboBox::currentIndexChanged, this, qOverload<int>(&DialogPreference::OnValueChanged),
                    Qt::UniqueConnection);
    });
    const bool allowed = IsMouseList(list) ? ApplyLeftButtonRule(list) : ApplyKeyRule(list);
    if (!allowed)
        return;
    // Comes after the rules, which may have set Alt or "None" and so changed what the group binds
    // as a whole.
    if (IsBindingInUse(list)) {
        RestoreBindingFromPreset(list);
        ShowTypedMessageBox(
            tr("This setting is currently in use for a different View Control setting and cannot be applied."), 0);
        return;
    }
    // The key lists are enabled first, as the colours depend on it, and the page is saved once
    // nothing can be refused any more.
    UpdateGroupKeyLists(list);
    UpdateBindingColors();
    SaveViewControlPage();
}

// Clears the stored bindings, writes the chosen preset and loads the page from it. The handlers
// are off during this, or each list set on the way could count as a change by hand and switch back
// to the user's preset.
void DialogPreference::OnChangeDefaultViewControl(int index)
{
    // An index outside the list of presets, such as -1, is treated as the user's own.
    const int preset = index >= ViewControlUserPreset && index <= ViewControlTablet ? index : ViewControlUserPreset;
    QSettings settings;
    settings.beginGroup(QStringLiteral("preference/View Control"));
    // Removes the whole group, so that no key of the former preset survives beside the new ones.
    settings.remove(QStringLiteral("3D ViewControl"));
    DisconnectViewControlSignals();
    if (preset != kStyleCadPreset) {
        RemoveSpaceChoices();
        SetBindingListsEnabled(true);
    } else {
        // Before the page is loaded: a stored position 4 for AVPanning_key1 would fall back to 0
        // in a list of four entries.
        AddSpaceChoices();
    }
    if (!WriteViewControlPreset(settings, preset))
        WriteUserPreset(settings);
    LoadViewControlPage();
    // The key that stops the simulation depends on the preset, so that it does not collide with
    // panning by the space bar.
    SetSimulationStopShortcut(preset);
    // After the load, because UpdateGroupKeyLists enables key lists again while the page is
    // filled.
    if (preset == kStyleCadPreset)
        SetBindingListsEnabled(false);
    UpdateBindingColors();
    ConnectViewControlSignals();
    // The list shows the number without starting this handler again, and the store then gets the
    // same number.
    SetListPosition(AVPresetComboBox, preset);
    settings.setValue(QStringLiteral("3D ViewControl/AVPresetComboBox"), preset);
}

void DialogPreference::OnToggledSmartPanningON(bool on)
{
    SetOnOffText(SmartPanningON);
    QSettings settings;
    // Stored under its full path, outside the group that a preset change removes; the running
    // Library takes the new state if there is one.
    settings.setValue(QStringLiteral("preference/View Control/UseSmartPanning"), on);
    if (GetContext().library != nullptr)
        GetContext().library->SetSmartPanningEnabled(on);
}

} // namespace Quilvane
