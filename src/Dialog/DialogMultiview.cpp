/*
 * Builds the snapshot dialog and keeps its size, unit, resolution, orientation, view count and
 * layout controls in step with one another and with the previews. The boxes hold the size in the
 * current unit; UpdatePixelSize derives pixelSize from them, so unit and resolution must be
 * settled before it runs and the previews refreshed after it. Handlers that write to controls
 * raise changingControls, which the connections made in BuildForm test. storedSize is the box
 * content last accepted, against which an edit is recognised, while customSize, customUnit and
 * customResolution keep the values of "Custom" when another preset is chosen.
 */
#include "Dialog/DialogMultiview.h"

#include <cmath>
#include <utility>

#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QCoreApplication>
#include <QDoubleSpinBox>
#include <QFileInfo>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QScrollArea>
#include <QSettings>
#include <QSignalBlocker>
#include <QSpinBox>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>

#include "Dialog/PreviewItemWidget.h"
#include "Dialog/PreviewListWidget.h"
#include "FileDialog/FileDialogUtility.h"
#include "GuiLog.h"
#include "KqWidget/TitleBar.h"
#include "Source/Common/MessageBoxHelpers.h"
#include "Source/Common/MultiviewSnapshotRules.h"
#include "Source/Common/PathUtility.h"

