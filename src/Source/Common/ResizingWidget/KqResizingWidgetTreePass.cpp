// The scaling pass of KqResizingWidget: the walk over a window's widget tree
// that brings every widget to the factor of the window's resizer. Each widget
// keeps its size at the factor 1 as its Qt base size, recorded the first time
// the pass meets it; widths and heights are always computed from it. What
// widget code registered in the stores is put back unscaled at the start of
// the pass and set scaled at its end; everything else (a sheet set directly,
// a font, an icon size not in the stores) is rewritten from what it is now.

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QDoubleSpinBox>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QListView>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QSizeGrip>
#include <QSizePolicy>
#include <QSlider>
#include <QSpinBox>
#include <QTabBar>
#include <QTabWidget>
#include <QTextEdit>
#include <QToolButton>
#include <QToolTip>
#include <QTreeView>

#include "Source/Common/ResizingWidget/KqResizingWidget.h"
#include "Source/Common/ResizingWidget/KqResizingWidgetInterface.h"
#include "Source/Common/ResizingWidget/ScaledPixmap.h"
#include "Source/Common/SaturatingCast.h"
#include "Source/Common/StyleSheetScaling.h"
#include "Source/Ingredient/Material/ColorAndStyleSheet.h"

namespace Quilvane {

namespace {

int ScaledValue(int value, float factor)
{
    return SaturatingCast<int>(static_cast<float>(value) * factor);
}

// Qt's unlimited extent is far above this; a smaller one is a real limit.
constexpr int kLargestScaledExtent = 5000;

KqResizingWidgetInterface* CarrierOf(QObject* object)
{
    return dynamic_cast<KqResizingWidgetInterface*>(object);
}

KqResizingWidget* ResizerOf(QObject* object)
{
    KqResizingWidgetInterface* carrier = CarrierOf(object);
    return carrier != nullptr ? carrier->GetResizingWidget() : nullptr;
}

// The children as they are now; a child destroyed by what the pass does to
// an earlier one reads as null.
std::vector<QPointer<QObject>> ChildrenOf(const QObject* object)
{
    std::vector<QPointer<QObject>> children;
    children.reserve(object->children().size());
    for (QObject* child : object->children())
        children.emplace_back(child);
    return children;
}

// The kind of the first class of the theme's rows that the widget is; an
// item view or label is a frame too, and takes its own row first.
int KindOfWidget(QWidget* widget)
{
    if (qobject_cast<QMainWindow*>(widget))
        return ResizeKindMainWindow;
    if (qobject_cast<QGroupBox*>(widget))
        return ResizeKindGroupBox;
    if (qobject_cast<QTabWidget*>(widget))
        return ResizeKindTabWidget;
    if (qobject_cast<QTabBar*>(widget))
        return ResizeKindTabBar;
    if (qobject_cast<QDialog*>(widget))
        return ResizeKindDialog;
    if (qobject_cast<QMenu*>(widget) || qobject_cast<QMenuBar*>(widget))
        return ResizeKindMenu;
    if (qobject_cast<QPushButton*>(widget))
        return ResizeKindPushButton;
    if (qobject_cast<QToolButton*>(widget))
        return ResizeKindToolButton;
    if (qobject_cast<QLabel*>(widget))
        return ResizeKindLabel;
    if (qobject_cast<QLineEdit*>(widget))
        return ResizeKindLineEdit;
    if (qobject_cast<QComboBox*>(widget))
        return ResizeKindComboBox;
    if (qobject_cast<QRadioButton*>(widget))
        return ResizeKindRadioButton;
    if (qobject_cast<QSpinBox*>(widget))
        return ResizeKindSpinBox;
    if (qobject_cast<QDoubleSpinBox*>(widget))
        return ResizeKindDoubleSpinBox;
    if (qobject_cast<QSizeGrip*>(widget))
        return ResizeKindSizeGrip;
    if (qobject_cast<QScrollBar*>(widget) || qobject_cast<QScrollArea*>(widget))
        return ResizeKindScrollBar;
    if (qobject_cast<QSlider*>(widget))
        return ResizeKindSlider;
    if (qobject_cast<QCheckBox*>(widget))
        return ResizeKindCheckBox;
    if (qobject_cast<QTreeView*>(widget))
        return ResizeKindTreeView;
    if (qobject_cast<QListView*>(widget))
        return ResizeKindListView;
    if (qobject_cast<QFrame*>(widget))
        return ResizeKindFrame;
    return ResizeKindNone;
}

// The theme's sheets of a kind, joined in their order, unscaled.
QString KindStyleSheet(int kind)
{
    using Theme = ColorAndStyleSheet;
    switch (kind) {
    case ResizeKindMainWindow: return Theme::GetMainWindowStyleSheet();
    case ResizeKindGroupBox: return Theme::GetGroupFrameStyleSheet();
    case ResizeKindTabWidget:
    case ResizeKindTabBar: return Theme::GetTabBarStyleSheet();
    case ResizeKindDialog: return Theme::GetDialogStyleSheet();
    case ResizeKindMenu: return Theme::GetMenuBarStyleSheet(1.0f);
    case ResizeKindPushButton:
        return Theme::GetPushButtonStyleSheet() + Theme::GetFileButtonStyleSheet() + Theme::GetListButtonStyleSheet() +
               Theme::GetFinderButtonStyleSheet() + Theme::GetToolTipStyleSheet();
    case ResizeKindToolButton: return Theme::GetToolButtonStyleSheet() + Theme::GetToolTipStyleSheet();
    case ResizeKindLabel: return Theme::GetLabelStyleSheet();
    case ResizeKindLineEdit: return Theme::GetLineEditStyleSheet();
    case ResizeKindComboBox: return Theme::GetComboBoxStyleSheet();
    case ResizeKindRadioButton: return Theme::GetRadioButtonStyleSheet();
    case ResizeKindSpinBox:
    case ResizeKindDoubleSpinBox: return Theme::GetSpinBoxStyleSheet();
    case ResizeKindSizeGrip: return Theme::GetSizeGripStyleSheet();
    case ResizeKindScrollBar: return Theme::GetScrollBarStyleSheet();
    case ResizeKindSlider: return Theme::GetSliderStyleSheet();
    case ResizeKindCheckBox: return Theme::GetCheckBoxStyleSheet();
    case ResizeKindTreeView: return Theme::GetTreeViewStyleSheet();
    case ResizeKindListView: return Theme::GetListViewStyleSheet();
    case ResizeKindFrame: return Theme::GetTitleBarStyleSheet() + Theme::GetScrollBarStyleSheet();
    default: return QString();
    }
}

} // namespace

bool KqResizingWidget::ScaleWidgetTree(QWidget* widget)
{
    KqResizingWidget* resizer = ResizerOf(widget);
    if (resizer == nullptr)
        return false;
    const bool first = !resizer->m_bResizedOnce;
    QString log;
    QString sheet;
    bool scaled = false;
    if (first)
        resizer->m_qsOwnStyleSheet = widget->styleSheet();
    if (first && resizer->IsUnitFactor()) {
        // Nothing to scale yet: only the sizes at the factor 1 are taken.
        resizer->ResizeChildren(widget, log, sheet, false);
        if (!HasBaseSize(widget)) {
            resizer->RecordMargins(widget);
            RecordBaseSize(widget);
        }
    } else {
        resizer->ResizeChildren(widget, log, sheet, !first);
        resizer->ResizeIconWidgets(widget, log);
        const QSizePolicy keptPolicy = widget->sizePolicy();
        widget->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
        if (!HasBaseSize(widget)) {
            resizer->RecordMargins(widget);
            RecordBaseSize(widget);
        }
        const bool keepsSize = CarrierOf(widget)->IsSizedByScreen();
        if (resizer->m_bAdjustSize && !keepsSize)
            widget->adjustSize();
        if (!keepsSize) {
            resizer->ScaleHeight(widget, resizer->m_bResizeMinMax);
            resizer->ScaleWidth(widget, resizer->m_bResizeMinMax);
        }
        CarrierOf(widget)->OnResized();
        if (resizer->m_bAdjustSize && !keepsSize)
            widget->adjustSize();
        widget->setSizePolicy(keptPolicy);
        // The theme sheets of the kinds below, then the window's own sheet of
        // the first pass, both scaled.
        widget->setStyleSheet(QString());
        widget->setStyleSheet(sheet + ScaleStyleSheet(resizer->GetScaleFactor(), resizer->m_qsOwnStyleSheet));
        scaled = true;
    }
    resizer->m_bResizedOnce = true;
    resizer->m_bResized = true;
    return scaled;
}

void KqResizingWidget::ResizeChildren(QObject* object, QString& log, QString& sheet, bool force)
{
    if (object == nullptr)
        return;
    KqResizingWidget* own = object->isWidgetType() ? ResizerOf(object) : nullptr;
    if (own != nullptr) {
        own->RestoreUnscaled();
        own->m_fRatio = m_fRatio;
    }
    for (const QPointer<QObject>& child : ChildrenOf(object)) {
        if (child.isNull())
            continue;
        QWidget* widget = child->isWidgetType() ? static_cast<QWidget*>(child.data()) : nullptr;
        ResizeChildren(widget, log, sheet, force);
        if (child.isNull())
            continue;
        if (!HasBaseSize(widget)) {
            RecordMargins(widget);
            RecordBaseSize(widget);
        }
        if (!force && IsUnitFactor())
            continue;
        if (const KqResizingWidget* childResizer = ResizerOf(widget);
            childResizer != nullptr && childResizer->m_bResized)
            continue;
        if (widget == nullptr) {
            log += child->objectName() + QStringLiteral(" is Not target for resizing\n");
            continue;
        }
        if (!ResizeWidget(widget, log, sheet))
            log += widget->objectName() + QStringLiteral(" 's Resizing is Failed\n");
        if (qobject_cast<QFrame*>(widget))
            widget->adjustSize();
    }
    if (own != nullptr)
        own->ApplyScale(own->GetScaleFactor(), true);
}

void KqResizingWidget::ResizeChildWidget(QWidget* widget)
{
    if (widget == nullptr)
        return;
    KqResizingWidget* own = ResizerOf(widget);
    if (own != nullptr) {
        own->RestoreUnscaled();
        own->m_fRatio = m_fRatio;
    }
    for (const QPointer<QObject>& child : ChildrenOf(widget))
        if (!child.isNull() && child->isWidgetType())
            ResizeChildWidget(static_cast<QWidget*>(child.data()));
    ResizeOneWidget(widget);
    if (own != nullptr)
        own->ApplyScale(own->GetScaleFactor(), false);
}

void KqResizingWidget::ResizeOneWidget(QWidget* widget)
{
    if (widget == nullptr)
        return;
    if (!HasBaseSize(widget)) {
        RecordMargins(widget);
        RecordBaseSize(widget);
    }
    QString log;
    QString sheet;
    ResizeWidget(widget, log, sheet);
    // The arrows follow the height the widget has now.
    if (qobject_cast<QComboBox*>(widget))
        AppendScaledSizeStyle(widget, QStringLiteral("QComboBox::down-arrow"), QSize(15, widget->height()));
    else if (qobject_cast<QDoubleSpinBox*>(widget))
        AppendScaledSizeStyle(widget, QStringLiteral("QDoubleSpinBox::up-arrow, QDoubleSpinBox::down-arrow"),
                              QSize(15, widget->height() / 2));
    else if (qobject_cast<QSpinBox*>(widget))
        AppendScaledSizeStyle(widget, QStringLiteral("QSpinBox::up-arrow, QSpinBox::down-arrow"),
                              QSize(15, widget->height() / 2));
}

bool KqResizingWidget::ResizeWidget(QWidget* widget, QString& log, QString& sheet)
{
    if (widget == nullptr) {
        log += QStringLiteral(" is Null ResizeWidget\n");
        return false;
    }
    const float factor = GetScaleFactor();
    KqResizingWidgetInterface* carrier = CarrierOf(widget);
    if (auto* textEdit = qobject_cast<QTextEdit*>(widget)) {
        const QString plain = textEdit->toPlainText();
        textEdit->clear();
        textEdit->setText(plain);
        const QString html = textEdit->toHtml();
        if (!html.isEmpty())
            textEdit->setHtml(ScaleHtml(factor, html));
    } else if (auto* tabWidget = qobject_cast<QTabWidget*>(widget)) {
        tabWidget->setFont(ScaleFont(QApplication::font()));
    } else if (carrier != nullptr) {
        carrier->ScaleLabelFont(factor);
    }
    if (!widget->toolTip().isEmpty()) {
        // One tool-tip font serves the whole application.
        QFont toolTipFont = QApplication::font();
        toolTipFont.setPixelSize(std::max(1, ScaledValue(ColorAndStyleSheet::GetInstance()->baseFontSize, factor)));
        QToolTip::setFont(toolTipFont);
    }
    ScaleSizeAndMark(widget);
    if (carrier != nullptr)
        carrier->OnResized();
    const QString ownSheet = widget->styleSheet();
    if (!ownSheet.isEmpty())
        widget->setStyleSheet(ScaleStyleSheet(factor, ownSheet));
    QString kindSheet;
    AppendKindStyleSheet(widget, kindSheet);
    sheet += kindSheet;
    return true;
}

void KqResizingWidget::AppendKindStyleSheet(QWidget* widget, QString& sheet)
{
    if (widget == nullptr)
        return;
    const int kind = KindOfWidget(widget);
    if (kind == ResizeKindNone || !m_ResizedKindSet.insert(kind).second)
        return;
    sheet += ScaleStyleSheet(GetScaleFactor(), KindStyleSheet(kind));
}

void KqResizingWidget::ResizeIconWidgets(QObject* object, QString& log)
{
    if (object == nullptr)
        return;
    for (const QPointer<QObject>& child : ChildrenOf(object)) {
        if (child.isNull())
            continue;
        if (!child->children().isEmpty()) {
            // A widget with a resizer of its own scales its icons with it.
            if (KqResizingWidgetInterface* carrier = CarrierOf(child)) {
                if (KqResizingWidget* own = carrier->GetResizingWidget())
                    own->ResizeIconWidgets(child, log);
            } else {
                ResizeIconWidgets(child, log);
            }
        }
        if (child.isNull())
            continue;
        if (auto* label = qobject_cast<QLabel*>(child)) {
            if (!ResizeLabel(label, log))
                log += label->objectName() + QStringLiteral(" 's Label-Resizing is Failed\n");
        } else if (auto* pushButton = qobject_cast<QPushButton*>(child)) {
            if (!ResizePushButton(pushButton, log))
                log += pushButton->objectName() + QStringLiteral(" 's PushButton-Resizing is Failed\n");
        } else if (auto* toolButton = qobject_cast<QToolButton*>(child)) {
            if (!ResizeToolButton(toolButton, log))
                log += toolButton->objectName() + QStringLiteral(" 's ToolButton-Resizing is Failed\n");
        }
    }
}

bool KqResizingWidget::ResizeLabel(QLabel* label, QString& log)
{
    if (label == nullptr) {
        log += QStringLiteral(" is Null in ResizeLabel\n");
        return false;
    }
    const float factor = GetScaleFactor();
    const QSize scaledBase(ScaledValue(label->baseSize().width(), factor),
                           ScaledValue(label->baseSize().height(), factor));
    bool pixmapSet = false;
    if (const auto path = m_QLabelMap.find(label); path != m_QLabelMap.end()) {
        label->setPixmap(LoadScaledPixmap(path->second, scaledBase));
        pixmapSet = true;
    }
    if (const auto sized = m_QLabelSizeMap.find(label); sized != m_QLabelSizeMap.end() && !label->pixmap().isNull()) {
        const QSize& size = sized->second.second;
        label->setPixmap(LoadScaledPixmap(
            sized->second.first, QSize(ScaledValue(size.width(), factor), ScaledValue(size.height(), factor))));
        pixmapSet = true;
    }
    if (const auto icon = m_QLabelIconMap.find(label); icon != m_QLabelIconMap.end()) {
        label->setPixmap(icon->second.pixmap(scaledBase, QIcon::Normal, QIcon::Off));
        return true;
    }
    if (pixmapSet)
        return true;
    log += label->objectName() + QStringLiteral(" 's not found in m_QLabelMap\n");
    if (m_pTargetWidget != nullptr)
        log += m_pTargetWidget->objectName() + QStringLiteral(" 's not found in m_QLabelMap (Top Parent)\n");
    return false;
}

bool KqResizingWidget::ResizePushButton(QPushButton* button, QString& log)
{
    if (m_IconSizeMap.count(button) != 0)
        return true;
    if (button == nullptr)
        return false;
    button->setIconSize(button->iconSize() * GetScaleFactor());
    return true;
}

bool KqResizingWidget::ResizeToolButton(QToolButton* button, QString& log)
{
    // Its icon size then comes from the store.
    if (m_IconSizeMap.count(button) != 0)
        return true;
    if (button == nullptr) {
        log += QStringLiteral(" is Null in ResizeToolButton\n");
        return false;
    }
    button->setIconSize(button->iconSize() * GetScaleFactor());
    return true;
}

void KqResizingWidget::ScaleWidth(QWidget* widget, bool minMax)
{
    if (widget == nullptr)
        return;
    const int width = ScaledValue(widget->baseSize().width(), GetScaleFactor());
    if (minMax) {
        if (widget->minimumWidth() > 0)
            widget->setMinimumWidth(width);
        if (widget->maximumWidth() <= kLargestScaledExtent)
            widget->setMaximumWidth(width);
    }
    widget->resize(width, widget->height());
}

void KqResizingWidget::ScaleHeight(QWidget* widget, bool minMax)
{
    if (widget == nullptr)
        return;
    const int height = ScaledValue(widget->baseSize().height(), GetScaleFactor());
    if (minMax) {
        if (widget->minimumHeight() > 0)
            widget->setMinimumHeight(height);
        if (widget->maximumHeight() <= kLargestScaledExtent)
            widget->setMaximumHeight(height);
    }
    widget->resize(widget->width(), height);
}

void KqResizingWidget::ScaleSizeAndMark(QWidget* widget)
{
    if (widget == nullptr)
        return;
    ScaleWidth(widget, true);
    ScaleHeight(widget, true);
    if (KqResizingWidget* own = ResizerOf(widget); own != nullptr && !own->m_bResized) {
        own->m_bResizedOnce = true;
        own->m_bResized = true;
    }
}

void KqResizingWidget::RecordBaseSize(QWidget* widget)
{
    if (widget == nullptr)
        return;
    if (const KqResizingWidgetInterface* carrier = CarrierOf(widget))
        if (const std::optional<QSize> base = carrier->GetScalingBaseSize()) {
            widget->setBaseSize(*base);
            return;
        }
    widget->setBaseSize(widget->size());
}

bool KqResizingWidget::HasBaseSize(const QWidget* widget)
{
    return widget == nullptr || widget->baseSize() != QSize(0, 0);
}

void KqResizingWidget::RecordMargins(QObject* object)
{
    int kind = ResizeKindNone;
    QMargins margins;
    if (auto* frame = qobject_cast<QFrame*>(object)) {
        kind = ResizeKindFrame;
        margins = frame->contentsMargins();
    } else if (auto* layout = qobject_cast<QLayout*>(object)) {
        kind = ResizeKindLayout;
        margins = layout->contentsMargins();
    } else {
        return;
    }
    m_MarginsMap[object] = {kind, margins};
    Watch(object);
    ApplyValueByKind(object, kind, QVariant::fromValue(margins));
}

void KqResizingWidget::AppendScaledSizeStyle(QWidget* widget, const QString& selector, const QSize& size)
{
    if (widget == nullptr)
        return;
    const float factor = GetScaleFactor();
    const float width = static_cast<float>(size.width()) * factor;
    const float height = static_cast<float>(size.height()) * factor;
    widget->setStyleSheet(widget->styleSheet() + selector +
                          QStringLiteral("{width:%1px; height:%2px;}")
                              .arg(QString::number(width, 'g', 6), QString::number(height, 'g', 6)));
}

} // namespace Quilvane
