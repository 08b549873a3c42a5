/*
 * Edits the physical values of fabrics through a preset row and a table-driven list of value rows,
 * and loads or saves them as files. A selection is first reduced to the fabrics it stands for; the
 * base class, the preset editor and the file loading then work on that list. The list as handed in
 * is kept beside it, so that after a preset or a file dialog the page can run the same selection
 * again and show the new values. Opening a preset file changes the fabrics directly and records
 * one undo step, while a fabric file is left to the fabric library. The page kind decides which
 * presets are offered, whether shapes count and how many fabrics a file reaches.
 */
#include "PropertyGrid/PagePhysical.h"

#include <algorithm>
#include <memory>

#include <QFile>
#include <QFileInfo>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QIcon>
#include <QLabel>
#include <QPainter>
#include <QSettings>
#include <QSizePolicy>
#include <QSpacerItem>
#include <QStyle>
#include <QStyleOption>
#include <QToolButton>

#include "FileDialog/FileDialogUtility.h"
#include "KqWidget/KqPropertyItem.h"
#include "PropertyGrid/PhysicalPresetComboBox.h"
#include "Source/Common/KqFile.h"
#include "Source/Common/LastUsedFolders.h"
#include "Source/Common/MessageBoxHelpers.h"
#include "Source/Common/PathUtility.h"
#include "Source/GuiBase/MainFrameBase.h"
#include "Source/Ingredient/Element/Element.h"
#include "Source/Ingredient/Library/Library.h"
#include "Source/Ingredient/Material/ColorAndStyleSheet.h"
#include "Source/PatternEditor/Fabric/Fabric.h"
#include "Source/PatternEditor/Fabric/FabricLibrary.h"
#include "Source/PatternEditor/Shape/Shape2D.h"
#include "Source/PatternEditor/UnRe/UnReSetPhysicalProperty.h"

