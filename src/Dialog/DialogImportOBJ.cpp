/*
 * Runs one form for many import and export jobs, with m_Kind choosing what it shows. FindKind
 * gives each kind a name, a title and a list of section names; the constructor hides the sections,
 * ShowSections brings back the listed ones, and FitToSections shrinks the dialog around them.
 * Lists are filled before ConnectAll links the slots. ConnectAll and DisconnectAll go through the
 * same LinkAll, so the links can be lifted while lists are rewritten. An unlisted kind leaves the
 * sections hidden and the name empty.
 */
#include "Dialog/DialogImportOBJ.h"

#include <set>

#include <QButtonGroup>
#include <QCoreApplication>
#include <QFile>
#include <QLayout>
#include <QLineEdit>

#include "KqWidget/KqGroupBox.h"
#include "KqWidget/KqGroupFrame.h"
#include "KqWidget/TitleBar.h"
#include "Source/Cloth/ClothController.h"
#include "Source/Ingredient/Avatar/AvatarManagerBase.h"
#include "Source/Ingredient/Library/Library.h"
#include "Source/Ingredient/Mesh/MatShape.h"
#include "Source/PatternEditor/Pattern/Pattern.h"
#include "ui_ImportOBJ.h"

namespace Quilvane {

namespace {

// Every list of the dialog is filled at construction.
constexpr int kAllListFlags = 2047;
// The unified UV and texture bake controls answer only with this switch on.
constexpr int kTextureBakePlugIn = 88;
// Scaling kind of the dialogs' OK and Cancel buttons.
constexpr int kDialogButtonKind = 6;

// Describes one kind of job. The name goes to m_KindName, the title is the untranslated source
// text for the title bar, and the sections are keys that ShowSections resolves to widgets.
struct KindSetUp {
    const char* name;
    const char* title;
    QStringList sections;
};

// Looks the kind up in a table built on the first call. The pointer leads into that static table,
// so it stays valid and the caller must not free it. Kinds without an entry, such as 6, 13, 18 and
// 19, give null, which SetUpKind and SetKindName both check.
const KindSetUp* FindKind(int kind)
{
    // Related lists are written out separately: avatarObj is this one plus the two axis conversion
    // sections, and objProps is avatarObj without the two translation sections. A change to what
    // they have in common has to be repeated in each.
    static const QStringList avatarCollada = {"frame_LoadType", "frame_Unit_Inner", "checkBoxAutoScale",
                                              "frame_Translation_Inner", "frame_Translation"};
    static const QStringList avatarObj = {
        "frame_LoadType",       "frame_Unit_Inner",        "checkBoxAutoScale", "frame_AxisConversion_Inner",
        "frame_AxisConversion", "frame_Translation_Inner", "frame_Translation"};
    static const QStringList objProps = {"frame_LoadType", "frame_Unit_Inner", "checkBoxAutoScale",
                                         "frame_AxisConversion_Inner", "frame_AxisConversion"};
    // Differs from colladaAnyAdd below in one section, frame_Transition, so kind 9 offers the
    // garment position and kind 10 does not.
    static const QStringList colladaAny = {"frame_LoadType",
                                           "frame_ObjectType_Inner",
                                           "frame_ObjectType",
                                           "ui_Option1",
                                           "ui_Option2",
                                           "frame_Unit_Inner",
                                           "checkBoxAutoScale",
                                           "frame_Transition",
                                           "frame_Translation_Inner",
                                           "frame_Translation"};
    static const QStringList colladaAnyAdd = {
        "frame_LoadType",   "frame_ObjectType_Inner", "frame_ObjectType",        "ui_Option1",       "ui_Option2",
        "frame_Unit_Inner", "checkBoxAutoScale",      "frame_Translation_Inner", "frame_Translation"};
    static const QStringList objAny = {"frame_LoadType",       "frame_ObjectType_Inner",
                                       "frame_ObjectType",     "ui_Option1",
                                       "ui_Option2",           "ui_Option3",
                                       "widget_ui_Option4",    "frame_Unit_Inner",
                                       "checkBoxAutoScale",    "frame_AxisConversion_Inner",
                                       "frame_AxisConversion", "frame_Translation_Inner",
                                       "frame_Translation"};
    static const QStringList cache = {"frame_Object",         "frame_SelectAllAvatars",
                                      "frame_Unit_Inner",     "frame_AxisConversion_Inner",
                                      "frame_AxisConversion", "frame_Transition"};
    static const QStringList pointCache = {
        "frame_Object",     "frame_SelectAllAvatars",     "frame_FPS_Inner",      "frame_FPS",
        "frame_Unit_Inner", "frame_AxisConversion_Inner", "frame_AxisConversion", "frame_Transition"};
    static const QStringList fbxImport = {"FbxOption",        "animationCheckBox", "cacheAnimationCheckBox",
                                          "frame_Unit_Inner", "checkBoxAutoScale", "cameraCheckBox",
                                          "frame_Transition"};
    static const QStringList alembicImport = {"frame_FPS_Inner", "frame_Unit_Inner", "frame_FPS", "frame_Transition"};
    static const QStringList gozImport = {"frame_ObjectType", "frame_ObjectType_Inner", "ui_Option1", "ui_Option2",
                                          "ui_Option3"};
    // m_TextureSavingMethod at the end names a button group, not a widget, so ShowSections has its
    // own branch for it.
    static const QStringList fbxExport = {"FbxOption",
                                          "frame_Object",
                                          "frameSingleObject",
                                          "frameWeldingType",
                                          "ui_MatchingUVLayOut",
                                          "frame_Unit_Inner",
                                          "checkBoxAutoScale",
                                          "animationCheckBox",
                                          "cacheAnimationCheckBox",
                                          "frameThickType",
                                          "FileTypeFrame",
                                          "FileTypeInnerFrame",
                                          "m_TextureSavingMethod"};
    static const QStringList objExport = {"frame_Object",
                                          "frame_SelectAllPatterns",
                                          "frame_SelectAllAvatars",
                                          "frame_SelectAllStitchs",
                                          "frameSingleObject",
                                          "frameWeldingType",
                                          "ui_MatchingUVLayOut",
                                          "frame_Unit_Inner",
                                          "frame_AxisConversion_Inner",
                                          "frame_AxisConversion",
                                          "includeInnerShape",
                                          "frame_File_inner",
                                          "frame_File",
                                          "frameThickType"};
    // The same sections as objExport, with the two animation sections in place of the two file
    // sections.
    static const QStringList objAnimationExport = {
        "frame_Object",           "frame_SelectAllPatterns", "frame_SelectAllAvatars",
        "frame_SelectAllStitchs", "frameSingleObject",       "frameWeldingType",
        "ui_MatchingUVLayOut",    "frame_Unit_Inner",        "frame_AxisConversion_Inner",
        "frame_AxisConversion",   "includeInnerShape",       "frame_Animation_Inner",
        "frame_Animation",        "frameThickType"};
    static const QStringList cacheExport = {
        "frame_Object",     "frameSingleObject",          "frameWeldingType",     "ui_MatchingUVLayOut",
        "frame_Unit_Inner", "frame_AxisConversion_Inner", "frame_AxisConversion", "frame_Animation_Inner",
        "frame_Animation",  "frame_File_inner",           "frame_File",           "frameThickType"};
    static const QStringList lxoExport = {"frame_Object",           "frame_SelectAllPatterns", "frame_SelectAllAvatars",
                                          "frame_SelectAllStitchs", "ui_MatchingUVLayOut",     "frame_Unit_Inner",
                                          "frameThickType"};
    static const QStringList alembicExport = {
        "frame_FPS",           "frame_FPS_Inner",   "frame_Object",          "frame_Unit_Inner",
        "frameThickType",      "frameWeldingType",  "frame_Animation_Inner", "Alembic_Option_Frame",
        "ui_MatchingUVLayOut", "IncludeAvatarShape"};
    static const QStringList gozExport = {"frame_Object", "frameSingleObject", "frameWeldingType", "IncludeAvatarShape",
                                          "frameThickType"};

    // Kinds may share a name: 0 and 1 are both IMPORT_COLLADA_AVATAR, and 24 and 30 have equal
    // entries throughout. Code that must tell them apart has to use the kind. Kind 4 has an empty
    // list, so it gets a title and no sections.
    static const std::map<int, KindSetUp> kinds = {
        {0, {"IMPORT_COLLADA_AVATAR", "Open Avatar", avatarCollada}},
        {1, {"IMPORT_COLLADA_AVATAR", "Add Avatar", avatarCollada}},
        {2, {"IMPORT_OBJ_AVATAR", "Open Avatar", avatarObj}},
        {3, {"IMPORT_OBJ_AVATAR", "Add Avatar", avatarObj}},
        {4, {"IMPORT_COLLADA_ENVIRONMENT", "Load COLLADA Scenes/Props", {}}},
        {5, {"IMPORT_OBJ_ENVIRONMENT", "Load OBJ Scenes/Props", objProps}},
        {7, {"IMPORT_OBJ_MORPH_TARGET", "Load Morph Target", objProps}},
        {8, {"IMPORT_OBJ_TO_GARMENT", "Import OBJ to Garment", objProps}},
        {9, {"IMPORT_COLLADA_ANY", "Import COLLADA", colladaAny}},
        {10, {"IMPORT_COLLADA_ANY", "Add COLLADA", colladaAnyAdd}},
        {11, {"IMPORT_OBJ_ANY", "Import OBJ", objAny}},
        {12, {"IMPORT_OBJ_ANY", "Add OBJ", objAny}},
        {14, {"IMPORT_MAYACACHE", "Import Maya Cache (MC)", cache}},
        {15, {"IMPORT_MAYACACHE_X64", "Import Maya Cache (MCX)", cache}},
        {16, {"IMPORT_POINTCACHE", "Import Point Cache (PC2)", pointCache}},
        {17, {"IMPORT_MDDCACHE", "Import MDD Cache (MDD)", cache}},
        {20, {"IMPORT_FBX", "Import FBX", fbxImport}},
        {21, {"IMPORT_ALEMBIC", "Import Alembic", alembicImport}},
        {22, {"IMPORT_GOZ", "Import GoZ", gozImport}},
        {23, {"EXPORT_FBX", "Export FBX", fbxExport}},
        {24, {"EXPORT_OBJ", "Export OBJ", objExport}},
        {25, {"EXPORT_OBJ_ANIMATION", "Export OBJ Animation", objAnimationExport}},
        {26, {"EXPORT_MAYACACHE", "Export Maya Cache (.mc)", cacheExport}},
        {27, {"EXPORT_MAYACACHE", "Export Maya Cache (.mcx)", cacheExport}},
        {28, {"EXPORT_POINTCACHE", "Export Point Cache (.pc2)", cacheExport}},
        {29, {"EXPORT_MDDCACHE", "Export MDD Cache (.mdd)", cacheExport}},
        {30, {"EXPORT_OBJ", "Export OBJ", objExport}},
        {31, {"EXPORT_LXO", "Export LXO (.lxo)", lxoExport}},
        {32, {"EXPORT_ALEMBIC", "Export Alembic (.abc)", alembicExport}},
        {33, {"EXPORT_GOZ", "Export GoZ(.GoZ)", gozExport}},
    };
    const auto found = kinds.find(kind);
    return found == kinds.end() ? nullptr : &found->second;
}

QString TranslateKindText(const char* text)
{
    // Translated at the moment of use, because the table is built once and holds plain source
    // text. A text with no translation in this context comes back unchanged.
    return QCoreApplication::translate("DialogImportOBJ", text);
}

// Moves the choice to one of the four type buttons. They sit in an exclusive group, where Qt
// ignores unchecking the current button: with ui_Option1 checked and ui_Option2 asked for, the
// first setChecked(false) does nothing and the later setChecked(true) takes the mark off
// ui_Option1.
void SetObjectTypeChecks(Ui_ImportOBJ* ui, QAbstractButton* checked)
{
    for (QAbstractButton* button :
         {static_cast<QAbstractButton*>(ui->ui_Option1), static_cast<QAbstractButton*>(ui->ui_Option2),
          static_cast<QAbstractButton*>(ui->ui_Option3), static_cast<QAbstractButton*>(ui->ui_Option4)})
        button->setChecked(button == checked);
}

// The frames of the form ignore object names, so the sections are addressed
// through the form's members.
std::map<QString, QWidget*> SectionsByName(Ui_ImportOBJ* ui)
{
    // A name used in FindKind has to appear here or in a branch of ShowSections, otherwise the
    // section stays hidden without any message.
    return {
        {"frame_LoadType", ui->frame_LoadType},
        {"frame_Object", ui->frame_Object},
        {"frame_ObjectType", ui->frame_ObjectType},
        {"frame_ObjectType_Inner", ui->frame_ObjectType_Inner},
        {"ui_Option1", ui->ui_Option1},
        {"ui_Option2", ui->ui_Option2},
        {"ui_Option3", ui->ui_Option3},
        {"widget_ui_Option4", ui->widget_ui_Option4},
        {"frame_FPS", ui->frame_FPS},
        {"frame_FPS_Inner", ui->frame_FPS_Inner},
        {"Alembic_Option_Frame", ui->Alembic_Option_Frame},
        {"FbxOption", ui->FbxOption},
        {"cameraCheckBox", ui->cameraCheckBox},
        {"lightCheckBox", ui->lightCheckBox},
        {"clothAnimationCheckBox", ui->clothAnimationCheckBox},
        {"animationCheckBox", ui->animationCheckBox},
        {"cacheAnimationCheckBox", ui->cacheAnimationCheckBox},
        {"checkBoxAutoScale", ui->checkBoxAutoScale},
        {"FileTypeFrame", ui->FileTypeFrame},
        {"FileTypeInnerFrame", ui->FileTypeInnerFrame},
        {"frame_AxisConversion", ui->frame_AxisConversion},
        {"frame_AxisConversion_Inner", ui->frame_AxisConversion_Inner},
        {"frame_Animation", ui->frame_Animation},
        {"frame_Animation_Inner", ui->frame_Animation_Inner},
        {"frame_File", ui->frame_File},
        {"frame_File_inner", ui->frame_File_inner},
        {"frame_Translation", ui->frame_Translation},
        {"frame_Translation_Inner", ui->frame_Translation_Inner},
        {"frame_SelectAllPatterns", ui->frame_SelectAllPatterns},
        {"frame_SelectAllAvatars", ui->frame_SelectAllAvatars},
        {"frame_SelectAllStitchs", ui->frame_SelectAllStitchs},
        {"ui_AllSelection", ui->ui_AllSelection},
        {"ui_listWidget", ui->ui_listWidget},
        {"frameSingleObject", ui->frameSingleObject},
        {"frameWeldingType", ui->frameWeldingType},
        {"frameThickType", ui->frameThickType},
        {"ui_MatchingUVLayOut", ui->ui_MatchingUVLayOut},
        {"includeInnerShape", ui->includeInnerShape},
        {"IncludeAvatarShape", ui->IncludeAvatarShape},
    };
}

// The order is the same as in TrimListWidgets, so equal positions belong together: position 3 is
// the zipper puller group here and the zipper puller list there. Keep both in step when a trim is
// added.
std::vector<KqGroupBox*> TrimGroups(Ui_ImportOBJ* ui)
{
    return {ui->Frame_SelectButtons,      ui->Frame_SelectButtonHole, ui->Frame_SelectTopstitch,
            ui->Frame_SelectZipperPuller, ui->Frame_SelectPiping,     ui->Frame_SelectTrimObject,
            ui->Frame_SelectGraphic};
}

std::vector<QListWidget*> TrimListWidgets(Ui_ImportOBJ* ui)
{
    return {ui->ui_SelectAllButtonList,       ui->ui_SelectAllButtonHoleList, ui->ui_SelectAllTopstitchList,
            ui->ui_SelectAllZipperPullerList, ui->ui_SelectAllPipingList,     ui->ui_SelectTrimObject,
            ui->ui_SelectAllGraphicList};
}

// One place for the connections that the list slots lift and restore, so
// that connecting and disconnecting cannot drift apart.
template <typename Sender, typename Signal, typename Slot>
void Link(bool on, Sender* sender, Signal signal, DialogImportOBJ* dialog, Slot slot,
          Qt::ConnectionType type = Qt::AutoConnection)
{
    // The type counts when connecting; disconnect removes the link between this signal and slot
    // however it was made.
    if (on)
        QObject::connect(sender, signal, dialog, slot, type);
    else
        QObject::disconnect(sender, signal, dialog, slot);
}

// Makes or removes the links between the form's controls and the dialog's slots, with the same
// lines for both. A second call with the flag on and no removal in between would make the slots
// run twice per signal, except for the axis boxes, which use UniqueConnection. Links made in
// SetUpKind and ConnectKindSignals are outside this set.
void LinkAll(bool on, DialogImportOBJ* d, Ui_ImportOBJ* ui, QButtonGroup* loadObjectTypes, bool textureBake)
{
    using D = DialogImportOBJ;
    Link(on, ui->radioButtonThin, &QRadioButton::clicked, d, &D::OnClickedThinRadioButton);
    Link(on, ui->radioButtonThick, &QRadioButton::clicked, d, &D::OnClickedThickRadioButton);
    Link(on, ui->cancelButton, &QPushButton::clicked, d, &D::OnReject);
    Link(on, ui->okButton, &QPushButton::clicked, d, &D::OnSetValue);
    Link(on, ui->checkBoxAutoScale, &QCheckBox::clicked, d, &D::OnCheckAutoScale);
    for (QComboBox* axis : {ui->comboBoxFromXTo, ui->comboBoxFromYTo, ui->comboBoxFromZTo})
        Link(on, axis, &QComboBox::currentIndexChanged, d, &D::OnChangeXYZ, Qt::UniqueConnection);
    Link(on, ui->frame_SelectAllPatterns, &KqGroupBox::ChangeCheckStatus, d, &D::OnSelectAllPatterns);
    Link(on, ui->frame_SelectAllAvatars, &KqGroupBox::ChangeCheckStatus, d, &D::OnSelectAllAvatars);
    for (KqGroupBox* group : TrimGroups(ui))
        Link(on, group, &KqGroupBox::ChangeCheckStatus, d, &D::OnSelectTrims);
    Link(on, ui->frame_SelectAllStitchs, &KqGroupBox::ChangeCheckStatus, d, &D::OnSelectAllTrims);
    // Pattern, avatar and trim lists all report itemChanged. The signal also fires when code
    // changes an item, so a slot that rewrites check marks would call itself again unless the
    // links are lifted first.
    std::vector<QListWidget*> checkedLists = {ui->ui_SelectAllPatternsList, ui->ui_SelectAllAvatarsList};
    for (QListWidget* list : TrimListWidgets(ui))
        checkedLists.push_back(list);
    for (QListWidget* list : checkedLists)
        Link(on, list, &QListWidget::itemChanged, d, &D::OnChangeStateListWidgetItem);
    for (KqGroupBox* group : {ui->frame_SelectAllPatterns, ui->frame_SelectAllAvatars, ui->frame_SelectAllStitchs})
        Link(on, group, &KqGroupBox::ChangeVisibleStatus, d, &D::OnChangeVisibleStatus);
    for (KqGroupBox* group : TrimGroups(ui))
        Link(on, group, &KqGroupBox::ChangeVisibleStatus, d, &D::OnChangeVisibleStatusForTrimObject);
    for (QRadioButton* fps : {ui->radioButton24, ui->radioButton30, ui->radioButton60})
        Link(on, fps, &QRadioButton::clicked, d, &D::OnSelectFps);
    Link(on, loadObjectTypes, &QButtonGroup::buttonClicked, d, &D::OnChangeLoadObjectTypeButtonGroup);
    Link(on, ui->radioButtonSingleObject, &QRadioButton::clicked, d, &D::UpdateFrameObjectInnerState);
    Link(on, ui->radioButtonMultipleObjects, &QRadioButton::clicked, d, &D::UpdateFrameObjectInnerState);
    Link(on, ui->resetButton, &QPushButton::clicked, d, &D::OnLoadDefaultSetting);
    Link(on, ui->Step_Spinbox, &QDoubleSpinBox::editingFinished, d, &D::OnSetFrameRelativeSampleMaxValue);
    Link(on, ui->Frame_Relative_Sample, &QCheckBox::clicked, d, &D::OnSetFrameRelativeSampleEnabled);
    Link(on, ui->startPos_checkBox, &QCheckBox::stateChanged, d, &D::OnTransitionChangedCheckState);
    std::vector<QListWidget*> selectionLists = {ui->ui_SelectAllPatternsList};
    for (QListWidget* list : TrimListWidgets(ui))
        selectionLists.push_back(list);
    for (QListWidget* list : selectionLists)
        Link(on, list, &QListWidget::itemSelectionChanged, d, &D::OnSelectionChangedListWidgetPatternItem);
    Link(on, ui->radio_add, &QRadioButton::clicked, d, &D::OnLoadtypeChanged);
    Link(on, ui->radio_open, &QRadioButton::clicked, d, &D::OnLoadtypeChanged);
    // DisconnectAll has to pass the same answer as ConnectAll did; if the switch went off in
    // between, these four links would remain.
    if (textureBake) {
        Link(on, ui->ui_MatchingUVLayOut, &QCheckBox::clicked, d, &D::OnMatchgUVLayoutCheckState);
        Link(on, ui->TextureBakeCheckbox, &QCheckBox::clicked, d, &D::OnTextureBakeCheckState);
        Link(on, ui->fillTextureSeam_Value, &QDoubleSpinBox::valueChanged, d, &D::OnSetFillTextureSeamValue);
        Link(on, ui->TextureBakePathOpen, &QToolButton::clicked, d, &D::OnTextureBakeSavePath);
    }
}

// A pattern of the garment whose render mesh is listed is selected in the
// workspace.
bool HasSelectedPattern(const Library* library, const std::vector<std::pair<QListWidgetItem*, Element*>>& items)
{
    // No library, no controller and a controller of another class all end as null here, and the
    // answer is then no.
    const auto* cloth =
        library != nullptr ? dynamic_cast<const ClothController*>(library->GetClothController()) : nullptr;
    if (cloth == nullptr)
        return false;
    std::set<const Element*> listed;
    for (const auto& item : items)
        listed.insert(item.second);
    // Both conditions must hold for the same pattern: one that is selected but whose render mesh
    // is not listed does not count.
    for (const Pattern* pattern : cloth->CollectPatterns())
        if (pattern != nullptr && pattern->IsSelected() && listed.count(pattern->GetRenderMesh()) > 0)
            return true;
    return false;
}

} // namespace

// The order of the steps matters. InitDialog creates the button groups and the title bar that
// SetUpKind and ConnectAll use. HideAllSections must come before SetUpKind, which shows the
// sections of the kind and would otherwise be undone. RefillLists precedes the test that reads
// m_ListItems, and it precedes ConnectAll so that filling does not run the list slots.
DialogImportOBJ::DialogImportOBJ(const DialogContext& context, QWidget* parent, int kind, Transformer3D* sceneRoot,
                                 const QString& filePath, bool includeAllMeshes, bool isAdd)
    : KqDialog(context, parent)
    , m_Kind(kind)
    , m_IsAdd(isAdd)
    , m_IncludeAllMeshes(includeAllMeshes)
    , m_FilePath(filePath)
    , m_SceneRoot(sceneRoot)
    , m_MainWindow(parent)
{
    // Held by a raw pointer and deleted in the destructor; the widgets it points to are children
    // of the dialog and are freed by Qt.
    ui = new Ui_ImportOBJ;
    ui->setupUi(this);
    InitDialog();
    ApplyValueMinimums();
    HideAllSections();
    SetUpKind();
    RefillLists(sceneRoot, kAllListFlags);
    // For kind 30 the choice is disabled even when a listed pattern is selected.
    if (!HasSelectedPattern(GetContext().library, m_ListItems) || m_Kind == 30)
        ui->radioButtonWeldSelectedPatterns->setEnabled(false);
    FitToSections();
    SyncGroupChecks();
    ConnectKindSignals();
    SetKindName();
    ConnectAll();
    InstallFilterOnChildFrames();
    m_AutoAccept = false;
    OnLoadCurrentRegistry();
    InitThickType();
    UpdateFrameObjectInnerState();
    // The stored settings may have shown or hidden controls as well.
    FitToSections();
}

// Shrinks the dialog to the sections shown at the moment. Widgets report their change first, then
// the nested layouts drop their cached sizes, and last the top layout is computed, so that it adds
// up fresh values.
void DialogImportOBJ::FitToSections()
{
    // The sections were hidden and shown while the dialog was not visible,
    // so the layout items still hold the sizes they had in the whole form.
    for (QWidget* child : findChildren<QWidget*>())
        child->updateGeometry();
    for (QLayout* nested : findChildren<QLayout*>())
        nested->invalidate();
    // Relies on the SetFixedSize constraint from InitDialog: with it, activate() pins the minimum
    // size to the layout's size hint, and that is the size resize() takes.
    layout()->activate();
    resize(minimumSize());
}

DialogImportOBJ::~DialogImportOBJ()
{
    // A caller that never ended the dialog leaves no fill on the patterns.
    TakeBackSeamFillPreview();
    delete ui;
}

// Sets titles, button groups, starting values and icons. It runs before ConnectAll, so the checks
// and values set here do not reach the slots linked there, and the groups it creates must exist
// before SetUpKind uses them.
void DialogImportOBJ::InitDialog()
{
    m_TitleBar = BuildFrame(windowTitle());
    layout()->setSizeConstraint(QLayout::SetFixedSize);

    // Key and focus events can go to the line edit inside the spin box, so the filter is placed on
    // both.
    ui->scaleSpin->installEventFilter(this);
    if (auto* field = ui->scaleSpin->findChild<QLineEdit*>())
        field->installEventFilter(this);
    ui->okButton->setAutoDefault(true);
    ui->okButton->setDefault(true);

    ui->frame_LoadType->SetTitle(QObject::tr("Load Type"));
    ui->frame_Object->SetTitle(QObject::tr("Object"));
    ui->frame_ObjectType->SetTitle(QObject::tr("Object Type"));
    ui->frame_FPS->SetTitle(QObject::tr("FPS"));
    ui->frame_Scale->SetTitle(QObject::tr("Scale"));
    ui->frame_AxisConversion->SetTitle(QObject::tr("Axis Conversion"));
    ui->frame_Animation->SetTitle(QObject::tr("Animation"));
    ui->frame_File->SetTitle(QObject::tr("File"));
    ui->frame_Transition->SetTitle(QObject::tr("Garment Position"));
    ui->frame_Translation->SetTitle(QObject::tr("Translation"));

    ui->frame_SelectAllPatterns->SetTitle(QObject::tr("Select All Patterns"));
    ui->frame_SelectAllAvatars->SetTitle(QObject::tr("Select All Avatars"));
    ui->frame_SelectAllStitchs->SetTitle(QObject::tr("Select All Graphics and Trims"));
    ui->Frame_SelectButtons->SetTitle(QObject::tr("Button"));
    ui->Frame_SelectButtonHole->SetTitle(QObject::tr("ButtonHole"));
    ui->Frame_SelectTopstitch->SetTitle(QObject::tr("Topstitch"));
    ui->Frame_SelectZipperPuller->SetTitle(QObject::tr("Zipper"));
    ui->Frame_SelectTrimObject->SetTitle(QObject::tr("Trim"));
    ui->Frame_SelectPiping->SetTitle(QObject::tr("Piping"));
    ui->Frame_SelectGraphic->SetTitle(QObject::tr("Graphic"));

    (m_IsAdd ? ui->radio_add : ui->radio_open)->setChecked(true);
    // Translation starts enabled for adding; for opening, kinds that list these sections show them
    // disabled.
    ui->frame_Translation->setEnabled(m_IsAdd);
    ui->frame_Translation_Inner->setEnabled(m_IsAdd);

    // Ids count from 0 in the order of the list, so in the unit group rb_mm is 0, rb_inch is 2 and
    // rb_8_6_feet is 6. Inserting a button in the middle shifts the ids after it. The group is a
    // child of the dialog and is freed with it.
    const auto makeGroup = [this](std::initializer_list<QAbstractButton*> buttons) {
        auto* group = new QButtonGroup(this);
        int id = 0;
        for (QAbstractButton* button : buttons)
            group->addButton(button, id++);
        return group;
    };
    m_LoadObjectTypeGroup = makeGroup({ui->ui_Option1, ui->ui_Option2, ui->ui_Option3, ui->ui_Option4});
    m_MeasureUnitGroup =
        makeGroup({ui->rb_mm, ui->rb_cm, ui->rb_inch, ui->rb_feet, ui->rb_m, ui->rb_8feet, ui->rb_8_6_feet});
    m_FpsButtonGroup = makeGroup({ui->radioButton24, ui->radioButton30, ui->radioButton60});
    m_AnimationRegionButtonGroup = makeGroup({ui->EntireRegion, ui->PlayRegion});
    m_TextureSavingMethod = makeGroup({ui->related_radioButton, ui->absolute_radioButton, ui->zip_radioButton});
    // Set by hand because the ids have a gap: 0, 2 and 3. Left alone, Qt would give these buttons
    // negative ids.
    ui->buttonGroup->setId(ui->radioButtonUnweld, 0);
    ui->buttonGroup->setId(ui->radioButtonWeld, 2);
    ui->buttonGroup->setId(ui->radioButtonWeldSelectedPatterns, 3);
    ui->ui_Option1->setChecked(true);
    ui->rb_mm->setChecked(true);
    ui->radioButton30->setChecked(true);
    // Takes the rate from the button's own label: a label of 30 gives 30.0, while one that is not
    // a plain number gives 0.
    ui->DirectInputBox->setValue(ui->radioButton30->text().toDouble());

    // For these kinds ui_Option2 means a trim, which needs a pattern, so without patterns the text
    // says so and the button is disabled. For the others it means scenes and props and is enabled.
    if (m_Kind == 5 || m_Kind == 11 || m_Kind == 12 || m_Kind == 22) {
        const Library* library = GetContext().library;
        const auto* cloth =
            library != nullptr ? dynamic_cast<const ClothController*>(library->GetClothController()) : nullptr;
        const bool hasPattern = cloth != nullptr && !cloth->CollectPatterns().empty();
        ui->ui_Option2->setText(hasPattern ? TranslateKindText("Load as Trim")
                                           : TranslateKindText("Load as Trim (Create a pattern first)"));
        ui->ui_Option2->setEnabled(hasPattern);
    } else {
        // The doubled ampersand shows as one; a single one would mark a shortcut key.
        ui->ui_Option2->setText(TranslateKindText("Load as Scenes && Props"));
        ui->ui_Option2->setEnabled(true);
    }

    // Called by hand to bring the relative sample controls in line with the form's starting
    // values, since their signals are not connected yet.
    OnSetFrameRelativeSampleMaxValue();
    OnSetFrameRelativeSampleEnabled();

    const QSize iconSize(20, 20);
    const auto setIcon = [this, &iconSize](QPushButton* button, const char* path) {
        QIcon icon;
        icon.addFile(QString::fromLatin1(path), QSize(1000, 1000), QIcon::Normal, QIcon::Off);
        button->setIcon(icon);
        SetScaledIconSize(button, kDialogButtonKind, iconSize);
    };
    // The resources may lack the refresh icon; the reset icon says the same.
    const char* resetIcon = ":/Quilvanix/Resources/Popup/pop_txtbtn2_icon_refresh_over.svg";
    if (!QFile::exists(QString::fromLatin1(resetIcon)))
        resetIcon = ":/Quilvanix/Resources/Popup/pop_txtbtn1_icon_reset_none.svg";
    setIcon(ui->resetButton, resetIcon);
    setIcon(ui->okButton, ":/Quilvanix/Resources/Popup/pop_txtbtn1_icon_ok_none.svg");
    setIcon(ui->cancelButton, ":/Quilvanix/Resources/Popup/pop_txtbtn1_icon_cancel_none.svg");
}

// Gives SetUpKind a blank form, so that it need only show what a kind lists. frame_Texturebake and
// widget_FrameCount are hidden here but have no section name, so ShowSections does not bring them
// back.
void DialogImportOBJ::HideAllSections()
{
    const std::vector<QWidget*> before = {ui->frame_LoadType, ui->frame_Object, ui->frame_ObjectType_Inner,
                                          ui->frame_ObjectType};
    for (QWidget* widget : before)
        widget->hide();
    // A child hidden by its own call stays hidden when its parent is shown, so ShowSections has to
    // show these widgets one by one again.
    for (QWidget* unit : ui->frame_Unit_Inner->findChildren<QWidget*>())
        unit->hide();
    const std::vector<QWidget*> after = {ui->frame_Unit_Inner,
                                         ui->frame_AxisConversion_Inner,
                                         ui->frame_AxisConversion,
                                         ui->frame_Animation_Inner,
                                         ui->frame_Animation,
                                         ui->checkBoxAutoScale,
                                         ui->frame_File,
                                         ui->frame_FPS_Inner,
                                         ui->frame_FPS,
                                         ui->FbxOption,
                                         ui->frame_SelectAllPatterns,
                                         ui->frame_SelectAllAvatars,
                                         ui->frame_SelectAllStitchs,
                                         ui->ui_listWidget,
                                         ui->ui_AllSelection,
                                         ui->frameWeldingType,
                                         ui->frameThickType,
                                         ui->cameraCheckBox,
                                         ui->lightCheckBox,
                                         ui->clothAnimationCheckBox,
                                         ui->animationCheckBox,
                                         ui->cacheAnimationCheckBox,
                                         ui->frameSingleObject,
                                         ui->ui_Option1,
                                         ui->ui_Option2,
                                         ui->ui_Option3,
                                         ui->widget_ui_Option4,
                                         ui->widget_FrameCount,
                                         ui->ui_MatchingUVLayOut,
                                         ui->frame_Texturebake,
                                         ui->includeInnerShape,
                                         ui->FileTypeFrame,
                                         ui->FileTypeInnerFrame,
                                         ui->frame_Translation,
                                         ui->frame_Transition,
                                         ui->transition_dummyLabel,
                                         ui->transition_checkBox,
                                         ui->transition_doubleSpinBox,
                                         ui->Alembic_Option_Frame,
                                         ui->IncludeAvatarShape,
                                         ui->related_radioButton,
                                         ui->absolute_radioButton,
                                         ui->zip_radioButton};
    for (QWidget* widget : after)
        widget->hide();
}

// Applies the table entry for m_Kind and then the rules that a list of sections cannot express.
// With no entry it returns at once, and m_IsImport and the title keep their earlier values.
void DialogImportOBJ::SetUpKind()
{
    const KindSetUp* setUp = FindKind(m_Kind);
    if (setUp == nullptr)
        return;
    bool option4 = true;
    // ui_Option4 depends on a current avatar being present. Of these four kinds, 11 and 12 list
    // widget_ui_Option4, so for 2 and 3 the answer changes nothing on the form.
    if (m_Kind == 2 || m_Kind == 3 || m_Kind == 11 || m_Kind == 12) {
        const Library* library = GetContext().library;
        const AvatarManagerBase* avatars = library != nullptr ? library->GetAvatar() : nullptr;
        option4 = avatars != nullptr && avatars->GetCurrentAvatarRoot() != nullptr;
    }
    // Uses pressed rather than clicked, so the message slot runs as the mouse button goes down,
    // before the choice changes.
    if (m_Kind == 23) {
        connect(ui->radioButtonMultipleObjects, &QRadioButton::pressed, this, &DialogImportOBJ::OnFbxExportMeshMessage);
        connect(ui->radioButtonSingleObject, &QRadioButton::pressed, this, &DialogImportOBJ::OnFbxExportMeshMessage);
    }
    // The comparison relies on the numbering: 22, the GoZ import, is the last import, and 23, the
    // FBX export, the first export. A new import kind above 22 would be taken for an export.
    ShowSections(setUp->sections, TranslateKindText(setUp->title), m_Kind <= 22, option4);

    // Kinds 0 to 5, 7 and 20 do not show the object type choice, so the type is fixed here:
    // ui_Option1 for avatars and FBX, ui_Option2 for scenes and props, ui_Option4 for the morph
    // target. Other kinds keep ui_Option1 from InitDialog as the starting choice.
    switch (m_Kind) {
    case 0:
    case 1:
    case 2:
    case 3:
    case 20: SetObjectTypeChecks(ui, ui->ui_Option1); break;
    case 4:
    case 5: SetObjectTypeChecks(ui, ui->ui_Option2); break;
    case 7: SetObjectTypeChecks(ui, ui->ui_Option4); break;
    case 23: UpdateFbxAnimationChecks(); break;
    default: break;
    }
}

// Works on a form that HideAllSections has cleared, and also sets the title and m_IsImport. Three
// names have a branch of their own because more than one widget hangs on them; the rest go through
// SectionsByName, and a name found in neither is skipped.
void DialogImportOBJ::ShowSections(const QStringList& names, const QString& title, bool isImport, bool option4)
{
    const std::map<QString, QWidget*> sections = SectionsByName(ui);
    for (const QString& name : names) {
        if (name == "frame_Unit_Inner") {
            ui->frame_Unit_Inner->show();
            for (QWidget* unit : ui->frame_Unit_Inner->findChildren<QWidget*>())
                unit->show();
            // The two eight-foot figure units are not offered for FBX.
            if (m_Kind == 20 || m_Kind == 23) {
                // Has to follow the loop, which has just shown all the units.
                ui->rb_8feet->hide();
                ui->rb_8_6_feet->hide();
            }
        } else if (name == "m_TextureSavingMethod") {
            for (QAbstractButton* button : m_TextureSavingMethod->buttons())
                button->show();
        } else if (name == "frame_Transition") {
            ui->frame_Transition->show();
            // The frame has two faces: kinds 9, 20 and 21 get the check box for moving the
            // garment, while the cache imports 14 to 17 get the start position and transition
            // controls.
            const bool garmentOnly = m_Kind == 9 || m_Kind == 20 || m_Kind == 21;
            ui->moveGarment_Checkbox->setVisible(garmentOnly);
            for (QWidget* widget :
                 std::initializer_list<QWidget*>{ui->startPos_checkBox, ui->transition_dummyLabel,
                                                 ui->transition_checkBox, ui->transition_doubleSpinBox})
                widget->setVisible(!garmentOnly);
        } else if (const auto found = sections.find(name); found != sections.end()) {
            found->second->show();
        }
    }
    // Comes after the loop so that it overrides a list that names widget_ui_Option4, as for kind
    // 11 without a current avatar.
    if (!option4)
        ui->widget_ui_Option4->hide();
    m_IsImport = isImport;
    if (m_TitleBar != nullptr)
        m_TitleBar->SetTitle(title);
}

// The name does not identify the kind: 26 and 27 both become EXPORT_MAYACACHE.
void DialogImportOBJ::SetKindName()
{
    const KindSetUp* setUp = FindKind(m_Kind);
    m_KindName = setUp != nullptr ? QString::fromLatin1(setUp->name) : QString();
}

void DialogImportOBJ::ConnectAll()
{
    const Library* library = GetContext().library;
    // Without a library the texture bake links are left out.
    LinkAll(true, this, ui, m_LoadObjectTypeGroup, library != nullptr && library->IsPlugInEnabled(kTextureBakePlugIn));
}

// Lifts the links of ConnectAll, so that lists can be refilled or rechecked without running their
// slots. A ConnectAll has to follow, or OK and Cancel stop answering too, as their links are in
// the same set.
void DialogImportOBJ::DisconnectAll()
{
    const Library* library = GetContext().library;
    LinkAll(false, this, ui, m_LoadObjectTypeGroup, library != nullptr && library->IsPlugInEnabled(kTextureBakePlugIn));
}

// Adds links that belong to certain kinds. They are outside LinkAll, so DisconnectAll leaves them
// in place and a second call here would double them.
void DialogImportOBJ::ConnectKindSignals()
{
    // For the cache imports 14 to 17, itemClicked answers the user's clicks on an avatar row and
    // not changes made by code.
    if (m_Kind >= 14 && m_Kind <= 17)
        connect(ui->ui_SelectAllAvatarsList, &QListWidget::itemClicked, this,
                &DialogImportOBJ::OnChangeShapeListWidgetItem);
    // These are the kinds titled Add, which list the translation sections. currentIndexChanged
    // also fires when code sets the unit, so the slot can run without a user's action.
    if (m_Kind == 1 || m_Kind == 3 || m_Kind == 10 || m_Kind == 12)
        connect(ui->comboBoxUnit, &QComboBox::currentIndexChanged, this,
                &DialogImportOBJ::OnChangedTranslationComboBox);
}

} // namespace Quilvane
