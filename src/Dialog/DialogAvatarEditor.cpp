// The avatar editor window: construction, the tab switch with its display
// flags, the close paths, keys, the wheel filter and the list hand-overs.
#include "Dialog/DialogAvatarEditor.h"

#include <QAbstractSlider>
#include <QAbstractSpinBox>
#include <QCloseEvent>
#include <QIcon>
#include <QKeyEvent>
#include <QWheelEvent>

#include "KqWidget/TitleBar.h"
#include "Quilvanix.h"
#include "Source/Avatar/Avatar.h"
#include "Source/Avatar/Measure.h"
#include "Source/Common/LengthUnit.h"
#include "Source/Ingredient/Avatar/AvatarRoot.h"
#include "Source/Ingredient/Library/Library.h"
#include "Source/Ingredient/Material/ColorAndStyleSheet.h"
#include "Source/Ingredient/SceneGraph/Arrangement.h"
#include "Source/Ingredient/SceneGraph/Pan.h"

namespace Quilvane {

namespace {

// Tool numbers 2..7 are the avatar measure tools of the 3D view.
bool IsMeasureToolActive(const Library* library)
{
    const int tool = library != nullptr ? library->GetCurrent3DTool() : 0;
    return tool >= 2 && tool <= 7;
}

const char* const kListButtonSheet =
    "QPushButton {background: transparent; border-image: none; border: none;}QToolTip {background: #FFFFDC;}";

} // namespace

DialogAvatarEditor::DialogAvatarEditor(const DialogContext& context, QWidget* parent, bool avatarSizeEnabled)
    : KqDialog(context, parent)
    , PropertyEditorUtil(PropertyPageContext{context.library, nullptr, context.mainFrame, context.undoStack})
    , mainWindow(parent)
    , avatarSizeEnabled(avatarSizeEnabled)
{
    setupUi(this);
    setWindowFlags(Qt::Tool | Qt::FramelessWindowHint);
    BuildFrame(windowTitle(), 0, true, false);
    setModal(false);

    if (!avatarSizeEnabled)
        avatarEditor->removeTab(avatarEditor->indexOf(avatarSize));
    avatarEditor->setCurrentIndex(0);
    connect(avatarEditor, SIGNAL(currentChanged(int)), this, SLOT(OnCurrentIndexChanged(int)));
    if (avatarSizeEnabled) {
        connect(avatarSizeOpenButton, SIGNAL(clicked()), this, SLOT(OnAvatarSizeLoad()));
        connect(avatarSizeSaveButton, SIGNAL(clicked()), this, SLOT(OnAvatarSizeSave()));
    }
    resetButton->hide();

    auto* frame = dynamic_cast<MainFrameBase*>(parent);
    const QString listSheet =
        QStringLiteral("background: %1; border: none;").arg(ColorAndStyleSheet::GetInstance()->bgPopup3DepthColor);
    for (SelectTreeCtrl* list : {static_cast<SelectTreeCtrl*>(bvTreeWidget), static_cast<SelectTreeCtrl*>(pTreeWidget),
                                 static_cast<SelectTreeCtrl*>(measureTreeWidget)}) {
        list->SetMainWindow(frame);
        list->setStyleSheet(listSheet);
    }
    BuildArrangementRows();
    BuildMeasureRows();

    avatarSizeLoaderButton->setFixedSize(23, 23);
    const struct {
        QPushButton* button;
        const char* icon;
    } listButtons[] = {
        {pointAddButton, ":Quilvanix/Resources/Property/btn_icon_add_none.svg"},
        {bvAddButton, ":Quilvanix/Resources/Property/btn_icon_add_none.svg"},
        {pointDeleteButton, ":Quilvanix/Resources/Property/btn_icon_del_none.svg"},
        {bvDeleteButton, ":Quilvanix/Resources/Property/btn_icon_del_none.svg"},
        {measureDeleteButton, ":Quilvanix/Resources/Property/btn_icon_del_none.svg"},
        {pointOpenButton, ":Quilvanix/Resources/Property/btn_icon_open_none.svg"},
        {bvOpenButton, ":Quilvanix/Resources/Property/btn_icon_open_none.svg"},
        {measureOpenButton, ":Quilvanix/Resources/Property/btn_icon_open_none.svg"},
        {pointSaveButton, ":Quilvanix/Resources/Property/btn_icon_save_none.svg"},
        {bvSaveButton, ":Quilvanix/Resources/Property/btn_icon_save_none.svg"},
        {measureSaveButton, ":Quilvanix/Resources/Property/btn_icon_save_none.svg"},
        {bvFitButton, ":Quilvanix/Resources/Property/btn_icon_fit_none.svg"},
        {measureFitButton, ":Quilvanix/Resources/Property/btn_icon_fit_none.svg"},
    };
    for (const auto& entry : listButtons) {
        entry.button->setIcon(QIcon(QString::fromLatin1(entry.icon)));
        SetScaledIconSize(entry.button, 6, QSize(19, 19));
        entry.button->setFixedSize(23, 23);
        entry.button->setStyleSheet(QString::fromLatin1(kListButtonSheet));
    }

    connect(avatarSizeLoaderButton, SIGNAL(clicked()), this, SLOT(OnShowAvatarSizingLoader()));
    connect(pointAddButton, SIGNAL(clicked()), pTreeWidget, SLOT(OnAdd()));
    connect(pointDeleteButton, SIGNAL(clicked()), pTreeWidget, SLOT(OnDelete()));
    connect(pointSaveButton, SIGNAL(clicked()), pTreeWidget, SLOT(OnSave()));
    connect(pointOpenButton, SIGNAL(clicked()), pTreeWidget, SLOT(OnLoad()));
    connect(bvAddButton, SIGNAL(clicked()), bvTreeWidget, SLOT(OnAddPan()));
    connect(bvDeleteButton, SIGNAL(clicked()), bvTreeWidget, SLOT(OnDeletePan()));
    connect(bvSaveButton, SIGNAL(clicked()), bvTreeWidget, SLOT(OnSavePan()));
    connect(bvOpenButton, SIGNAL(clicked()), bvTreeWidget, SLOT(OnLoadPan()));
    connect(bvFitButton, SIGNAL(clicked()), bvTreeWidget, SLOT(OnFitPan()));
    connect(measureSaveButton, SIGNAL(clicked()), measureTreeWidget, SLOT(OnSaveMeasure()));
    connect(measureOpenButton, SIGNAL(clicked()), measureTreeWidget, SLOT(OnLoadMeasure()));
    connect(measureDeleteButton, SIGNAL(clicked()), measureTreeWidget, SLOT(OnDeleteMeasure()));
    connect(measureFitButton, SIGNAL(clicked()), measureTreeWidget, SLOT(OnFittingMeasure()));
    connect(closeButton, SIGNAL(clicked()), this, SLOT(OnClickCloseButton()), Qt::UniqueConnection);
    connect(resetButton, SIGNAL(clicked()), this, SLOT(OnClickResetButton()), Qt::UniqueConnection);

    avatarSizeLoaderButton->hide();
    for (QSlider* slider : findChildren<QSlider*>())
        slider->installEventFilter(this);
    for (KqCustomDoubleSpinBox* spin : findChildren<KqCustomDoubleSpinBox*>())
        spin->SetStyle(1);
    ConnectBodyShapeSignals();

    for (QLabel* mark : {label_4, label_6, label_7, label_8, label_10, label_12, label_14, label_15})
        SetScaledPixmap(mark, QSize(3, 12), QStringLiteral(":/Quilvanix/Resources/Popup/pop_icon_titlename.svg"));
    const struct {
        QPushButton* button;
        const char* icon;
    } textButtons[] = {
        {resetButton, ":/Quilvanix/Resources/Popup/pop_txtbtn2_icon_refresh_over.svg"},
        {closeButton, ":/Quilvanix/Resources/Popup/pop_txtbtn1_icon_cancel_none.svg"},
        {avatarSizeSaveButton, ":/Quilvanix/Resources/Popup/pop_txtbtn1_icon_save_none.svg"},
        {avatarSizeOpenButton, ":/Quilvanix/Resources/Popup/pop_txtbtn1_icon_open_none.svg"},
    };
    for (const auto& entry : textButtons) {
        QIcon icon;
        icon.addFile(QString::fromLatin1(entry.icon), QSize(1000, 1000), QIcon::Normal, QIcon::Off);
        entry.button->setIcon(icon);
        SetScaledIconSize(entry.button, 6, QSize(20, 20));
    }
    QIcon loaderIcon;
    loaderIcon.addFile(QStringLiteral(":/Quilvanix/Resources/Property/btn_avatar_sizeload_none.svg"), QSize(1000, 1000),
                       QIcon::Normal, QIcon::Off);
    avatarSizeLoaderButton->setIcon(loaderIcon);
    avatarSizeLoaderButton->setAutoRaise(true);

    SetBodyTypeButtonImages();
    ApplyStyleSheets();
    ApplyLineStyles();
}

DialogAvatarEditor::~DialogAvatarEditor() = default;

void DialogAvatarEditor::ApplyStyleSheets()
{
    const ColorAndStyleSheet* colors = ColorAndStyleSheet::GetInstance();
    const QString sheetA =
        QStringLiteral(
            "QFrame#bodySpaceScrollArea {background: %1; border: none;}QFrame#heightScrollArea {background: "
            "%1; border: none;}QFrame#widthScrollArea {background: %1; border: none;}QFrame#lengthScrollArea "
            "{background: %1; border: none;}QFrame#scrollArea_100 {background: %2; border: none;}")
            .arg(colors->bgPopup3DepthColor, colors->bgBase1DepthColor);
    for (QScrollArea* area : {bodySpaceScrollArea, heightScrollArea, widthScrollArea, lengthScrollArea})
        area->setStyleSheet(sheetA);
    const QString contents = QStringLiteral("{background: %1; border-top: 1px solid %2; border-left: 1px solid %2; "
                                            "border-bottom: 1px solid %3; border-right: 0px;}");
    const QString sheetB = (QStringLiteral("QWidget#scrollAreaWidgetContents_5 ") + contents +
                            QStringLiteral("QWidget#scrollAreaWidgetContents ") + contents +
                            QStringLiteral("QWidget#scrollAreaWidgetContents_4 ") + contents +
                            QStringLiteral("QWidget#scrollAreaWidgetContents_2 ") + contents +
                            QStringLiteral("QWidget#scrollAreaWidgetContents_100 {background: %4; border: none;}"))
                               .arg(colors->bgPopup3DepthColor, colors->borderTopPopupColor,
                                    colors->borderBottomPopupColor, colors->bgBase1DepthColor);
    for (QWidget* content :
         {scrollAreaWidgetContents_5, scrollAreaWidgetContents, scrollAreaWidgetContents_4, scrollAreaWidgetContents_2})
        SetScaledStyleSheet(content, sheetB);
    const QString sheetC =
        QStringLiteral(
            "QDialog {background: %1; border: 1px solid %2;}QPushButton {border-image: "
            "url(:Quilvanix/Resources/Popup/pop_txtbtn1_bg_none.png) 5;}QPushButton:hover {border-image: "
            "url(:Quilvanix/Resources/Popup/pop_txtbtn1_bg_over.png) 5;}QPushButton:pressed {border-image: "
            "url(:Quilvanix/Resources/Popup/pop_txtbtn1_bg_press.png) 5;}QCheckBox#DialogOpenCheckBox {background: "
            "%3; border: none;}QListView {background: %3; border-top: 1px solid %4; border-left: 1px solid %4; "
            "border-bottom: 1px solid %5; border-right: 0px;}QListView::item:selected, "
            "QListView::item:selected:hover {background-image: "
            "url(:Quilvanix/Resources/Popup/pop_btn_img_avtstyle_select.png); background-repeat: none; "
            "background-position: top;}QListView::item:hover {background-image: "
            "url(:Quilvanix/Resources/Popup/pop_btn_img_avtstyle_over.png); background-repeat: none; "
            "background-position: top;}QListView#avatarListWidget::item:selected, "
            "QListView#avatarListWidget::item:selected:hover {background-position: "
            "bottom;}QListView#avatarListWidget::item:hover {background-position: bottom;}")
            .arg(colors->bgBase2DepthColor, colors->borderBaseNormalColor, colors->bgPopup3DepthColor,
                 colors->borderTopPopupColor, colors->borderBottomPopupColor);
    SetScaledStyleSheet(this, sheetC);
}

void DialogAvatarEditor::ApplyLineStyles()
{
    const QString sheet = QStringLiteral("border: none; background-image: url(%1); background-repeat: repeat-x;")
                              .arg(ColorAndStyleSheet::GetInstance()->lineImagePath);
    for (QFrame* frame : findChildren<QFrame*>()) {
        if (!frame->objectName().startsWith(QLatin1String("line")))
            continue;
        if (frame->objectName().compare(QLatin1String("line_32"), Qt::CaseInsensitive) == 0)
            frame->setStyleSheet(QStringLiteral("border: none; background-image: "
                                                "url(:Quilvanix/Resources/Popup/pop_ui_line.svg); background-repeat: "
                                                "repeat-y;"));
        else
            frame->setStyleSheet(sheet);
        frame->setFrameShadow(QFrame::Plain);
    }
}

// The full rows are the typed property editors of the points, volumes and
// measures; the lists and their buttons work without them.
void DialogAvatarEditor::BuildArrangementRows() {}
void DialogAvatarEditor::BuildMeasureRows() {}

// The full hand-over shows the property rows of the selected kind; the lists
// follow the selection through SyncListSelection.
void DialogAvatarEditor::SetSelection(const std::vector<Element*>& elements)
{
    PropertyEditorUtil::SetSelection(elements);
}

void DialogAvatarEditor::OnCurrentIndexChanged(int /*index*/)
{
    Avatar* avatar = GetAvatar();
    const QString current =
        avatarEditor->currentWidget() != nullptr ? avatarEditor->currentWidget()->objectName() : QString();
    const bool measureTab =
        isVisible() && (current == QLatin1String("Measure") || current == QLatin1String("avatarSize"));
    if (measureTab) {
        if (previousTab != QLatin1String("Measure") && previousTab != QLatin1String("avatarSize") && avatar != nullptr)
            savedShowMeasure = avatar->IsShowMeasure();
        UpdateAvatarSizeTab();
        if (avatar != nullptr)
            avatar->SetShowMeasure(true);
    } else if (avatar != nullptr) {
        avatar->SetShowMeasure(IsMeasureToolActive(KqDialog::GetContext().library) || savedShowMeasure);
    }

    const bool arrangementTab = current == QLatin1String("Arrangement") && isVisible();
    if (avatar != nullptr) {
        if (arrangementTab) {
            savedShowArrangementPoint = avatar->IsShowArrangementPoint();
            savedShowArrangementVolume = avatar->IsShowArrangementVolume();
            auto* frame = qobject_cast<Quilvanix*>(mainWindow);
            const bool simulating =
                frame != nullptr && frame->action_SimStop != nullptr && frame->action_SimStop->isChecked();
            if (!simulating)
                avatar->SetShowArrangementPoint(true);
            avatar->SetShowArrangementVolume(true);
        } else {
            avatar->SetShowArrangementPoint(savedShowArrangementPoint);
            avatar->SetShowArrangementVolume(savedShowArrangementVolume);
        }
    }
    resetButton->setVisible(arrangementTab);
    previousTab = current;
    RefreshRender3D();
}

void DialogAvatarEditor::closeEvent(QCloseEvent* event)
{
    auto* frame = qobject_cast<Quilvanix*>(mainWindow);
    if (frame != nullptr && frame->action_AvatarStyle != nullptr)
        Quilvanix::SetActionChecked(frame->action_AvatarStyle, false);
    if (Avatar* avatar = GetAvatar()) {
        avatar->SetShowMeasure(savedShowMeasure || IsMeasureToolActive(KqDialog::GetContext().library));
        avatar->SetShowArrangementPoint(savedShowArrangementPoint);
        avatar->SetShowArrangementVolume(savedShowArrangementVolume);
    }
    event->accept();
}

void DialogAvatarEditor::keyPressEvent(QKeyEvent* event)
{
    switch (event->key()) {
    case Qt::Key_Escape: close(); break;
    case Qt::Key_Return:
    case Qt::Key_Enter: event->ignore(); break;
    case Qt::Key_Backspace:
    case Qt::Key_Delete: DeleteSelection(); break;
    default: break;
    }
}

void DialogAvatarEditor::DeleteSelection()
{
    Library* library = KqDialog::GetContext().library;
    if (library == nullptr)
        return;
    for (Pan* pan : library->GetPans()) {
        if (pan != nullptr && pan->IsSelected()) {
            bvTreeWidget->OnDeletePan();
            return;
        }
    }
    for (Quilvane::Arrangement* point : library->GetArrangements()) {
        if (point != nullptr && point->IsSelected()) {
            pTreeWidget->OnDelete();
            return;
        }
    }
    Avatar* avatar = GetAvatar();
    if (avatar == nullptr)
        return;
    std::vector<Quilvane::Measure*> measures;
    avatar->CollectMeasures(measures);
    for (Quilvane::Measure* measure : measures) {
        if (measure != nullptr && measure->IsSelected()) {
            measureTreeWidget->OnDeleteMeasure();
            return;
        }
    }
}

bool DialogAvatarEditor::eventFilter(QObject* watched, QEvent* event)
{
    if (auto* spin = qobject_cast<QAbstractSpinBox*>(watched)) {
        if (event->type() == QEvent::Wheel) {
            if (spin->focusPolicy() == Qt::WheelFocus) {
                event->accept();
                return false;
            }
            event->ignore();
            return true;
        }
        if (event->type() == QEvent::FocusIn)
            spin->setFocusPolicy(Qt::WheelFocus);
        else if (event->type() == QEvent::FocusOut)
            spin->setFocusPolicy(Qt::StrongFocus);
    }
    if (qobject_cast<QAbstractSlider*>(watched) != nullptr && event->type() == QEvent::Wheel) {
        event->ignore();
        return true;
    }
    return QObject::eventFilter(watched, event);
}

void DialogAvatarEditor::OnClickCloseButton()
{
    close();
}

void DialogAvatarEditor::OnClose()
{
    setVisible(false);
}

void DialogAvatarEditor::DeleteSelectedArrangementPoint()
{
    if (pTreeWidget != nullptr)
        pTreeWidget->OnDelete();
}

void DialogAvatarEditor::DeleteSelectedBoundingVolume()
{
    if (bvTreeWidget != nullptr)
        bvTreeWidget->OnDeletePan();
}

void DialogAvatarEditor::DeleteSelectedMeasure()
{
    if (measureTreeWidget != nullptr)
        measureTreeWidget->OnDeleteMeasure();
}

void DialogAvatarEditor::SyncListSelection(Element* element)
{
    for (SelectTreeCtrl* list : {static_cast<SelectTreeCtrl*>(pTreeWidget), static_cast<SelectTreeCtrl*>(bvTreeWidget),
                                 static_cast<SelectTreeCtrl*>(measureTreeWidget)})
        if (list != nullptr)
            list->SyncSelectionFromModel(element);
}

void DialogAvatarEditor::SetCurrentTabSilently(int index)
{
    disconnect(avatarEditor, SIGNAL(currentChanged(int)), this, SLOT(OnCurrentIndexChanged(int)));
    avatarEditor->setCurrentIndex(index);
    connect(avatarEditor, SIGNAL(currentChanged(int)), this, SLOT(OnCurrentIndexChanged(int)));
}

float DialogAvatarEditor::ToDisplayUnit(float millimetres) const
{
    return ConvertLengthUnit(millimetres, 4, displayUnit);
}

float DialogAvatarEditor::FromDisplayUnit(float value) const
{
    return ConvertLengthUnit(value, displayUnit, 4);
}

// Avatar and size files open and save through the main window's File menu;
// the editor's own file buttons change nothing.
void DialogAvatarEditor::OnSaveAVT() {}
void DialogAvatarEditor::OnLoadAVT() {}
void DialogAvatarEditor::OnAvatarSizeSave() {}
void DialogAvatarEditor::OnAvatarSizeLoad() {}
void DialogAvatarEditor::OnClickResetButton() {}
void DialogAvatarEditor::OnShowAvatarSizingLoader() {}

void DialogAvatarEditor::OnChangeAvatarRoot(int index)
{
    Avatar* avatar = GetAvatar();
    if (avatar == nullptr || avatar->GetAvatarContainer() == nullptr || index < 0)
        return;
    auto& children = avatar->GetAvatarContainer()->GetChildren();
    if (index >= static_cast<int>(children.size()))
        return;
    if (auto* root = dynamic_cast<AvatarRoot*>(children[index]))
        avatar->SetCurrentAvatarRoot(root);
    UpdateAvatarSizeTab();
}

} // namespace Quilvane