namespace Quilvane {

namespace {

// Codes compared with GetType() of the first selected element; SetSelection refreshes the rows
// only when it has one of these three.
constexpr int kPatternType = 15;
constexpr int kShapeType = 17;
constexpr int kFabricType = 34;

// One entry per value row, in display order; the position is also the index GetValueEditor takes,
// so 0 is Stretch-Weft and 10 is Density. The table is sized by kValueRowCount: raising the count
// without adding an entry would leave a zero-filled row with a null label and null accessors.
struct ValueRow {
    const char* label;
    // Translated unless it is one of the plain unit texts.
    const char* unit;
    bool translateUnit;
    int kind;
    // Digits after the point, chosen per row: 0 for the stiffness rows in g/s2, 2 for the ratios,
    // 6 for Internal Damping.
    int decimals;
    PropertyGetter<Fabric, float> getter;
    PropertySetter<Fabric, float> setter;
};

// Density is shown and typed in g/m² (the fabric stores g/mm²).
const ValueRow kValueRows[PagePhysical::kValueRowCount] = {
    {QT_TRANSLATE_NOOP("Quilvane::PagePhysical", "Stretch-Weft"),
     QT_TRANSLATE_NOOP("Quilvane::PagePhysical", "Stiffness (g/s2)"), true, kSliderStretchWeft, 0,
     &Fabric::GetStretchWeft, &Fabric::SetStretchWeft},
    {QT_TRANSLATE_NOOP("Quilvane::PagePhysical", "Stretch-Warp"),
     QT_TRANSLATE_NOOP("Quilvane::PagePhysical", "Stiffness (g/s2)"), true, kSliderStretchWarp, 0,
     &Fabric::GetStretchWarp, &Fabric::SetStretchWarp},
    {QT_TRANSLATE_NOOP("Quilvane::PagePhysical", "Shear"),
     QT_TRANSLATE_NOOP("Quilvane::PagePhysical", "Stiffness (g/s2)"), true, kSliderShear, 0, &Fabric::GetShear,
     &Fabric::SetShear},
    {QT_TRANSLATE_NOOP("Quilvane::PagePhysical", "Bending-Weft"),
     QT_TRANSLATE_NOOP("Quilvane::PagePhysical", "Stiffness (g * mm2/s2/rad)"), true, kSliderBendingWeft, 0,
     &Fabric::GetBendingWeft, &Fabric::SetBendingWeft},
    {QT_TRANSLATE_NOOP("Quilvane::PagePhysical", "Bending-Warp"),
     QT_TRANSLATE_NOOP("Quilvane::PagePhysical", "Stiffness (g * mm2/s2/rad)"), true, kSliderBendingWarp, 0,
     &Fabric::GetBendingWarp, &Fabric::SetBendingWarp},
    {QT_TRANSLATE_NOOP("Quilvane::PagePhysical", "Buckling Ratio-Weft"),
     QT_TRANSLATE_NOOP("Quilvane::PagePhysical", "Length Ratio [0~1]"), true, kSliderBucklingRatioWeft, 2,
     &Fabric::GetBucklingRatioWeft, &Fabric::SetBucklingRatioWeft},
    {QT_TRANSLATE_NOOP("Quilvane::PagePhysical", "Buckling Ratio-Warp"),
     QT_TRANSLATE_NOOP("Quilvane::PagePhysical", "Length Ratio [0~1]"), true, kSliderBucklingRatioWarp, 2,
     &Fabric::GetBucklingRatioWarp, &Fabric::SetBucklingRatioWarp},
    {QT_TRANSLATE_NOOP("Quilvane::PagePhysical", "Buckling Stiffness-Weft"), "[0~1]", false,
     kSliderBucklingStiffnessWeft, 2, &Fabric::GetBucklingStiffnessWeft, &Fabric::SetBucklingStiffnessWeft},
    {QT_TRANSLATE_NOOP("Quilvane::PagePhysical", "Buckling Stiffness-Warp"), "[0~1]", false,
     kSliderBucklingStiffnessWarp, 2, &Fabric::GetBucklingStiffnessWarp, &Fabric::SetBucklingStiffnessWarp},
    {QT_TRANSLATE_NOOP("Quilvane::PagePhysical", "Internal Damping"), "", false, kSliderInternalDamping, 6,
     &Fabric::GetInternalDamping, &Fabric::SetInternalDamping},
    {QT_TRANSLATE_NOOP("Quilvane::PagePhysical", "Density"), "(g/m2)", false, kSliderDensity, 2, &Fabric::GetWeight,
     &Fabric::SetWeight},
    {QT_TRANSLATE_NOOP("Quilvane::PagePhysical", "Friction Coefficient"), "[0~1]", false, kSliderFriction, 2,
     &Fabric::GetFriction, &Fabric::SetFriction},
};

// Keys inside the "Path" settings group. The fabric page remembers its folder under the first; the
// partial and taping pages share the second.
const QString kPhysicalFolderKey = QStringLiteral("CurrentPSPFilePath");
const QString kPartialFolderKey = QStringLiteral("CurrentPartialPSPFilePath");

// The active icon serves both the Active and the Selected mode, so hovering swaps the picture. The
// parent owns the button.
QToolButton* MakeFileButton(QWidget* parent, const QString& name, const QString& normalIcon, const QString& activeIcon)
{
    auto* button = new QToolButton(parent);
    button->setObjectName(name);
    button->setFixedSize(19, 19);
    button->setIconSize(QSize(19, 19));
    button->setAutoRaise(true);
    QIcon icon;
    icon.addFile(normalIcon, QSize(), QIcon::Normal, QIcon::Off);
    icon.addFile(activeIcon, QSize(), QIcon::Active, QIcon::Off);
    icon.addFile(activeIcon, QSize(), QIcon::Selected, QIcon::Off);
    button->setIcon(icon);
    return button;
}

// Compares only the part after the last dot and ignores case, so "denim.v2.psp" counts as a
// preset; other names are handled as fabric files.
bool IsPresetFile(const QString& path)
{
    return QFileInfo(path).suffix().compare(QStringLiteral("PSP"), Qt::CaseInsensitive) == 0;
}

// Reads a preset file into the property. The reader keeps what a preset that
// ends early holds, but a file that is neither a preset container nor
// begins with the text form's version line holds no preset at all, and its
// defaults must not reach a fabric.
bool ReadPresetFile(const QString& path, PatternPhysicalProperty& property)
{
    // Probes for the container form first. The inner block destroys the KqFile before the path is
    // opened again below.
    bool container = false;
    {
        KqFile file(path, KQFILE_USING_FILEPOINTER, KqFileTypePhysicalProperty, QStringLiteral("r"));
        container = file.IsHeaderValid();
    }
    if (!container) {
        // Text form: "Version:" is 8 characters, so the 16 bytes read are enough. An empty or
        // shorter file yields fewer bytes, fails the comparison and is refused.
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly) || !file.read(16).startsWith("Version:"))
            return false;
    }
    return property.LoadFromFile(path);
}