namespace Quilvane {

namespace Rules = MultiviewSnapshotRules;

namespace {

// One entry of the size box. The unit is at once a Rules code, an index into unitBox and an index
// into the unit tables below, so these orders must stay the same.
struct Preset {
    const char* text;
    double width;
    double height;
    int unit;
};

// Paper presets in their unit, video presets in pixels; "Custom" last.
const Preset kPresets[] = {
    {"A4", 210, 297, Rules::Millimeters},
    {"A3", 297, 420, Rules::Millimeters},
    {"B5 ", 176, 250, Rules::Millimeters},
    {"B4 ", 250, 353, Rules::Millimeters},
    {"Letter ", 8.5, 11, Rules::Inches},
    {"Legal", 8.5, 14, Rules::Inches},
    {"Tabloid", 11, 17, Rules::Inches},
    {"1920 x 1080 (16:9)", 1920, 1080, Rules::Pixels},
    {"1280 x 720 (16:9)", 1280, 720, Rules::Pixels},
    {"640 x 480 (4:3)", 640, 480, Rules::Pixels},
    {"720 x 480 (3:2, NTSC)", 720, 480, Rules::Pixels},
    {"720 x 576 (5:4, PAL)", 720, 576, Rules::Pixels},
    {"Custom", 0, 0, Rules::Pixels},
};
// Position of "Custom" in kPresets and so in sizeBox, which is filled from the table in order. It
// is also the highest index OnChangePresetSize accepts, so adding a preset means moving this
// number and the one below along.
constexpr int kCustomPreset = 12;
// The dialog buttons' kind of scaled icon size.
constexpr int kDialogButtonKind = 6;
// Entries 7 to 11 are the video sizes; OnChangePresetSize hides the unit row for them.
constexpr int kFirstVideoPreset = 7;
// Indexed by unit code, as is kUnitDecimals: code 1 shows "Inches" with 3 decimals, code 2
// "Millimeters" with 1.
const char* const kUnitNames[] = {"Pixels", "Inches", "Millimeters", "Centimeters"};
const int kUnitDecimals[] = {0, 3, 1, 2};
// The index is the layout code kept in layoutCode. It differs from the position in layoutBox,
// which lists just the layouts that suit the view count.
const char* const kLayoutNames[] = {"Horizontal", "Vertical", "Box", "Box Horizontal", "Box Vertical"};

QString OrganisationName()
{
    return QCoreApplication::organizationName();
}

} // namespace

// The order matters: BuildForm creates the controls, SetDefaults fills them, and the preview list
// then takes its view count from viewCountBox. No handler may reach previewList before it exists,
// which holds because SetDefaults works with changingControls raised.
DialogMultiview::DialogMultiview(QWidget* parent, std::unique_ptr<QSettings> settingsStore)
    : KqDialog(parent)
    , store(std::move(settingsStore))
{
    if (!store)
        store = std::make_unique<QSettings>(OrganisationName(), QStringLiteral("Multiview Dialog"));
    setObjectName(QStringLiteral("DialogMultiview"));
    setWindowTitle(tr("Snapshot"));
    resize(740, 472);
    BuildForm();
    titleBar = BuildFrame(windowTitle());
    SetDefaults();
    // The list gets the bare store pointer while the dialog keeps ownership. SetDefaults has
    // selected index 2, so the list starts with 2 + 2 = 4 views.
    previewList = new PreviewListWidget(scrollArea, store.get(), viewCountBox->currentIndex() + 2);
    previewList->setObjectName(QStringLiteral("previewList"));
    scrollArea->setWidget(previewList);
    // Raised around loading so that values written into the boxes do not run the guarded handlers,
    // which would treat them as user changes.
    changingControls = true;
    LoadSettings();
    changingControls = false;
}

// Defined here rather than in the header because unique_ptr needs the complete QSettings type to
// delete it, and the header only forward-declares that class.
DialogMultiview::~DialogMultiview() = default;

// Creates the controls and nests their layouts: row 0 of the top grid holds frame, row 1 the
// buttons. The signals are connected at the end, so filling the combo boxes on the way runs no
// handler.
void DialogMultiview::BuildForm()
{
    auto* top = new QGridLayout(this);
    topLayout = top;
    tabWidget = new QTabWidget(this);
    tabWidget->setObjectName(QStringLiteral("tabWidget"));
    for (const QString& title : {tr("Single"), tr("Multiview")}) {
        auto* page = new QWidget(tabWidget);
        auto* pageLayout = new QVBoxLayout(page);
        pageLayout->setContentsMargins(0, 0, 0, 0);
        tabWidget->addTab(page, title);
    }
    // The tab widget is in no layout yet. SetTabsShown puts it into row 0 in place of frame when
    // tabs are wanted.
    tabWidget->hide();
    frame = new QWidget(this);
    frame->setObjectName(QStringLiteral("frame"));
    auto* sections = new QGridLayout(frame);
    top->addWidget(frame, 0, 0);

    previewSection = new QWidget(frame);
    previewSection->setObjectName(QStringLiteral("frame_4"));
    auto* previewLayout = new QVBoxLayout(previewSection);
    auto* previewTitle = new QHBoxLayout();
    auto* previewLabel = new QLabel(tr("Preview"), previewSection);
    previewLabel->setObjectName(QStringLiteral("label_6"));
    previewTitle->addWidget(previewLabel);
    previewTitle->addStretch();
    const auto toolButton = [this](const char* name, const char* icon, const QString& tip) {
        auto* button = new QToolButton(this);
        button->setObjectName(QLatin1String(name));
        button->setFixedSize(20, 20);
        button->setIcon(QIcon(QStringLiteral(":/Quilvanix/Resources/Property/%1_none.svg").arg(QLatin1String(icon))));
        button->setToolTip(tip);
        return button;
    };
    syncButton = toolButton("Sync_Btn", "btn_icon_refresh", tr("Click to switch to viewpoint of the 3D window."));
    loadButton = toolButton("Load_Btn", "btn_icon_open", tr("Open"));
    saveButton = toolButton("Save_Btn", "btn_icon_save", tr("Save"));
    for (QToolButton* button : {syncButton, loadButton, saveButton})
        previewTitle->addWidget(button);
    previewLayout->addLayout(previewTitle);
    auto* previewFrame = new QWidget(previewSection);
    previewFrame->setObjectName(QStringLiteral("frame_2"));
    auto* previewGrid = new QGridLayout(previewFrame);
    scrollArea = new QScrollArea(previewFrame);
    scrollArea->setObjectName(QStringLiteral("scrollArea"));
    scrollArea->setFrameShape(QFrame::NoFrame);
    // Lets the scroll area resize the preview list to its own width and height instead of leaving
    // it at a fixed size.
    scrollArea->setWidgetResizable(true);
    scrollArea->setMinimumSize(400, 200);
    scrollArea->setStyleSheet(QStringLiteral("background: transparent;"));
    previewGrid->addWidget(scrollArea);
    previewLayout->addWidget(previewFrame);
    // The previews span both columns; below them the size controls stand on the left, the layout
    // and options on the right.
    sections->addWidget(previewSection, 0, 0, 1, 2);

    auto* sizeSection = new QWidget(frame);
    sizeSection->setObjectName(QStringLiteral("frame_3"));
    auto* size = new QGridLayout(sizeSection);
    const auto label = [](QWidget* parent, const char* name, const QString& text) {
        auto* made = new QLabel(text, parent);
        made->setObjectName(QLatin1String(name));
        return made;
    };
    sizeBox = new QComboBox(sizeSection);
    sizeBox->setObjectName(QStringLiteral("SizeComB"));
    // Entries are added in table order, so a sizeBox index can be used directly on kPresets.
    for (const Preset& preset : kPresets)
        sizeBox->addItem(tr(preset.text));
    directionBox = new QComboBox(sizeSection);
    directionBox->setObjectName(QStringLiteral("directionComboBox"));
    directionBox->addItems({tr("Portrait"), tr("Landscape")});
    const auto sizeSpin = [sizeSection](const char* name) {
        auto* box = new QDoubleSpinBox(sizeSection);
        box->setObjectName(QLatin1String(name));
        box->setButtonSymbols(QAbstractSpinBox::NoButtons);
        // The lower bound of 1 applies in whatever unit is shown, so neither side can be zero.
        // Whether the image is large enough in pixels is a separate test in
        // OnUpdateChangedWindowValue.
        box->setRange(1.0, 1000000000.0);
        box->setDecimals(2);
        return box;
    };
    widthBox = sizeSpin("WidthDoubleSpinBox");
    heightBox = sizeSpin("HeightDoubleSpinBox");
    widthUnitLabel = label(sizeSection, "pixelLabel_width", QStringLiteral("Pixels"));
    heightUnitLabel = label(sizeSection, "pixelLabel_height", QStringLiteral("Pixels"));
    unitBox = new QComboBox(sizeSection);
    unitBox->setObjectName(QStringLiteral("unit_combo"));
    for (const char* name : kUnitNames)
        unitBox->addItem(tr(name));
    resolutionLabel = label(sizeSection, "label_16", tr("Resolution"));
    ppiBox = new QSpinBox(sizeSection);
    ppiBox->setObjectName(QStringLiteral("ppi_spinbox"));
    ppiBox->setButtonSymbols(QAbstractSpinBox::NoButtons);
    // Zero can be entered here, which is why ConvertSizeToUnit raises the resolution to at least 1
    // before it divides.
    ppiBox->setRange(0, 1000);
    ppiBox->setValue(72);
    ppiLabel = label(sizeSection, "label_17", tr("ppi"));
    size->addWidget(label(sizeSection, "label_3", tr("Preset")), 0, 0);
    size->addWidget(sizeBox, 0, 1);
    size->addWidget(label(sizeSection, "label_4", tr("Orientation")), 1, 0);
    size->addWidget(directionBox, 1, 1);
    size->addWidget(label(sizeSection, "label", tr("Width ")), 2, 0);
    size->addWidget(widthBox, 2, 1);
    size->addWidget(widthUnitLabel, 2, 2);
    size->addWidget(label(sizeSection, "label_2", tr("Height")), 3, 0);
    size->addWidget(heightBox, 3, 1);
    size->addWidget(heightUnitLabel, 3, 2);
    unitLabel = label(sizeSection, "label_15", tr("Unit"));
    size->addWidget(unitLabel, 4, 0);
    size->addWidget(unitBox, 4, 1);
    size->addWidget(resolutionLabel, 5, 0);
    size->addWidget(ppiBox, 5, 1);
    size->addWidget(ppiLabel, 5, 2);
    sections->addWidget(sizeSection, 1, 0);

    layoutSection = new QWidget(frame);
    layoutSection->setObjectName(QStringLiteral("frame_8"));
    auto* layout = new QGridLayout(layoutSection);
    viewCountBox = new QComboBox(layoutSection);
    viewCountBox->setObjectName(QStringLiteral("viewCountComboBox"));
    // The first entry is 2, so the view count is the current index plus 2 wherever this box is
    // read.
    for (int count = 2; count <= MultiviewSettingsFile::kMaxViews; ++count)
        viewCountBox->addItem(QString::number(count));
    layoutBox = new QComboBox(layoutSection);
    layoutBox->setObjectName(QStringLiteral("layoutComboBox"));
    layout->addWidget(label(layoutSection, "label_9", tr("View Count")), 0, 0);
    layout->addWidget(viewCountBox, 0, 1);
    layout->addWidget(label(layoutSection, "label_10", tr("Layout")), 1, 0);
    layout->addWidget(layoutBox, 1, 1);

    // The options stand outside layoutSection because the transparent background also applies to a
    // single snapshot; SetMode hides separateBox on its own.
    auto* options = new QWidget(frame);
    options->setObjectName(QStringLiteral("frame_9"));
    auto* optionLayout = new QVBoxLayout(options);
    transparentBox = new QCheckBox(tr("Transparent Background"), options);
    transparentBox->setObjectName(QStringLiteral("transparentCheckBox"));
    separateBox = new QCheckBox(tr("Save Separate Images"), options);
    separateBox->setObjectName(QStringLiteral("FileCheckBox"));
    allColorwayBox = new QCheckBox(tr("Save All Colorways"), options);
    allColorwayBox->setObjectName(QStringLiteral("saveAllColorwayCheckBox"));
    allColorwayBox->hide();
    optionLayout->addWidget(transparentBox);
    optionLayout->addWidget(separateBox);
    optionLayout->addWidget(allColorwayBox);
    auto* right = new QVBoxLayout();
    right->addWidget(layoutSection);
    right->addWidget(options);
    right->addStretch();
    sections->addLayout(right, 1, 1);

    auto* buttons = new QHBoxLayout();
    const auto push = [this](const char* name, const QString& text) {
        auto* button = new QPushButton(text, this);
        button->setObjectName(QLatin1String(name));
        button->setFixedSize(73, 29);
        return button;
    };
    resetButton = push("resetButton", tr("Reset"));
    okButton = push("okButton", tr("Save"));
    cancelButton = push("cancelButton", tr("Cancel"));
    okButton->setAutoDefault(true);
    const std::pair<QPushButton*, const char*> icons[] = {{resetButton, "pop_txtbtn2_icon_refresh_over.svg"},
                                                          {okButton, "pop_txtbtn1_icon_ok_none.svg"},
                                                          {cancelButton, "pop_txtbtn1_icon_cancel_none.svg"}};
    for (const auto& [button, icon] : icons) {
        button->setIcon(QIcon(QStringLiteral(":/Quilvanix/Resources/Popup/") + QLatin1String(icon)));
        SetScaledIconSize(button, kDialogButtonKind, QSize(20, 20));
    }
    buttons->addWidget(resetButton);
    buttons->addStretch();
    buttons->addWidget(okButton);
    buttons->addWidget(cancelButton);
    top->addLayout(buttons, 1, 0);
    // Each call continues from the widget the previous one ended with, so the calls must stay in
    // this order to form one chain.
    setTabOrder(okButton, cancelButton);
    setTabOrder(cancelButton, viewCountBox);
    setTabOrder(viewCountBox, layoutBox);
    setTabOrder(layoutBox, sizeBox);
    setTabOrder(sizeBox, directionBox);
    setTabOrder(directionBox, widthBox);
    setTabOrder(widthBox, heightBox);
    setTabOrder(heightBox, unitBox);
    setTabOrder(unitBox, ppiBox);
    setTabOrder(ppiBox, transparentBox);
    setTabOrder(transparentBox, separateBox);
    setTabOrder(separateBox, resetButton);

    // Every slot that changes controls itself sets changingControls, so its
    // own changes never come back in as user changes.
    const auto guarded = [this](auto slot) {
        // Wraps a member function so that it runs with the signal's arguments unless
        // changingControls is raised at the moment the signal arrives.
        return [this, slot](auto... arguments) {
            if (!changingControls)
                (this->*slot)(arguments...);
        };
    };
    connect(sizeBox, &QComboBox::currentIndexChanged, this, guarded(&DialogMultiview::OnChangePresetSize));
    connect(unitBox, &QComboBox::currentIndexChanged, this, guarded(&DialogMultiview::OnChangeUnit));
    connect(directionBox, &QComboBox::currentIndexChanged, this,
            guarded(&DialogMultiview::OnChangedWindowSizeDirection));
    // The number boxes report through editingFinished, not valueChanged: typing 1920 does not pass
    // through 1, 19 and 192, and setValue in code does not trigger the handler.
    connect(ppiBox, &QSpinBox::editingFinished, this, guarded(&DialogMultiview::OnChangePPI));
    // clicked comes from the user alone, so code that calls setChecked must set transparent
    // itself, as SetDefaults does. The handler changes no control and needs no guard.
    connect(transparentBox, &QCheckBox::clicked, this, [this] { OnSetTransparent(); });
    connect(widthBox, &QDoubleSpinBox::editingFinished, this, guarded(&DialogMultiview::OnUpdateChangedWindowValue));
    connect(heightBox, &QDoubleSpinBox::editingFinished, this, guarded(&DialogMultiview::OnUpdateChangedWindowValue));
    connect(viewCountBox, &QComboBox::currentIndexChanged, this, guarded(&DialogMultiview::OnChangePreviewCount));
    connect(layoutBox, &QComboBox::currentTextChanged, this, guarded(&DialogMultiview::OnChangePreviewLayout));
    connect(resetButton, &QPushButton::clicked, this, &DialogMultiview::OnResetDialog);
    connect(okButton, &QPushButton::clicked, this, &DialogMultiview::OnAcceptedDialog);
    // Rejecting hides the dialog without passing through closeEvent, so the 3D window has to be
    // restored explicitly here.
    connect(cancelButton, &QPushButton::clicked, this, [this] {
        reject();
        OnCloseDialog();
    });
    connect(syncButton, &QToolButton::clicked, this, &DialogMultiview::OnClickedSyncButton);
    connect(saveButton, &QToolButton::clicked, this, &DialogMultiview::OnSaveSettingsFile);
    connect(loadButton, &QToolButton::clicked, this, &DialogMultiview::OnLoadSettingsFile);
}

// Puts controls and members back to their starting values with the handlers held off, so each
// member a handler would normally update is set here by hand. The previews are not refreshed.
void DialogMultiview::SetDefaults()
{
    changingControls = true;
    sizeBox->setCurrentIndex(kCustomPreset);
    storedPreset = kCustomPreset;
    directionBox->setCurrentIndex(0);
    // The size of the 3D window becomes the custom size, in pixels, which is why customUnit is 0
    // as well.
    customSize = QSizeF(windowSize);
    widthBox->setValue(windowSize.width());
    heightBox->setValue(windowSize.height());
    storedSize = QSizeF(windowSize);
    customUnit = 0;
    unitBox->setCurrentIndex(0);
    ppiBox->setValue(72);
    transparentBox->setChecked(false);
    separateBox->setChecked(false);
    allColorwayBox->setChecked(false);
    viewCountBox->setCurrentIndex(2);
    // Set before the layout box is filled, because FillLayoutComboBox selects the entry whose code
    // equals layoutCode.
    layoutCode = 0;
    FillLayoutComboBox();
    transparent = saveSeparate = allColorways = false;
    unit = 0;
    resolution = customResolution = 72;
    currentPreset = 0;
    // unit is already 0, so nothing is scaled; the call sets the labels and decimals for pixels,
    // hides the resolution row and records storedSize.
    ConvertSizeToUnit(0);
    UpdatePixelSize();
    changingControls = false;
}

// Swaps frame and the tab widget in row 0 of the top grid. tabsShown must be set before the
// closing SetMode, which reads it to decide whether frame belongs on a tab page.
void DialogMultiview::SetTabsShown(bool shown)
{
    if (shown == tabsShown)
        return;
    tabsShown = shown;
    if (shown) {
        topLayout->removeWidget(frame);
        topLayout->addWidget(tabWidget, 0, 0);
        tabWidget->show();
        connect(tabWidget, &QTabWidget::currentChanged, this, &DialogMultiview::OnChangeTabWidget,
                Qt::UniqueConnection);
    } else {
        disconnect(tabWidget, &QTabWidget::currentChanged, this, &DialogMultiview::OnChangeTabWidget);
        topLayout->removeWidget(tabWidget);
        tabWidget->hide();
        topLayout->addWidget(frame, 0, 0);
    }
    SetMode(mode);
}

// Runs when the user changes the tab. The previews are rebuilt after SetMode, since
// RefreshPreviews does nothing while mode is still the single one.
void DialogMultiview::OnChangeTabWidget(int index)
{
    SetMode(index == 1 ? MultiviewMode : SingleMode);
    if (mode == MultiviewMode)
        RefreshPreviews(true);
}

// Shows the sections the mode needs and adapts title and size. It may be called with the current
// mode, as SetTabsShown does to place frame anew.
void DialogMultiview::SetMode(int newMode)
{
    mode = newMode;
    const bool multiview = mode == MultiviewMode;
    if (tabsShown) {
        // The sections move onto the page of the mode.
        const int page = multiview ? 1 : 0;
        if (tabWidget->currentIndex() != page) {
            // Without the blocker, selecting the page would call OnChangeTabWidget, which would
            // enter SetMode again and rebuild the previews.
            const QSignalBlocker blocker(tabWidget);
            tabWidget->setCurrentIndex(page);
        }
        tabWidget->widget(page)->layout()->addWidget(frame);
    }
    previewSection->setVisible(multiview);
    layoutSection->setVisible(multiview);
    separateBox->setVisible(multiview);
    setWindowTitle(multiview ? tr("Multiview") : tr("Snapshot"));
    if (titleBar != nullptr)
        titleBar->SetTitle(windowTitle());
    // The single snapshot has no views to make room for.
    if (multiview)
        resize(size().expandedTo(QSize(740, 472)));
    else
        adjustSize();
}

// A size with a side of zero or less is ignored and the earlier one kept. The boxes are left
// alone, and a custom size that is already valid is not overwritten.
void DialogMultiview::SetWindowSize(QSize size)
{
    if (size.width() > 0 && size.height() > 0)
        windowSize = size;
    if (customSize.width() <= 0 || customSize.height() <= 0)
        customSize = QSizeF(windowSize);
}

void DialogMultiview::SetRenderer(const std::function<QImage(const MultiviewSettings::View&, QSize, bool)>& render)
{
    previewList->SetRenderer(render);
}

void DialogMultiview::SetCameraGrabber(const std::function<std::array<float, 16>()>& grab)
{
    previewList->SetCameraGrabber(grab);
}

float DialogMultiview::PixelsPerUnit() const
{
    return Rules::PixelsPerUnit(unit, ppiBox->value());
}

// Reads the boxes with the current unit and resolution, so unit must already be the one the boxes
// are shown in.
void DialogMultiview::UpdatePixelSize()
{
    const float perUnit = PixelsPerUnit();
    pixelSize = QSizeF(widthBox->value() * perUnit, heightBox->value() * perUnit);
}

// Swaps the two values when their order contradicts the orientation: 210 x 297 with Landscape
// becomes 297 x 210, while equal sides stay as they are. It writes just the boxes; callers must
// update storedSize and pixelSize.
void DialogMultiview::ApplyOrientation()
{
    const double a = widthBox->value();
    const double b = heightBox->value();
    const bool landscape = directionBox->currentIndex() == 1;
    // Landscape puts the longer side across.
    if ((landscape && b > a) || (!landscape && a > b)) {
        widthBox->setValue(b);
        heightBox->setValue(a);
    }
}

// Expects unit to still name the old unit and does not change it; the caller assigns it
// afterwards. With newUnit equal to unit the lengths are not scaled, just shown and recorded
// again.
void DialogMultiview::ConvertSizeToUnit(int newUnit)
{
    const int r = std::max(1, ppiBox->value());
    // Through pixels: a length times the pixels of its unit, divided by the
    // pixels of the new unit.
    const float scale = Rules::PixelsPerUnit(unit, r) / Rules::PixelsPerUnit(newUnit, r);
    // Read before ShowUnit changes the decimals, since setDecimals rounds what a box holds: 11.69
    // would already be 12 in a box without decimals.
    double width = widthBox->value();
    double height = heightBox->value();
    if (newUnit != unit) {
        width = static_cast<float>(width) * scale;
        height = static_cast<float>(height) * scale;
    }
    const int safeUnit = newUnit >= 0 && newUnit < 4 ? newUnit : 0;
    ShowUnit(safeUnit);
    widthBox->setValue(width);
    heightBox->setValue(height);
    // Read back from the boxes because they round: 8.26772 is held as 8.268 with 3 decimals.
    // OnUpdateChangedWindowValue compares exactly, so the unrounded number would look like an
    // edit.
    storedSize = QSizeF(widthBox->value(), heightBox->value());
    if (sizeBox->currentIndex() == kCustomPreset)
        customUnit = safeUnit;
}

// May round the values in the boxes, so callers write the wanted values after it. An index outside
// 0 to 3 is shown as pixels, and in pixels the resolution row is hidden.
void DialogMultiview::ShowUnit(int shownUnit)
{
    const int safeUnit = shownUnit >= 0 && shownUnit < 4 ? shownUnit : 0;
    for (QLabel* label : {widthUnitLabel, heightUnitLabel})
        label->setText(QLatin1String(kUnitNames[safeUnit]));
    // The decimals go first: a box rounds a value to its decimals.
    for (QDoubleSpinBox* box : {widthBox, heightBox})
        box->setDecimals(kUnitDecimals[safeUnit]);
    const bool pixels = safeUnit == Rules::Pixels;
    resolutionLabel->setVisible(!pixels);
    ppiBox->setVisible(!pixels);
    ppiLabel->setVisible(!pixels);
}

// A preset brings its own default resolution, looked up by the entry's text; "Custom" keeps what
// ppiBox shows. Run it before UpdatePixelSize, which uses that box.
void DialogMultiview::UpdateResolution(bool fromPreset)
{
    if (fromPreset && sizeBox->currentIndex() != kCustomPreset)
        ppiBox->setValue(Rules::DefaultResolutionForPaperName(sizeBox->currentText()));
    resolution = ppiBox->value();
}

// Offers the layouts for the view count: two views get the first two, three or four also "Box",
// five or more the two box variants instead.
void DialogMultiview::FillLayoutComboBox()
{
    // Clearing and refilling changes the current text, which would run OnChangePreviewLayout and
    // overwrite layoutCode with the first entry before it is looked up.
    const QSignalBlocker blocker(layoutBox);
    layoutBox->clear();
    const int count = viewCountBox->currentIndex() + 2;
    QList<int> codes{0, 1};
    if (count == 3 || count == 4)
        codes << 2;
    else if (count > 4)
        codes << 3 << 4;
    // The code goes along as item data because it may differ from the position: "Box Horizontal"
    // has code 3 but is entry 2.
    for (const int code : codes)
        layoutBox->addItem(tr(kLayoutNames[code]), code);
    // A layout that is no longer offered falls back to the first. Going from 4 to 5 views with
    // "Box", code 2 is not found, so layoutCode becomes 0 and "Horizontal" is selected.
    const int entry = layoutBox->findData(layoutCode);
    if (entry < 0)
        layoutCode = 0;
    layoutBox->setCurrentIndex(std::max(0, entry));
}

// Does nothing in single mode or before the list exists, so handlers can call it freely. The grid
// is passed on before the items are populated, and fractions of a pixel are cut off.
void DialogMultiview::RefreshPreviews(bool rebuild)
{
    if (mode != MultiviewMode || previewList == nullptr)
        return;
    previewList->SetGrid(viewCountBox->currentIndex() + 2, layoutCode);
    const QSize image(static_cast<int>(pixelSize.width()), static_cast<int>(pixelSize.height()));
    if (rebuild)
        previewList->ClearItems();
    previewList->PopulateItems(image);
    previewList->RefreshThumbnails();
}

// Columns are returned as the width and rows as the height.
QSize DialogMultiview::GetGrid() const
{
    return QSize(previewList->GetColumns(), previewList->GetRows());
}

void DialogMultiview::OnChangePresetSize(int index)
{
    if (index < 0 || index > kCustomPreset)
        return;
    changingControls = true;
    // currentPreset still names the entry being left, so on leaving "Custom" the boxes hold its
    // size. It must be saved before they are overwritten below.
    if (currentPreset == kCustomPreset)
        customSize = QSizeF(widthBox->value(), heightBox->value());
    const Preset& preset = kPresets[index];
    if (index == kCustomPreset) {
        // Without a usable custom size the 3D window's size serves, and since that is in pixels,
        // unit 0 goes with it. Unit and decimals are set before the values so that these are
        // rounded for the right unit.
        const bool known = customSize.width() > 0 && customSize.height() > 0;
        const QSizeF size = known ? customSize : QSizeF(windowSize);
        unitBox->setCurrentIndex(known ? customUnit : 0);
        ppiBox->setValue(customResolution);
        unit = unitBox->currentIndex();
        ShowUnit(unit);
        widthBox->setValue(size.width());
        heightBox->setValue(size.height());
    } else {
        unit = preset.unit;
        unitBox->setCurrentIndex(preset.unit);
        ShowUnit(unit);
        widthBox->setValue(preset.width);
        heightBox->setValue(preset.height);
    }
    const bool unitShown = index < kFirstVideoPreset || index == kCustomPreset;
    unitBox->setVisible(unitShown);
    unitLabel->setVisible(unitShown);
    currentPreset = index;
    storedSize = QSizeF(widthBox->value(), heightBox->value());
    // A4 with Landscape is filled in as 210 x 297 and swapped to 297 x 210 here. ConvertSizeToUnit
    // then gets the unit already in use, so it scales nothing but records the swapped size in
    // storedSize.
    ApplyOrientation();
    ConvertSizeToUnit(unit);
    UpdateResolution(true);
    UpdatePixelSize();
    changingControls = false;
    RefreshPreviews(false);
}

void DialogMultiview::OnUpdateChangedWindowValue()
{
    // editingFinished also arrives when a box merely loses focus. Without this test, tabbing
    // through the boxes would turn a preset into "Custom".
    if (widthBox->value() == storedSize.width() && heightBox->value() == storedSize.height())
        return;
    changingControls = true;
    sizeBox->setCurrentIndex(kCustomPreset);
    // The last pixel size, kept so that a side that is too small can be put back.
    const QSizeF before = pixelSize;
    UpdatePixelSize();
    const QString tooSmall = Rules::CheckImageSizeMinimum(pixelSize.width(), pixelSize.height());
    if (!tooSmall.isEmpty()) {
        const float perUnit = PixelsPerUnit();
        // Just the side below the minimum is restored, divided by the pixels per unit because the
        // box holds a length in the current unit.
        if (pixelSize.width() < Rules::kMinImageSide)
            widthBox->setValue(before.width() / perUnit);
        if (pixelSize.height() < Rules::kMinImageSide)
            heightBox->setValue(before.height() / perUnit);
        UpdatePixelSize();
        // Lowered here too because this path returns early; left raised, it would make the guarded
        // handlers ignore later changes.
        changingControls = false;
        ShowMessageBox(tooSmall);
        return;
    }
    storedSize = QSizeF(widthBox->value(), heightBox->value());
    // The switch to "Custom" above was made with the handlers held off, so currentPreset may still
    // name the old preset and OnChangePresetSize would not save this size later.
    customSize = storedSize;
    changingControls = false;
    RefreshPreviews(false);
}

void DialogMultiview::OnChangeUnit(int index)
{
    changingControls = true;
    // Must come before unit is assigned, since the conversion takes unit as the one the boxes are
    // in. The pixel size follows once both unit and resolution are new.
    ConvertSizeToUnit(index);
    unit = index;
    UpdateResolution(index != 0);
    UpdatePixelSize();
    changingControls = false;
}

void DialogMultiview::OnChangedWindowSizeDirection(int)
{
    changingControls = true;
    ApplyOrientation();
    // Without this, the next loss of focus would find the swapped values different from storedSize
    // and turn the preset into "Custom".
    storedSize = QSizeF(widthBox->value(), heightBox->value());
    UpdatePixelSize();
    changingControls = false;
    RefreshPreviews(false);
}

void DialogMultiview::OnChangePPI()
{
    // editingFinished can arrive without a change. A new value is also kept for "Custom" when that
    // is selected, so returning to it brings the resolution back.
    if (ppiBox->value() == resolution)
        return;
    resolution = ppiBox->value();
    if (sizeBox->currentIndex() == kCustomPreset)
        customResolution = resolution;
    UpdatePixelSize();
}

void DialogMultiview::OnSetTransparent()
{
    transparent = transparentBox->isChecked();
}

void DialogMultiview::OnChangePreviewCount(int)
{
    // Goes first because it may reset layoutCode, which RefreshPreviews hands to the list.
    FillLayoutComboBox();
    RefreshPreviews(false);
}

void DialogMultiview::OnChangePreviewLayout(const QString& text)
{
    // The box shows translated names, so the comparison translates too. A text that matches none
    // leaves layoutCode unchanged.
    for (int code = 0; code < 5; ++code)
        if (text == tr(kLayoutNames[code]))
            layoutCode = code;
    previewList->SetGrid(viewCountBox->currentIndex() + 2, layoutCode);
    previewList->LayoutItems(QSize(static_cast<int>(pixelSize.width()), static_cast<int>(pixelSize.height())));
}

void DialogMultiview::OnClickedSyncButton()
{
    MultiviewSettingsStore::SaveCameraDistance(*store, previewList->GetCameraDistance());
    previewList->RefreshThumbnails();
}

// Escape restores the 3D window and still goes on to the base class. Return in a number box stops
// here, as the base class could otherwise press a button.
void DialogMultiview::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Escape) {
        OnCloseDialog();
    } else if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) &&
               (widthBox->hasFocus() || heightBox->hasFocus() || ppiBox->hasFocus())) {
        // Only the box's editing ends; "Save" is not pressed.
        focusNextChild();
        event->accept();
        return;
    }
    KqDialog::keyPressEvent(event);
}

void DialogMultiview::closeEvent(QCloseEvent* event)
{
    OnCloseDialog();
    KqDialog::closeEvent(event);
}

// The callback is optional and stays set after it has run, so it can run again at a later closing.
void DialogMultiview::OnCloseDialog()
{
    if (restoreWindow)
        restoreWindow();
}

} // namespace Quilvane
