#pragma once

#include <map>
#include <set>
#include <utility>

#include <QFont>
#include <QIcon>
#include <QList>
#include <QMargins>
#include <QPixmap>
#include <QRect>
#include <QSize>
#include <QString>
#include <QVariant>
#include <Qt>

#include "Source/Common/ResizingWidget/DestroyedObjectWatcher.h"

class QAction;
class QBoxLayout;
class QGridLayout;
class QLabel;
class QLayout;
class QMenu;
class QObject;
class QPushButton;
class QStackedWidget;
class QToolButton;
class QTreeWidget;
class QTreeWidgetItem;
class QWidget;

namespace Quilvane {

// Kind codes of the resizer's stores and of the theme style sheets that the
// scaling pass adds once per widget kind.
enum ResizeKind : int {
    ResizeKindMainWindow = 0,
    ResizeKindGroupBox = 1,
    ResizeKindTabWidget = 2,
    ResizeKindTabBar = 3,
    ResizeKindDialog = 4,
    ResizeKindMenu = 5,
    ResizeKindPushButton = 6,
    ResizeKindToolButton = 7,
    ResizeKindLabel = 8,
    ResizeKindLineEdit = 9,
    ResizeKindComboBox = 10,
    ResizeKindRadioButton = 11,
    ResizeKindSpinBox = 12,
    ResizeKindDoubleSpinBox = 13,
    ResizeKindSizeGrip = 14,
    ResizeKindScrollBar = 15,
    ResizeKindSlider = 16,
    ResizeKindCheckBox = 17,
    ResizeKindTreeView = 18,
    ResizeKindListView = 19,
    ResizeKindToolBar = 20,
    ResizeKindFrame = 21,
    ResizeKindTextEdit = 22,
    ResizeKindLayout = 23,
    ResizeKindHeaderColumn = 24,
    ResizeKindFinderView = 27,
    ResizeKindListWidget = 28,
    ResizeKindNone = 29,
};

// Store codes of RemoveScaledValues; other codes remove nothing.
enum ScaledValueStore : int {
    ScaledStyleSheetStore = 0,
    ScaledKeyedStyleSheetStore = 1,
    ScaledColumnWidthStore = 5,
};

// The resizer of one widget that carries KqResizingWidgetInterface, made by
// the interface while interface scaling is on. It keeps the widget's scale
// factor and the unscaled values that widget code registered, so that every
// change of factor recomputes from them and never from what is shown.
//
// The effective factor f is m_fRatio in the automatic mode of the Library
// (each window follows its screen), else the Library's manual ratio. To
// store and apply a value means: the unscaled value goes into its store,
// replacing an earlier one of the same key, and is set unscaled; Rescale,
// ReapplyStyleSheets or a scaling pass set the scaled value from the store.
// Entries of an object are dropped when it is destroyed. Null objects are
// ignored everywhere. GUI thread only.
class KqResizingWidget {
public:
    explicit KqResizingWidget(QWidget* target);
    virtual ~KqResizingWidget();
    KqResizingWidget(const KqResizingWidget&) = delete;
    KqResizingWidget& operator=(const KqResizingWidget&) = delete;

    // Forgets which widget kinds' theme sheets the current pass has added.
    virtual void ResetKindStyleSheets();