// The chooser a new page starts with. OpenOrSaveFile takes an empty result as a cancelled dialog.
QString DefaultFileChooser(QWidget* parent, const QString& caption, const QString& folder, const QString& filter,
                           bool save)
{
    return save ? GetSaveFileNameWrapper(parent, caption, folder, filter)
                : GetOpenFileNameWrapper(parent, caption, folder, filter);
}

// Drops null and keeps the first occurrence in order: adding A, B, A gives A, B. Several shapes
// can lead to the same fabric, which must not be edited or recorded twice.
void AppendOnce(std::vector<Element*>& out, Element* element)
{
    if (element != nullptr && std::find(out.begin(), out.end(), element) == out.end())
        out.push_back(element);
}

} // namespace

// A kind that is neither FabricKind nor PartialFabricKind becomes TapingFabricKind, so later code
// can rely on one of three values. The order in the body matters: the preset editor must exist
// before CreatePresetRow places it, and the detail title before AddValueRows hangs rows under it.
PagePhysical::PagePhysical(const PropertyPageContext& pageContext, int pageKind, QWidget* parent)
    : QWidget(parent)
    , PropertyEditorUtil(pageContext)
    , kind(pageKind == FabricKind || pageKind == PartialFabricKind ? pageKind : TapingFabricKind)
    , fileChooser(DefaultFileChooser)
{
    SetupPage(this, QStringLiteral("PhysicalProperty"), false);
    setWindowFlags(windowFlags() | Qt::FramelessWindowHint);
    const ColorAndStyleSheet& theme = *ColorAndStyleSheet::GetInstance();
    // Left and top borders share one theme colour, right and bottom the other. The theme is read
    // once here, so a later theme change does not reach this string.
    setStyleSheet(QStringLiteral("QWidget {background: %1;}QWidget QComboBox {background: %2; border: 1px "
                                 "solid;border-left-color: %3; border-top-color: %3; border-right-color: %4; "
                                 "border-bottom-color: %4;}")
                      .arg(theme.bgBase1DepthColor, theme.bgInputBoxNormalColor, theme.borderTop1DepthColor,
                           theme.borderBottom1DepthColor));

    // Only the plain fabric page offers the physical presets; partial and taping pages both use
    // the seam taping set, with its own names, apply and index functions.
    if (kind == FabricKind)
        presetEditor = new PhysicalPresetComboBox(&Fabric::GetPhysicalPresetNames, &Fabric::ApplyPhysicalPreset,
                                                  &Fabric::GetPhysicalPresetIndex, this);
    else
        presetEditor = new PhysicalPresetComboBox(&Fabric::GetSeamTapingPresetNames, &Fabric::ApplySeamTapingPreset,
                                                  &Fabric::GetSeamTapingPresetIndex, this);
    presetEditor->SetPageContext(pageContext);
    // A preset changes many values at once, so the page runs its last handed selection again to
    // refresh the rows.
    presetEditor->SetOnApplied([this] { SetSelection(handedElements); });
    presetRow = CreatePresetRow();
    AddRow(presetRow, false);

    detailRow = AddTitleRow(tr("Detail"));
    AddValueRows();
    AddSpacer();
}

