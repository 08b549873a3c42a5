/*
 * Builds the page that shows and edits the selected fabrics. The constructor binds each value
 * editor to a getter and setter of Fabric, so a row edit needs no code here. SetSelection decides
 * whether the page is visible, stores the sorted selection and passes it on to the material and
 * physical pages. Reset, open and save do not start from that stored list: they ask the library
 * for the fabrics selected there, and reset and open then call SetSelection so that the editors
 * read the changed values. The library's placement mode decides which rows are visible.
 */
#include "PropertyGrid/FabricPropertyWidget.h"

#include <algorithm>
#include <limits>
#include <memory>

#include <QComboBox>
#include <QDoubleSpinBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QIcon>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSettings>
#include <QSpacerItem>
#include <QToolButton>

#include "FileDialog/FileDialogUtility.h"
#include "KqWidget/KqCustomWidget.h"
#include "KqWidget/KqPropertyItem.h"
#include "KqWidget/KqTabWidget.h"
#include "PropertyGrid/KqComboBox.h"
#include "PropertyGrid/KqDoubleSpinbox.h"
#include "PropertyGrid/KqEditorT.h"
#include "PropertyGrid/PageMaterial.h"
#include "PropertyGrid/PagePhysical.h"
#include "Source/Common/PathUtility.h"
#include "Source/Common/WorkFolders.h"
#include "Source/GuiBase/MainFrameBase.h"
#include "Source/Ingredient/Element/Element.h"
#include "Source/Ingredient/Library/Library.h"
#include "Source/Ingredient/Material/ColorAndStyleSheet.h"
#include "Source/Ingredient/Material/Material.h"
#include "Source/PatternEditor/Editor/PatternEditor.h"
#include "Source/PatternEditor/Fabric/Fabric.h"
#include "Source/PatternEditor/Fabric/FabricLibrary.h"
#include "Source/PatternEditor/Fabric/Material2D.h"
#include "Source/PatternEditor/Pattern/Pattern.h"
#include "Source/PatternEditor/UnRe/UnReResetMaterial.h"
#include "Source/PatternEditor/UnRe/UndoStackHolder.h"