    // --- Factor and flags. ---
    QWidget* GetTargetWidget() const { return m_pTargetWidget; }
    // The effective factor f.
    float GetScaleFactor() const;
    // This resizer's own factor, used in the automatic mode.
    float GetRatio() const { return m_fRatio; }
    void SetScaleFactor(float ratio) { m_fRatio = ratio; }
    // The variant of the images that exist in three sizes: 3 at the factor
    // 1.0, 4 at 1.3, 5 at 2.0 (each within 0.00001), 3 for any other factor.
    int GetScaleLevel() const;
    static int GetScaleLevelForFactor(float factor);
    void CopyScaleFactor(const KqResizingWidget& other) { m_fRatio = other.m_fRatio; }
    // m_fRatio becomes the factor of that screen (an invalid number: the
    // primary screen).
    void UpdateScaleFactorForScreen(int screen);
    // In the manual mode only the first pass is needed (when the manual
    // ratio is not 1); in the automatic mode whenever m_fRatio differs from
    // the screen's factor.
    bool NeedsRescale(int screen) const;
    // The same for the screen of the target widget.
    bool NeedsRescale() const;
    void SetAdjustSizeOnRescale(bool adjust) { m_bAdjustSize = adjust; }
    void SetScaleMinMaxSize(bool scale) { m_bResizeMinMax = scale; }
    bool IsAdjustSizeOnScale() const { return m_bAdjustSize; }
    bool IsScaleMinMaxSize() const { return m_bResizeMinMax; }
    // The pass of this widget tree has run and is current.
    bool IsResized() const { return m_bResized; }
    // At least one pass has run.
    bool IsResizedOnce() const { return m_bResizedOnce; }
    // Clears m_bResized in the resizers of the object and of all its
    // descendants, children first; the list form does so for each widget.
    static void ClearPassFlags(QObject* object);
    static void ClearPassFlags(const QList<QWidget*>& widgets);

    // --- Value conversion by f. ---
    // v × f in single precision, truncated toward zero.
    int ScaleInt(int v) const;
    float ScaleFloat(float v) const;
    // Width and height × f in double precision, rounded.
    QSize ScaleSize(const QSize& size) const;
    QSize UnscaleSize(const QSize& size) const;
    int UnscaleInt(int v) const;
    float UnscaleFloat(float v) const;
    // The pixel size × f, truncated (a font sized in points: its point size × f).
    QFont ScaleFont(const QFont& font) const;
    // Both sides × f, truncated, ignoring the aspect ratio, fast filtering.
    QPixmap ScalePixmap(const QPixmap& pixmap) const;

    // --- Adding widgets: the widget is scaled, then added. A null widget is
    // neither; a null container only skips the adding. ---
    // A widget with a resizer of its own takes this factor and, unless its
    // pass is current, scales itself; any other widget is scaled with its
    // subtree by this resizer.
    void AddScaledWidget(QWidget* widget, QBoxLayout* layout, int stretch = 0,
                         Qt::Alignment alignment = Qt::Alignment());
    void AddScaledWidget(QWidget* widget, QGridLayout* layout, int row, int column, int rowSpan, int columnSpan,
                         Qt::Alignment alignment = Qt::Alignment());
    void AddScaledWidget(QWidget* widget, QGridLayout* layout, int row, int column);
    void AddScaledWidget(QWidget* widget, QLayout* layout);
    void AddScaledWidget(QWidget* widget, QStackedWidget* stack);
    // Only a widget with a resizer of its own is scaled: with scaleNow the
    // widget alone (unless its pass is current), else its whole tree.
    void AddScaledWidgetEx(QWidget* widget, QBoxLayout* layout, bool scaleNow, int stretch = 0,
                           Qt::Alignment alignment = Qt::Alignment());
    void AddScaledWidgetEx(QWidget* widget, QGridLayout* layout, int row, int column, int rowSpan, int columnSpan,
                           bool scaleNow, Qt::Alignment alignment = Qt::Alignment());
    void AddScaledWidgetEx(QWidget* widget, QGridLayout* layout, int row, int column, bool scaleNow);
    void AddScaledWidgetEx(QWidget* widget, QLayout* layout, bool scaleNow);
    // A widget with a resizer of its own takes this factor and runs its
    // whole pass; any other is scaled with its subtree by this resizer.
    void InsertScaledWidget(QWidget* widget, QBoxLayout* layout, int index);
    void SetScaledItemWidget(QTreeWidget* tree, QTreeWidgetItem* item, int column, QWidget* widget);