PagePhysical::~PagePhysical() = default;

// Builds the row without a parent; the constructor passes it to AddRow. It dereferences
// presetEditor, which must already be set.
QWidget* PagePhysical::CreatePresetRow()
{
    auto* row = new QWidget();
    auto* layout = new QHBoxLayout(row);
    layout->setSpacing(0);
    layout->setContentsMargins(0, 0, 0, 0);
    auto* label = new QLabel(tr("Preset"), row);
    label->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    label->setFixedHeight(25);
    label->setAutoFillBackground(true);
    layout->addWidget(label);
    layout->addItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
    // The editor was created as a child of the page and moves into the row here, so the row owns
    // it from now on.
    presetEditor->setParent(row);
    presetEditor->setFixedHeight(19);
    layout->addWidget(presetEditor);
    layout->addItem(new QSpacerItem(5, 20, QSizePolicy::Minimum, QSizePolicy::Minimum));
    openButton = MakeFileButton(row, QStringLiteral("btnPhysicalOpen"),
                                QStringLiteral(":Quilvanix/Resources/Property/btn_icon_open_none.svg"),
                                QStringLiteral(":Quilvanix/Resources/Property/btn_icon_open_over.svg"));
    saveButton = MakeFileButton(row, QStringLiteral("btnPhysicalSave"),
                                QStringLiteral(":Quilvanix/Resources/Property/btn_icon_save_none.svg"),
                                QStringLiteral(":Quilvanix/Resources/Property/btn_icon_save_over.svg"));
    layout->addWidget(openButton);
    layout->addWidget(saveButton);
    connect(openButton, &QToolButton::clicked, this, &PagePhysical::OnPressOpen);
    connect(saveButton, &QToolButton::clicked, this, &PagePhysical::OnPressSave);
    return row;
}

// Makes one editor per table entry and stores it under the same index. A new value needs an entry
// and a higher count, not new code here.
void PagePhysical::AddValueRows()
{
    for (int i = 0; i < kValueRowCount; ++i) {
        const ValueRow& row = kValueRows[i];
        // Plain unit texts such as "(g/m2)" bypass translation; the others are looked up in this
        // class's context, the one they are marked with in the table.
        const QString unit = row.translateUnit ? tr(row.unit) : QString::fromLatin1(row.unit);
        auto* editor = new ValueEditor(tr(row.label), unit, row.setter, row.getter, row.kind, this);
        editor->SetDecimals(row.decimals);
        valueEditors[static_cast<size_t>(i)] = editor;
        AddPropertyRow(detailRow, editor, true);
    }
    // Runs after the loop, when the title item has all its child rows.
    detailRow->UpdateBackgroundImage();
}

// Gives null for an index outside the table, such as -1 or kValueRowCount.
PagePhysical::ValueEditor* PagePhysical::GetValueEditor(int row) const
{
    return row >= 0 && row < kValueRowCount ? valueEditors[static_cast<size_t>(row)] : nullptr;
}

// Reduces a mixed selection to distinct fabrics in selection order. Fabrics are taken as they are
// on any page kind; shapes count only on the partial page, where they stand for the partial
// fabrics of their linked shapes. Null and other elements are skipped, so the result may be empty.
std::vector<Element*> PagePhysical::FabricsOf(const std::vector<Element*>& elements) const
{
    std::vector<Element*> fabrics;
    for (Element* element : elements) {
        if (element == nullptr)
            continue;
        if (dynamic_cast<Fabric*>(element) != nullptr) {
            AppendOnce(fabrics, element);
            continue;
        }
        auto* shape = dynamic_cast<Shape2D*>(element);
        if (kind != PartialFabricKind || shape == nullptr)
            continue;
        std::vector<Shape2D*> linked;
        // The linked shapes, not just the selected one, supply fabrics. Each is asked whether it
        // can have a partial fabric and has one before the reference is followed.
        GetLinkedPrimitives<Shape2D>(shape, true, false, linked);
        for (Shape2D* each : linked) {
            if (each != nullptr && each->CanHavePartialFabric() && each->HasPartialFabric())
                AppendOnce(fabrics, each->GetPartialFabricRef().get());
        }
    }
    return fabrics;
}