namespace Quilvane {

namespace {

// Compared with GetType before an element is cast to Fabric, and also set as the element type of
// the page and its material pages, so it has to equal the type a fabric reports.
constexpr int kFabricType = 34;
constexpr int kFabricFileKind = 51;
// Longest text, in characters, that the classification and content fields accept.
constexpr int kTextLimit = 64;
// Upper end of both roll width boxes, applied to each in its own unit.
constexpr double kFamilyLimit = 1000000000.0;
// A roll width must be above 0: the smallest step each box shows.
constexpr double kMinRollWidthInch = 0.001;
constexpr double kMinRollWidthMillimetre = 0.1;
// Keeps the thickness above 0: with the two decimals its box shows, 0.01 is the smallest value
// that does not read as 0.00.
constexpr double kMinThickness = 0.01;
// Lives in the "Path" settings group. Despite its name it holds the folder of the last chosen
// file, not the file itself.
const QString kFabricPathKey = QStringLiteral("CurrentFabricFilePath");

QString HighlightStyle()
{
    return QStringLiteral("color: %1;").arg(ColorAndStyleSheet::GetInstance()->highlightGroupColor);
}

// A null entry counts as neither, so the test can run over a list that has gaps.
bool IsFabricOrPattern(const Element* element)
{
    return element != nullptr && (element->GetType() == kFabricType || element->GetType() == Pattern::kElementType);
}

// Works for any editor with a doubleSpinBox and ConnectSignals. The signals are off meanwhile
// because a new range can move the box's value: a box at 0 given a minimum of 0.1 jumps to 0.1 and
// reports a change, which must not reach a fabric as an edit.
template <class W>
void SetupSpinBox(W* editor, int decimals, double minimum, double maximum)
{
    editor->ConnectSignals(false);
    // Qt rounds a range to the box's decimals, so these come first: at Qt's default of two places
    // a minimum of 0.001 would round to 0.00.
    editor->doubleSpinBox->setDecimals(decimals);
    editor->doubleSpinBox->setRange(minimum, maximum);
    editor->doubleSpinBox->setSingleStep(1.0);
    editor->ConnectSignals(true);
}

// The size kind under which the resizing interface keeps an icon size.
constexpr int kIconSizeKind = 6;

// The button becomes a child of the bar, which therefore owns it. The icon size is registered with
// the bar instead of being set on the button, so the bar has to be a KqCustomWidget.
QPushButton* MakeTitleButton(KqCustomWidget* parent, const QString& text, const QString& name, const QString& icon)
{
    auto* button = new QPushButton(text, parent);
    button->setObjectName(name);
    button->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    button->setFixedSize(73, 25);
    button->setAutoFillBackground(true);
    QIcon buttonIcon;
    buttonIcon.addFile(icon, QSize(), QIcon::Normal, QIcon::Off);
    button->setIcon(buttonIcon);
    parent->SetScaledIconSize(button, kIconSizeKind, QSize(19, 19));
    return button;
}

} // namespace

FabricPropertyWidget::FabricPropertyWidget(const PropertyPageContext& pageContext, QWidget* parent)
    : QWidget(parent)
    , PropertyEditorUtil(pageContext)
    , openFileChooser([](QWidget* owner, const QString& caption, const QString& folder, const QString& filter) {
        return GetOpenFileNameWrapper(owner, caption, folder, filter);
    })
{
    SetupPage(this, QStringLiteral("FabricProperty"), true);
    if (layout() == nullptr)
        new QGridLayout(this);
    // Changing window flags can hide a widget in Qt. That does no harm here, since SetSelection
    // calls show once there is a fabric or pattern to present.
    setWindowFlags(Qt::FramelessWindowHint);

    fabricTitleRow = AddRow(CreateFabricTitleBar(), false);

    nameRow = AddRow(new KqEditorT<Fabric>(&Fabric::Rename, &Fabric::GetFabricName, tr("Name"), this), true);

    rollWidthPreset =
        new KqComboBoxT<Fabric, int>(&Fabric::SetWidthPreset, &Fabric::GetWidthPreset, nullptr, tr("Roll Width"), this);
    // The presets are the same for every fabric.
    rollWidthPreset->ConnectSignals(false);
    // The first item added to an empty combo box becomes the current one and emits a change, which
    // would look like a preset picked by the user; hence the signals are off around this call.
    rollWidthPreset->comboBox->addItems(Fabric::GetWidthPresetNames());
    rollWidthPreset->ConnectSignals(true);
    rollWidthPreset->SetRefreshPage(this);
    rollWidthRow = AddRow(rollWidthPreset, true);

    rollWidthInch = new KqDoubleSpinboxT<Fabric, float>(&Fabric::SetWidthInInches, &Fabric::GetWidthInInches, false,
                                                        QStringLiteral("in"), this);
    SetupSpinBox(rollWidthInch, 3, kMinRollWidthInch, kFamilyLimit);
    AddPropertyRow(rollWidthRow, rollWidthInch, true);
    rollWidthMillimetre =
        new KqDoubleSpinboxT<Fabric, float>(&Fabric::SetWidth, &Fabric::GetWidth, false, QStringLiteral("mm"), this);
    // The same width appears in both boxes at different precision: a roll of 1500 mm reads 1500.0
    // here and 59.055 in the inch box, as 1500 / 25.4 = 59.0551.
    SetupSpinBox(rollWidthMillimetre, 1, kMinRollWidthMillimetre, kFamilyLimit);
    AddPropertyRow(rollWidthRow, rollWidthMillimetre, true);
    rollWidthRow->UpdateBackgroundImage();
    // The preset and both widths show one roll width after any of them
    // changed it.
    for (KqDoubleSpinboxT<Fabric, float>* box : {rollWidthInch, rollWidthMillimetre}) {
        // Selecting the same elements again makes the page read the fabrics afresh, so an edit in
        // one box also reaches the other box and the preset.
        connect(box, &KqPropertyWidget::kqEditingFinishedWithChanges, this, [this]() {
            const std::vector<Element*> selection = GetSelection();
            SetSelection(selection);
        });
    }

    classification = new KqEditorT<Fabric>(&Fabric::SetFabricType, &Fabric::GetFabricType, tr("Classification"), this);
    classification->lineEdit->setMaxLength(kTextLimit);
    classificationRow = AddRow(classification, true);
    content = new KqEditorT<Fabric>(&Fabric::SetFabricContent, &Fabric::GetFabricContent, tr("Content"), this);
    content->lineEdit->setMaxLength(kTextLimit);
    AddPropertyRow(classificationRow, content, true);

    auto* materialTitle = new QWidget(this);
    auto* materialLayout = new QHBoxLayout(materialTitle);
    materialLayout->setSpacing(0);
    materialLayout->setContentsMargins(0, 0, 0, 0);
    auto* materialLabel = new QLabel(tr("Material"), materialTitle);
    materialLabel->setStyleSheet(HighlightStyle());
    materialLabel->setFixedHeight(25);
    materialLayout->addWidget(materialLabel);
    // The expanding spacer takes up the free width and so keeps the label at the left and the
    // reset button at the right.
    materialLayout->addItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
    auto* reset = new QToolButton(materialTitle);
    reset->setObjectName(QStringLiteral("btnMaterialReset"));
    reset->setFixedSize(19, 19);
    reset->setIconSize(QSize(19, 19));
    reset->setAutoRaise(true);
    reset->setToolTip(tr("Reset Material"));
    QIcon resetIcon;
    resetIcon.addFile(QStringLiteral(":/Quilvanix/Resources/Property/btn_icon_reset_none.svg"), QSize(1000, 1000),
                      QIcon::Normal, QIcon::Off);
    // Qt draws an auto-raise tool button under the mouse in Active mode, so setAutoRaise above is
    // what lets the "over" picture appear on hover.
    for (QIcon::Mode mode : {QIcon::Active, QIcon::Selected})
        resetIcon.addFile(QStringLiteral(":/Quilvanix/Resources/Property/btn_icon_reset_over.svg"), QSize(1000, 1000),
                          mode, QIcon::Off);
    reset->setIcon(resetIcon);
    materialLayout->addWidget(reset);
    connect(reset, &QToolButton::clicked, this, &FabricPropertyWidget::OnResetMaterial);
    materialRow = AddRow(materialTitle, false);

    // The array index is at once the face number given to the page and the position of its tab: 0
    // front, 1 back, 2 side. The tabs below must be added in that order, because
    // OnCurrentChangedOnTab uses the tab number as the index.
    materialPages[0] = new PageMaterial(pageContext, this, true);
    for (int face = 1; face < 3; ++face)
        materialPages[face] = new PageMaterial(pageContext, this, true, face, PageMaterial::OwnerKind::Default);
    faceTabs = new KqTabWidget(materialPages[0], tr("Front"), this);
    faceTabs->AddTab(materialPages[1], tr("Back"));
    faceTabs->AddTab(materialPages[2], tr("Side"));
    AddChildWidget(materialRow, faceTabs);
    // Connected only after all three tabs exist, so that adding them cannot run the handler on a
    // half-built page.
    connect(faceTabs, &KqTabWidget::currentChanged, this, &FabricPropertyWidget::OnCurrentChangedOnTab);
    materialRow->UpdateBackgroundImage();

    physicalRow = AddTitleRow(tr("Physical Property"), ColorAndStyleSheet::GetInstance()->highlightGroupColor);
    physicalPage = new PagePhysical(pageContext, PagePhysical::FabricKind, this);
    AddChildWidget(physicalRow, physicalPage);
    physicalRow->UpdateBackgroundImage();

    thickness = new KqDoubleSpinboxT<Fabric, float>(&Fabric::SetThickness, &Fabric::GetThickness, true,
                                                    tr("Thickness (mm)"), this);
    // Fabric takes the thickness as a float, so the upper end is the largest float; a larger
    // double could not be passed on.
    SetupSpinBox(thickness, 2, kMinThickness, double(std::numeric_limits<float>::max()));
    thicknessRow = AddRow(thickness, true);

    AddSpacer();

    SetElementType(kFabricType);
    for (PageMaterial* page : materialPages)
        page->SetElementType(kFabricType);
}

FabricPropertyWidget::~FabricPropertyWidget() = default;

QWidget* FabricPropertyWidget::CreateFabricTitleBar()
{
    auto* bar = new KqCustomWidget(this);
    auto* barLayout = new QHBoxLayout(bar);
    barLayout->setSpacing(0);
    barLayout->setContentsMargins(0, 0, 0, 0);
    auto* title = new QLabel(tr("Fabric"), bar);
    title->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    title->setFixedHeight(25);
    title->setAutoFillBackground(true);
    barLayout->addWidget(title);
    barLayout->addItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
    QPushButton* open = MakeTitleButton(bar, tr("Open"), QStringLiteral("btnFabricOpen"),
                                        QStringLiteral(":/Quilvanix/Resources/Property/btn_icon_open_none.svg"));
    QPushButton* save = MakeTitleButton(bar, tr("Save"), QStringLiteral("btnFabricSave"),
                                        QStringLiteral(":/Quilvanix/Resources/Property/icon_save_none.svg"));
    barLayout->addWidget(open);
    barLayout->addWidget(save);
    connect(open, &QPushButton::clicked, this, &FabricPropertyWidget::OnFabricOpen);
    connect(save, &QPushButton::clicked, this, &FabricPropertyWidget::OnFabricSave);
    return bar;
}

// Gives null for a face outside 0 to 2, so callers have to check the result when the face is not a
// constant.
PageMaterial* FabricPropertyWidget::GetMaterialPage(int face) const
{
    return face >= 0 && face < 3 ? materialPages[face] : nullptr;
}

void FabricPropertyWidget::SetSelection(const std::vector<Element*>& elements)
{
    if (elements.empty()) {
        PropertyEditorUtil::SetSelection(elements);
        hide();
        return;
    }
    // Sorting and removing duplicates happens in place, so it needs a copy: the caller's list is
    // const and keeps its order.
    std::vector<Element*> sorted = elements;
    SortUniqueSelection(sorted);
    // The page speaks for the fabrics and patterns of the selection: other
    // elements do not decide whether it is shown.
    if (std::none_of(sorted.begin(), sorted.end(), IsFabricOrPattern)) {
        hide();
        return;
    }
    show();
    PropertyEditorUtil::SetSelection(sorted);
    // Only the page of the visible tab follows the selection here. The other two keep what they
    // had until their tab is chosen and OnCurrentChangedOnTab hands them the current one.
    materialPages[currentFaceTab]->SetSelection(GetSelection());
    classification->label->setStyleSheet(HighlightStyle());
    rollWidthPreset->label->setStyleSheet(HighlightStyle());
    physicalPage->SetSelection(GetSelection());
    UpdateRowVisibility();
}

// Roll width on one side, physical property and thickness on the other, exclude each other:
// placement mode shows the first, any other state the second pair. Without a library the page acts
// as if placement mode were off.
void FabricPropertyWidget::UpdateRowVisibility()
{
    const Library* library = GetContext().library;
    const bool placement = library != nullptr && library->IsPlacementOnFabricMode();
    nameRow->SetItemVisible(true);
    rollWidthRow->SetItemVisible(placement);
    physicalRow->SetItemVisible(!placement);
    thicknessRow->SetItemVisible(!placement);
}

void FabricPropertyWidget::OnResetMaterial()
{
    Library* library = GetContext().library;
    if (library == nullptr)
        return;
    const Material defaults;
    FabricLibrary selected;
    library->CollectSelectedFabrics(selected);
    // These four lists run in parallel, with one entry per changed face and not per fabric: a
    // fabric whose front and side both change is entered twice in fabrics, once beside each face.
    // The undo record relies on equal indices belonging together, so the lists must grow together.
    FabricLibrary fabrics;
    std::vector<unsigned int> faces;
    std::vector<FaceMaterial*> materials;
    std::vector<std::unique_ptr<Material>> previous;
    for (const std::shared_ptr<Fabric>& fabric : selected) {
        if (!fabric)
            continue;
        for (unsigned int face : {kFaceFront, kFaceBack, kFaceSide}) {
            if (!fabric->HasFace(face))
                continue;
            FaceMaterial* material = fabric->GetFaceMaterial(face);
            if (material == nullptr || material->IsEqual(defaults))
                continue;
            // The back or the side shows the front material from now on.
            if (face != kFaceFront)
                fabric->SetFaceMaterial(face, nullptr);
            auto before = std::make_unique<Material>();
            before->CopyFrom(*material);
            previous.push_back(std::move(before));
            material->CopyFrom(defaults);
            faces.push_back(face);
            materials.push_back(material);
            fabrics.push_back(fabric);
        }
        fabric->RenameFaceMaterials();
    }
    // Every face was already at the default, so there is no step to record and nothing to show
    // again.
    if (fabrics.empty())
        return;
    auto record = std::make_unique<UnReResetMaterial>(GetContext().patternEditor, fabrics, faces, materials,
                                                      std::move(previous), library->GetCurrentColorwayIndex());
    // The context's own stack goes first and the pattern editor stands in for it. With neither,
    // the materials stay reset and no step is recorded.
    UndoStackHolder* stack = GetContext().undoStack;
    if (stack == nullptr)
        stack = GetContext().patternEditor;
    if (stack != nullptr)
        stack->AddUndo(std::move(record));
    // Shows the fabrics the library has selected, which need not be the list the page held before
    // the reset.
    std::vector<Element*> shown;
    for (const std::shared_ptr<Fabric>& fabric : selected)
        shown.push_back(fabric.get());
    SetSelection(shown);
}

void FabricPropertyWidget::OnCurrentChangedOnTab(int tabNum)
{
    if (tabNum < 0 || tabNum > 2) {
        currentFaceTab = 0;
        faceTabs->SetCurrentIndexSilently(0);
        return;
    }
    currentFaceTab = tabNum;
    // SetSelection fed only the tab that was visible at the time, so this page may still hold an
    // older selection and has to catch up now.
    materialPages[tabNum]->SetSelection(GetSelection());
}

void FabricPropertyWidget::OnFabricOpen()
{
    QSettings settings;
    settings.beginGroup(QStringLiteral("Path"));
    QString folder = settings.value(kFabricPathKey).toString();
    // True on first use, when nothing has been stored yet. The text is appended without a
    // separator, so the assets path has to end with one.
    if (folder.isEmpty())
        folder = GetAssetsFolderPath() + QStringLiteral("Materials/Fabric");
    const QString path = openFileChooser(this, tr("Open File"), folder, QStringLiteral("Fabric Files (*.fab *.zfab)"));
    if (path.isEmpty())
        return;
    // Stored before the file is read, so the next dialog starts in this folder even if loading
    // fails. A cancelled dialog has already returned and leaves the stored folder alone.
    settings.setValue(kFabricPathKey, GetFileDirectory(path));
    LoadFileIntoFabrics(path);
}

bool FabricPropertyWidget::LoadFileIntoFabrics(const QString& path)
{
    Library* library = GetContext().library;
    if (library == nullptr)
        return false;
    FabricLibrary targets;
    library->CollectSelectedFabrics(targets);
    // The fallback applies only in placement mode; elsewhere an empty library selection means
    // there is no target and the method returns false.
    if (targets.empty() && library->IsPlacementOnFabricMode()) {
        // With none selected, the window hands the page the fabric of the
        // placement view's tab, or nothing when that tab shows none.
        for (Element* element : GetSelection()) {
            if (element->GetType() != kFabricType)
                continue;
            // The type check above is what permits the static_cast. The library turns the raw
            // pointer into a shared one; if it has none for this fabric, the search goes on to the
            // next element. The first hit ends it, so at most one fabric is loaded this way.
            if (std::shared_ptr<Fabric> shown = library->FindFabricReference(static_cast<Fabric*>(element))) {
                targets.push_back(shown);
                break;
            }
        }
    }
    if (targets.empty())
        return false;
    const bool loaded = targets.LoadFabricFileIntoAll(path, true, true, false);
    // Runs after a failed load as well; the editors then simply read the unchanged values again.
    const std::vector<Element*> selection = GetSelection();
    SetSelection(selection);
    return loaded;
}

// Replaces first, then trims the ends, then tests what is left: "Wool/Silk: A " becomes
// "Wool_Silk_ A", while "..", a blank name and an empty one all end as "Fabric". A control
// character at an end turns into "_" before the trim and therefore stays. The result has no
// extension; OnFabricSave appends it.
QString FabricPropertyWidget::DefaultFileName(const QString& fabricName)
{
    QString name;
    name.reserve(fabricName.size());
    for (const QChar c : fabricName) {
        const bool separator = c == QLatin1Char('/') || c == QLatin1Char('\\') || c == QLatin1Char(':');
        name.append(separator || c.category() == QChar::Other_Control ? QLatin1Char('_') : c);
    }
    name = name.trimmed();
    // "." and ".." would name a folder, not a file.
    if (name.isEmpty() || std::all_of(name.begin(), name.end(), [](QChar c) { return c == QLatin1Char('.'); }))
        name = QStringLiteral("Fabric");
    return name;
}

// Writes one file even when several fabrics are selected: the first one supplies the proposed
// name. It does nothing without a library, a main frame or a selected fabric.
void FabricPropertyWidget::OnFabricSave()
{
    Library* library = GetContext().library;
    MainFrameBase* frame = GetContext().mainFrame;
    if (library == nullptr || frame == nullptr)
        return;
    FabricLibrary fabrics;
    library->CollectSelectedFabrics(fabrics);
    if (fabrics.empty() || fabrics.front() == nullptr)
        return;
    frame->SaveFileByKind(kFabricFileKind, 0,
                          DefaultFileName(fabrics.front()->GetFabricName()) + QStringLiteral(".zfab"), true);
}

} // namespace Quilvane