    // --- Stored values. ---
    void SetScaledGeometry(QWidget* widget, const QRect& geometry);
    // scaleNow false: store and apply v; true: apply v × f and store nothing.
    void SetScaledMinimumWidth(QWidget* widget, int v, bool scaleNow = false);
    void SetScaledMinimumHeight(QWidget* widget, int v, bool scaleNow = false);
    void SetScaledMaximumWidth(QWidget* widget, int v, bool scaleNow = false);
    void SetScaledMaximumHeight(QWidget* widget, int v, bool scaleNow = false);
    void SetScaledStyleSheet(QWidget* widget, const QString& sheet);
    // A sheet under a small key chosen by the widget code, one per look;
    // with apply it is set unscaled now. ReapplyStyleSheets switches to a key.
    void RegisterStyleSheet(QWidget* widget, int key, const QString& sheet, bool apply);
    // A label text (kind 8) or a text edit's HTML (kind 22).
    void SetScaledText(QObject* object, int kind, const QString& text);
    void SetScaledIconSize(QObject* object, int kind, const QSize& size);
    // Sets the icon and auto-raise, stores the icon size (kind 7) and with
    // fixedSize fixes the button to the size.
    void SetScaledToolButtonIcon(QToolButton* button, const QIcon& icon, const QSize& size, bool fixedSize);
    // The image at the size (LoadScaledPixmap), registered for the pass
    // (RegisterLabelPixmap), with fixedSize the label fixed to the size.
    void SetScaledPixmap(QLabel* label, const QSize& size, const QString& path, bool pathOnly, bool fixedSize);
    // pathOnly: the pass re-makes the image at the label's base size × f;
    // else at the given size × f. Nothing for a null label or an empty path.
    void RegisterLabelPixmap(QLabel* label, const QString& path, const QSize& size, bool pathOnly);
    // The pass takes the label's pixmap from the icon at its base size × f.
    void RegisterLabelIcon(QLabel* label, const QIcon& icon);
    // Kind 24 applies the width now with QTreeView::setColumnWidth.
    void SetScaledColumnWidth(QTreeWidget* tree, int kind, int column, int width);
    // Kind 24 applies it now with the header's resizeSection.
    void SetScaledSectionSize(QTreeWidget* tree, int kind, int column, int width);
    // Store 0: the object's sheet; 1: its keyed sheets 0 … count − 1; 5: its
    // column widths 0 … count − 1 (ScaledValueStore).
    void RemoveScaledValues(QObject* object, int count, int store);
    // Empties all fifteen stores; flags and factor stay.
    void ClearScaledValues();
    // Entries of the object in all stores (a diagnostic).
    int CountScaledValues(const QObject* object) const;

    // --- Re-application. ---
    // ApplyScale with f, style sheets included.
    void Rescale();
    // Sets every sheet registered under the key, scaled by f, then Rescale.
    void ReapplyStyleSheets(int key);
    // Sets the stored values × factor (geometries, minimum and maximum sizes,
    // unless skipStyleSheets the sheets, icon sizes, texts, margins, column
    // widths). The label stores and the keyed sheets are left alone.
    void ApplyScale(float factor, bool skipStyleSheets);
    // Sets every stored value unscaled (keyed sheets: those of key 0) and
    // forgets the kinds of the pass; the first step of every scaling pass.
    void RestoreUnscaled();
    // The scaled menu style sheet on the menu and its submenus (each submenu
    // first), then the menu's maximum height from its entries.
    void ApplyScaledMenuStyle(QMenu* menu);
    // The same sheet on the widget and its submenus; then the maximum height
    // of each direct child menu.
    void ApplyScaledMenuBarStyle(QWidget* widget);
    // (entries that are not separators) × (menu item height + 4) + separators × 6.
    static int GetMenuHeight(const QList<QAction*>& actions);
    // Sets a stored value on an object by kind; nothing when the object is
    // not of the kind's class (ResizeKind: 3 tab bar, 6 and 7 buttons, 20
    // tool bar and 28 list widget take a QSize icon size; 8 label and 22
    // text edit a text; 21 frame and 23 layout QMargins; 27 the item size of
    // an asset browser view).
    static void ApplyValueByKind(QObject* object, int kind, const QVariant& value);