void PagePhysical::SetSelection(const std::vector<Element*>& elements)
{
    // A copy: the preset choice hands the page its own list again.
    const std::vector<Element*> handed = elements;
    // Stored before any early return, and unreduced, so that a later refresh works out the fabrics
    // afresh from the original elements.
    handedElements = handed;
    if (handed.empty()) {
        hide();
        return;
    }
    show();
    const Element* first = handed.front();
    if (first == nullptr)
        return;
    // The first element alone decides whether the list is handled; with another type in front, the
    // page stays visible but its rows are not updated.
    const int type = first->GetType();
    if (type != kPatternType && type != kShapeType && type != kFabricType)
        return;
    const std::vector<Element*> fabrics = FabricsOf(handed);
    // The base receives the reduced list, so GetSelection() returns fabrics from here on, never
    // the shapes handed in.
    PropertyEditorUtil::SetSelection(fabrics);
    std::vector<Element*> shown = GetSelection();
    presetEditor->SetElements(shown);
    if (shown.empty()) {
        // Nothing to edit: the rows show no value.
        for (ValueEditor* editor : valueEditors)
            editor->SetElements(shown);
    }
}

// Picks the fabrics a file is loaded into. The fabric page takes one: the first visible fabric of
// the library or, failing that, the first usable fabric of the selection. The other kinds take all
// fabrics of the selection. The result holds shared pointers, which keep the fabrics alive while
// the file is read.
FabricLibrary PagePhysical::LoadTargets() const
{
    FabricLibrary targets;
    Library* library = GetContext().library;
    if (kind == FabricKind && library != nullptr) {
        FabricLibrary selected;
        library->CollectVisibleFabrics(selected);
        if (!selected.empty() && selected.front()) {
            targets.push_back(selected.front());
            return targets;
        }
    }
    for (Element* element : GetSelection()) {
        auto* fabric = dynamic_cast<Fabric*>(element);
        // Turns the raw element into shared ownership. A fabric no shared pointer owns gives an
        // empty result and is skipped.
        std::shared_ptr<Fabric> shared = fabric != nullptr ? fabric->weak_from_this().lock() : nullptr;
        if (!shared)
            continue;
        targets.push_back(shared);
        if (kind == FabricKind)
            break;
    }
    return targets;
}

Fabric* PagePhysical::SaveSource() const
{
    if (Library* library = GetContext().library) {
        FabricLibrary selected;
        library->CollectVisibleFabrics(selected);
        if (!selected.empty() && selected.front())
            return selected.front().get();
    }
    for (Element* element : GetSelection()) {
        if (auto* fabric = dynamic_cast<Fabric*>(element))
            return fabric;
    }
    return nullptr;
}

// Returns false when there is no target or the file cannot be read. A preset is read completely
// before any fabric is touched, so a failed read leaves the fabrics as they were.
bool PagePhysical::LoadPhysicalFile(const QString& path)
{
    FabricLibrary targets = LoadTargets();
    if (targets.empty())
        return false;
    // Fabric files go to the library as a whole and its result is passed on; the recording and
    // redrawing below apply to presets only.
    if (!IsPresetFile(path))
        return targets.LoadFabricFileIntoAll(path, true, false, true);

    PatternPhysicalProperty preset;
    if (!ReadPresetFile(path, preset)) {
        ShowTypedMessageBox(tr("The physical property file could not be read: %1").arg(path), 2);
        return false;
    }
    // Three parallel lists: entry i of before and after belongs to fabrics[i], so they must grow
    // together.
    std::vector<Fabric*> fabrics;
    std::vector<PatternPhysicalProperty> before;
    std::vector<PatternPhysicalProperty> after;
    for (const std::shared_ptr<Fabric>& fabric : targets) {
        fabrics.push_back(fabric.get());
        before.push_back(fabric->GetPhysicalProperty());
        fabric->AssignPhysicalProperty(preset);
        // Read back from the fabric instead of copying the preset, so redo restores what the
        // assignment really left there.
        after.push_back(fabric->GetPhysicalProperty());
    }
    const PropertyPageContext& context = GetContext();
    // Without recording, the new values still stay in the fabrics; just the undo step is left out.
    if (PropertyApplyDetail::CanRecord(context)) {
        PropertyApplyDetail::PushRecord(context, std::make_unique<UnReSetPhysicalProperty>(
                                                     context.patternEditor, tr("Open File"), fabrics, before, after));
    }
    PropertyApplyDetail::RedrawViews(context, true);
    return true;
}