    // --- The scaling pass of a widget tree (KqResizingWidgetTreePass.cpp). ---
    // Brings the widget's tree to its resizer's factor. False, and nothing
    // changed but base sizes and margins, for the first pass at the factor
    // 1; false for a widget without resizer; true when a pass ran.
    static bool ScaleWidgetTree(QWidget* widget);
    // The recursive child pass, children before their parents. force also
    // scales at the factor 1 (a repeated pass).
    void ResizeChildren(QObject* object, QString& log, QString& sheet, bool force);
    // Scales an added widget and its subtree.
    void ResizeChildWidget(QWidget* widget);
    // Scales one added widget, with the arrows of combo and spin boxes.
    void ResizeOneWidget(QWidget* widget);
    // The per-widget step; false for a null widget.
    bool ResizeWidget(QWidget* widget, QString& log, QString& sheet);
    // Adds the theme sheet of the widget's kind, scaled, once per pass.
    void AppendKindStyleSheet(QWidget* widget, QString& sheet);
    // The labels and buttons below the object.
    void ResizeIconWidgets(QObject* object, QString& log);
    bool ResizeLabel(QLabel* label, QString& log);
    bool ResizePushButton(QPushButton* button, QString& log);
    bool ResizeToolButton(QToolButton* button, QString& log);
    // Width or height from the base size; with minMax also a minimum above
    // 0 and a maximum of at most 5000.
    void ScaleWidth(QWidget* widget, bool minMax);
    void ScaleHeight(QWidget* widget, bool minMax);
    // Both, with minimum and maximum, then marks the widget's own resizer.
    void ScaleSizeAndMark(QWidget* widget);
    // The widget's size at the factor 1, kept as its Qt base size.
    static void RecordBaseSize(QWidget* widget);
    // The base size is not 0 × 0; true for null.
    static bool HasBaseSize(const QWidget* widget);
    // Stores the contents margins of a frame (kind 21) or a layout (23).
    void RecordMargins(QObject* object);
    // Appends "selector{width:…px; height:…px;}" with the size × f.
    void AppendScaledSizeStyle(QWidget* widget, const QString& selector, const QSize& size);

private:
    // The factor is 1 within 0.00001.
    bool IsUnitFactor() const;
    // Scaled before it is added.
    void ScaleAddedWidget(QWidget* widget);
    void ScaleAddedWidgetEx(QWidget* widget, bool scaleNow);
    void ScaleInsertedWidget(QWidget* widget);
    void ApplyStoredColumnWidths(float factor);
    void SetScaledExtent(std::map<QObject*, int>& store, void (QWidget::*set)(int), QWidget* widget, int v,
                         bool scaleNow);
    void Watch(QObject* object);
    void ForgetObject(QObject* object);

    QWidget* m_pTargetWidget = nullptr;
    bool m_bAdjustSize = true;
    bool m_bResized = false;
    bool m_bResizedOnce = false;
    float m_fRatio = 1.0f;
    bool m_bResizeMinMax = true;
    QString m_qsOwnStyleSheet;
    std::set<int> m_ResizedKindSet;

    // Keyed by the object's address; widget and label stores hold only
    // objects of that class.
    std::map<QObject*, QString> m_QLabelMap;
    std::map<QObject*, std::pair<QString, QSize>> m_QLabelSizeMap;
    std::map<QObject*, QIcon> m_QLabelIconMap;
    std::map<QObject*, int> m_MinimumWidthMap;
    std::map<QObject*, int> m_MinimumHeightMap;
    std::map<QObject*, int> m_MaximumWidthMap;
    std::map<QObject*, int> m_MaximumHeightMap;
    std::map<QObject*, QString> m_StyleSheetMap;
    std::map<QObject*, std::pair<int, QString>> m_HTMLMap;
    std::map<QObject*, std::pair<int, QMargins>> m_MarginsMap;
    std::map<QObject*, std::pair<int, QSize>> m_IconSizeMap;
    std::map<QObject*, QRect> m_GeometryMap;
    // (tree widget, column) → (use QTreeView::setColumnWidth, width).
    std::map<std::pair<QObject*, int>, std::pair<bool, int>> m_HeaderViewMap;
    std::map<std::pair<QObject*, int>, QString> m_KeyedStyleSheetMap;

    // Last, so that it goes first: no call reaches half-destroyed stores.
    DestroyedObjectWatcher watcher;

    friend class KqResizingWidgetInterface;
};

} // namespace Quilvane