bool PagePhysical::SavePhysicalFile(const QString& path)
{
    Fabric* fabric = SaveSource();
    // A missing fabric ends quietly with false; the message below is for a failed write.
    if (fabric == nullptr)
        return false;
    if (fabric->WriteFabricFile(path))
        return true;
    ShowTypedMessageBox(tr("The fabric file could not be written: %1").arg(path), 2);
    return false;
}

// Keeps a name already ending in the suffix in any case and appends it otherwise: "coat.zfab"
// stays, "coat" becomes "coat.ZFAB" and "coat.psp" becomes "coat.psp.ZFAB".
QString PagePhysical::WithFabricSuffix(const QString& path)
{
    if (QFileInfo(path).suffix().compare(QStringLiteral("ZFAB"), Qt::CaseInsensitive) == 0)
        return path;
    return path + QStringLiteral(".ZFAB");
}

void PagePhysical::OnPressOpen()
{
    OpenOrSaveFile(false);
}

void PagePhysical::OnPressSave()
{
    OpenOrSaveFile(true);
}

// Shared path of both buttons: suspend the views, ask for a file, remember its folder, load or
// save, refresh the rows, resume the views. A cancelled dialog skips everything between asking and
// resuming.
void PagePhysical::OpenOrSaveFile(bool save)
{
    MainFrameBase* frame = GetContext().mainFrame;
    // The library's frame stands in when the context names none; with neither, the dialog runs
    // without suspending the views.
    if (frame == nullptr && GetContext().library != nullptr)
        frame = GetContext().library->GetMainFrame();
    if (frame != nullptr)
        frame->SuspendViewInteraction();
    const bool fabricKind = kind == FabricKind;
    const QString folder =
        GetLastFolderPath(fabricKind ? kFolderPhysicalPropertyPreset : kFolderPartialPhysicalPropertyPreset);
    QString path =
        save ? fileChooser(this, tr("Save File"), folder, QStringLiteral("Fabric Files (*.ZFAB *.zfab)"), true)
             : fileChooser(this, tr("Open File"), folder, QStringLiteral("Fabric Files (*.ZFAB *.zfab *.PSP *.psp)"),
                           false);
    if (!path.isEmpty()) {
        if (save)
            path = WithFabricSuffix(path);
        // The folder is stored before the file is handled, so it is remembered even when loading
        // or saving then fails.
        QSettings settings;
        settings.beginGroup(QStringLiteral("Path"));
        settings.setValue(fabricKind ? kPhysicalFolderKey : kPartialFolderKey,
                          EnsureTrailingSlash(GetFileDirectory(path)));
        settings.endGroup();
        if (save)
            SavePhysicalFile(path);
        else
            LoadPhysicalFile(path);
        // The results of loading and saving are not looked at; the rows are refreshed in either
        // case.
        SetSelection(std::vector<Element*>(handedElements));
    }
    // Pairs with the suspend call above. A return added in between would leave view interaction
    // suspended.
    if (frame != nullptr)
        frame->ResumeViewInteraction();
}

// A QWidget subclass does not paint its style sheet background by itself; drawing PE_Widget makes
// the background set in the constructor appear.
void PagePhysical::paintEvent(QPaintEvent* /*event*/)
{
    QStyleOption option;
    option.initFrom(this);
    QPainter painter(this);
    style()->drawPrimitive(QStyle::PE_Widget, &option, &painter, this);
}

} // namespace Quilvane
