/*
 * Keeps unscaled sizes, style sheets, texts, icons and margins of Qt widgets and sets them again
 * multiplied by a scale factor. The setters write a value into a map keyed by the object's
 * address, have the object watched for destruction and mostly show the value unscaled at once.
 * ApplyScale and RestoreUnscaled later walk the same maps, one with scaled and one with raw
 * values, and send those that carry a kind code through ApplyValueByKind. Since the maps hold the
 * raw values, repeated changes of factor add up no rounding error. The functions that add widgets
 * share three helpers, which hand this ratio to a widget's own resizer before that resizer scales.
 */
#include "Source/Common/ResizingWidget/KqResizingWidget.h"

#include <climits>
#include <cmath>

#include <QAbstractButton>
#include <QAction>
#include <QBoxLayout>
#include <QFrame>
#include <QGridLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLayout>
#include <QListWidget>
#include <QMenu>
#include <QStackedWidget>
#include <QTabBar>
#include <QTextEdit>
#include <QToolBar>
#include <QToolButton>
#include <QTreeWidget>

#include "Source/Common/ResizingWidget/KqResizingWidgetInterface.h"
#include "Source/Common/ResizingWidget/ScaledPixmap.h"
#include "Source/Common/SaturatingCast.h"
#include "Source/Common/StyleSheetScaling.h"
#include "Source/Ingredient/Library/Library.h"
#include "Source/Ingredient/Material/ColorAndStyleSheet.h"

namespace Quilvane {

namespace {

// A value × f in single precision, truncated toward zero.
int ScaledValue(int value, float factor)
{
    return SaturatingCast<int>(static_cast<float>(value) * factor);
}

// Position and size are truncated separately, so the far edge can fall short of the scaled far
// edge. At 1.3, x 5 and width 5 both become 6 and the rectangle ends at 12, while 10 × 1.3 is 13.
QRect ScaledRect(const QRect& rect, float factor)
{
    return QRect(ScaledValue(rect.x(), factor), ScaledValue(rect.y(), factor), ScaledValue(rect.width(), factor),
                 ScaledValue(rect.height(), factor));
}

// Cuts off the fraction where ScaleSize rounds: at 1.3 a side of 6 gives 7.8, so 7 here and 8
// there. Swapping the two shifts sizes by a pixel.
QSize ScaledSizeTruncated(const QSize& size, float factor)
{
    return QSize(ScaledValue(size.width(), factor), ScaledValue(size.height(), factor));
}

QMargins ScaledMargins(const QMargins& margins, float factor)
{
    return QMargins(ScaledValue(margins.left(), factor), ScaledValue(margins.top(), factor),
                    ScaledValue(margins.right(), factor), ScaledValue(margins.bottom(), factor));
}

// Visits every entry of a store; an entry whose object is destroyed by what
// an earlier visit set (and so dropped from the store) is not visited.
template <class Map, class Visit>
void ForEachEntry(Map& map, Visit visit)
{
    auto entry = map.begin();
    while (entry != map.end()) {
        // The key is copied because the visit may erase this entry; a reference into the map, or
        // the iterator itself, would then be invalid.
        const typename Map::key_type key = entry->first;
        visit(key, entry->second);
        // Looking up the next greater key in the map as it is now, instead of advancing the
        // iterator, keeps the walk valid whichever entries the visit removed.
        entry = map.upper_bound(key);
    }
}

// Removes every (object, any second key) entry.
template <class Map>
void EraseObject(Map& map, QObject* object)
{
    // Pairs compare by object first and number second, so the entries of one object lie side by
    // side between INT_MIN and INT_MAX, whatever keys or columns were used.
    map.erase(map.lower_bound({object, INT_MIN}), map.upper_bound({object, INT_MAX}));
}

void ApplyMenuSheet(QWidget* widget, const QString& sheet)
{
    // Goes down through the menus attached to the actions, not through child objects. The
    // comparison with widget ends the recursion where a menu lists its own action.
    for (QAction* action : widget->actions())
        if (QMenu* menu = action->menu())
            if (menu != widget)
                ApplyMenuSheet(menu, sheet);
    widget->setStyleSheet(sheet);
}

void ApplyColumnWidth(QObject* object, int column, bool useColumnWidth, int width)
{
    // Widths are kept for tree widgets only.
    auto* tree = qobject_cast<QTreeWidget*>(object);
    if (tree == nullptr)
        return;
    // Repeats the call by which the width was registered: the flag is true from
    // SetScaledColumnWidth and false from SetScaledSectionSize.
    if (useColumnWidth)
        tree->setColumnWidth(column, width);
    else
        tree->header()->resizeSection(column, width);
}

} // namespace

// The target is only pointed to, not owned. The watcher's callback captures this, so the resizer
// must stay at its address, which the deleted copy operations help to ensure.
KqResizingWidget::KqResizingWidget(QWidget* target)
    : m_pTargetWidget(target)
    , watcher([this](QObject* gone) { ForgetObject(gone); })
{
}

KqResizingWidget::~KqResizingWidget() = default;

void KqResizingWidget::ResetKindStyleSheets()
{
    m_ResizedKindSet.clear();
}

// --- Factor and flags. ---

float KqResizingWidget::GetScaleFactor() const
{
    // Read anew on each call, so a switch of mode or of the manual ratio shows in the next
    // conversion. m_fRatio keeps its value while the manual ratio is in force.
    const Library* library = Library::GetInstance();
    return library->IsAutoScreenResolution() ? m_fRatio : library->GetScreenResolutionRatio();
}

bool KqResizingWidget::IsUnitFactor() const
{
    return std::fabs(GetScaleFactor() - 1.0f) < 0.00001f;
}

int KqResizingWidget::GetScaleLevelForFactor(float factor)
{
    // There is no rounding to the nearest variant: 1.5 matches none of the three tests and ends at
    // 3, and so does 1.31. The tolerance only absorbs the inexact float form of numbers such as
    // 1.3.
    if (std::fabs(factor - 1.0f) < 0.00001f)
        return 3;
    if (std::fabs(factor - 1.3f) < 0.00001f)
        return 4;
    if (std::fabs(factor - 2.0f) < 0.00001f)
        return 5;
    return 3;
}

int KqResizingWidget::GetScaleLevel() const
{
    return GetScaleLevelForFactor(GetScaleFactor());
}

// Only stores the ratio. Widgets change when a pass or Rescale follows, and in the manual mode
// GetScaleFactor does not look at this value.
void KqResizingWidget::UpdateScaleFactorForScreen(int screen)
{
    m_fRatio = KqResizingWidgetInterface::GetScreenFactor(screen);
}

bool KqResizingWidget::NeedsRescale(int screen) const
{
    const Library* library = Library::GetInstance();
    if (!library->IsAutoScreenResolution()) {
        // The manual ratio is fixed for the run: one pass serves.
        if (m_bResizedOnce)
            return false;
        // A manual ratio of exactly 1 before any pass does not return here but goes on to the
        // comparison below. With m_fRatio 1.0 and a screen factor of 2.0 the answer is then true.
        if (library->GetScreenResolutionRatio() != 1.0f)
            return true;
    }
    // Compared exactly, without the tolerance used elsewhere. UpdateScaleFactorForScreen stores
    // what the same function returns, so the two agree after it until the screen's factor changes
    // or another ratio is set.
    return m_fRatio != KqResizingWidgetInterface::GetScreenFactor(screen);
}

bool KqResizingWidget::NeedsRescale() const
{
    return NeedsRescale(KqResizingWidgetInterface::GetScreenNumber(m_pTargetWidget));
}

// With the flag cleared, ScaleAddedWidget and ScaleAddedWidgetEx scale such a widget again instead
// of skipping it as current.
void KqResizingWidget::ClearPassFlags(QObject* object)
{
    if (object == nullptr)
        return;
    for (QObject* child : object->children())
        ClearPassFlags(child);
    // The recursion also passes through children that are not widgets. This test makes the
    // static_cast valid, and only widgets are asked for a resizer.
    if (object->isWidgetType())
        if (KqResizingWidget* resizer = KqResizingWidgetInterface::GetResizingWidget(static_cast<QWidget*>(object)))
            resizer->m_bResized = false;
}

void KqResizingWidget::ClearPassFlags(const QList<QWidget*>& widgets)
{
    for (QWidget* widget : widgets)
        ClearPassFlags(widget);
}

// --- Value conversion. ---

int KqResizingWidget::ScaleInt(int v) const
{
    return ScaledValue(v, GetScaleFactor());
}

float KqResizingWidget::ScaleFloat(float v) const
{
    return v * GetScaleFactor();
}

QSize KqResizingWidget::ScaleSize(const QSize& size) const
{
    const double factor = GetScaleFactor();
    return QSize(qRound(size.width() * factor), qRound(size.height() * factor));
}

QSize KqResizingWidget::UnscaleSize(const QSize& size) const
{
    // A factor of 0 returns the size as it came instead of dividing by it. Rounding in both
    // directions mostly restores small sizes: at 1.3, 6 becomes 8, and 8 / 1.3 = 6.15 gives 6
    // again.
    const double factor = GetScaleFactor();
    if (factor == 0.0)
        return size;
    return QSize(qRound(size.width() / factor), qRound(size.height() / factor));
}

int KqResizingWidget::UnscaleInt(int v) const
{
    return SaturatingCast<int>(static_cast<float>(v) / GetScaleFactor());
}

float KqResizingWidget::UnscaleFloat(float v) const
{
    return v / GetScaleFactor();
}

QFont KqResizingWidget::ScaleFont(const QFont& font) const
{
    QFont scaled = font;
    const float factor = GetScaleFactor();
    // A QFont reports a size of -1 in the unit it was not set in, so at most one branch applies.
    // The lower bound of 1 is needed because setPixelSize rejects 0, which 1 px at 0.5 would give.
    // Nine pixels at 1.3 become 11.
    if (font.pixelSize() > 0)
        scaled.setPixelSize(std::max(1, ScaledValue(font.pixelSize(), factor)));
    else if (font.pointSizeF() > 0.0)
        scaled.setPointSizeF(font.pointSizeF() * factor);
    return scaled;
}

QPixmap KqResizingWidget::ScalePixmap(const QPixmap& pixmap) const
{
    // A null pixmap goes back unchanged, since QPixmap::scaled prints a warning for one.
    if (pixmap.isNull())
        return pixmap;
    return pixmap.scaled(ScaledSizeTruncated(pixmap.size(), GetScaleFactor()), Qt::IgnoreAspectRatio,
                         Qt::FastTransformation);
}

// --- Adding widgets. ---

void KqResizingWidget::ScaleAddedWidget(QWidget* widget)
{
    if (KqResizingWidget* own = KqResizingWidgetInterface::GetResizingWidget(widget)) {
        // The ratio is handed over even when the pass is current, and before ResizeOneWidget,
        // which would otherwise work with the old ratio in the automatic mode.
        own->m_fRatio = m_fRatio;
        if (!own->m_bResized)
            own->ResizeOneWidget(widget);
    } else {
        ResizeChildWidget(widget);
    }
}

// A widget without a resizer of its own stays unscaled here, though the callers still add it to
// their layout. With scaleNow false the tree pass is started without looking at m_bResized.
void KqResizingWidget::ScaleAddedWidgetEx(QWidget* widget, bool scaleNow)
{
    KqResizingWidget* own = KqResizingWidgetInterface::GetResizingWidget(widget);
    if (own == nullptr)
        return;
    own->m_fRatio = m_fRatio;
    if (!scaleNow)
        ScaleWidgetTree(widget);
    else if (!own->m_bResized)
        own->ResizeOneWidget(widget);
}

// Unlike ScaleAddedWidget, this does not test m_bResized, so a widget whose pass is current is
// handed to ScaleWidgetTree again.
void KqResizingWidget::ScaleInsertedWidget(QWidget* widget)
{
    if (KqResizingWidget* own = KqResizingWidgetInterface::GetResizingWidget(widget)) {
        own->m_fRatio = m_fRatio;
        ScaleWidgetTree(widget);
    } else {
        ResizeChildWidget(widget);
    }
}

void KqResizingWidget::AddScaledWidget(QWidget* widget, QBoxLayout* layout, int stretch, Qt::Alignment alignment)
{
    if (widget == nullptr)
        return;
    ScaleAddedWidget(widget);
    if (layout != nullptr)
        layout->addWidget(widget, stretch, alignment);
}

void KqResizingWidget::AddScaledWidget(QWidget* widget, QGridLayout* layout, int row, int column, int rowSpan,
                                       int columnSpan, Qt::Alignment alignment)
{
    if (widget == nullptr)
        return;
    ScaleAddedWidget(widget);
    if (layout != nullptr)
        layout->addWidget(widget, row, column, rowSpan, columnSpan, alignment);
}

void KqResizingWidget::AddScaledWidget(QWidget* widget, QGridLayout* layout, int row, int column)
{
    if (widget == nullptr)
        return;
    ScaleAddedWidget(widget);
    if (layout != nullptr)
        layout->addWidget(widget, row, column);
}

// The static type of the layout picks the overload. A pointer to a box layout goes to the
// QBoxLayout form, while a grid layout passed without row and column ends up here.
void KqResizingWidget::AddScaledWidget(QWidget* widget, QLayout* layout)
{
    if (widget == nullptr)
        return;
    ScaleAddedWidget(widget);
    if (layout != nullptr)
        layout->addWidget(widget);
}

void KqResizingWidget::AddScaledWidget(QWidget* widget, QStackedWidget* stack)
{
    if (widget == nullptr)
        return;
    ScaleAddedWidget(widget);
    if (stack != nullptr)
        stack->addWidget(widget);
}

// scaleNow stands third, where AddScaledWidget takes the stretch. An int in that place converts
// silently to bool, so a stretch of 2 moved over from the other call would mean scaleNow true.
void KqResizingWidget::AddScaledWidgetEx(QWidget* widget, QBoxLayout* layout, bool scaleNow, int stretch,
                                         Qt::Alignment alignment)
{
    if (widget == nullptr)
        return;
    ScaleAddedWidgetEx(widget, scaleNow);
    if (layout != nullptr)
        layout->addWidget(widget, stretch, alignment);
}

void KqResizingWidget::AddScaledWidgetEx(QWidget* widget, QGridLayout* layout, int row, int column, int rowSpan,
                                         int columnSpan, bool scaleNow, Qt::Alignment alignment)
{
    if (widget == nullptr)
        return;
    ScaleAddedWidgetEx(widget, scaleNow);
    if (layout != nullptr)
        layout->addWidget(widget, row, column, rowSpan, columnSpan, alignment);
}

void KqResizingWidget::AddScaledWidgetEx(QWidget* widget, QGridLayout* layout, int row, int column, bool scaleNow)
{
    if (widget == nullptr)
        return;
    ScaleAddedWidgetEx(widget, scaleNow);
    if (layout != nullptr)
        layout->addWidget(widget, row, column);
}

void KqResizingWidget::AddScaledWidgetEx(QWidget* widget, QLayout* layout, bool scaleNow)
{
    if (widget == nullptr)
        return;
    ScaleAddedWidgetEx(widget, scaleNow);
    if (layout != nullptr)
        layout->addWidget(widget);
}

// A negative index appends the widget at the end, as QBoxLayout::insertWidget defines it. The
// stretch is 0 and the alignment is left at its default.
void KqResizingWidget::InsertScaledWidget(QWidget* widget, QBoxLayout* layout, int index)
{
    if (widget == nullptr)
        return;
    ScaleInsertedWidget(widget);
    if (layout != nullptr)
        layout->insertWidget(index, widget, 0, Qt::Alignment());
}

void KqResizingWidget::SetScaledItemWidget(QTreeWidget* tree, QTreeWidgetItem* item, int column, QWidget* widget)
{
    if (widget == nullptr)
        return;
    ScaleInsertedWidget(widget);
    // The tree takes ownership of the widget. With a null tree the widget has been scaled all the
    // same, and its owner does not change.
    if (tree != nullptr)
        tree->setItemWidget(item, column, widget);
}

// --- Stored values. ---

void KqResizingWidget::Watch(QObject* object)
{
    // Must accompany each entry put into a store. Without it the entry would outlive its object,
    // and the next Rescale would cast and call a dangling address.
    watcher.Watch(object);
}

// The pointer serves only as a key and is not dereferenced, because the object is already being
// destroyed. An entry left behind could also be taken for a new object created at the same
// address. A new store needs a line here, in CountScaledValues and in ClearScaledValues.
void KqResizingWidget::ForgetObject(QObject* object)
{
    m_QLabelMap.erase(object);
    m_QLabelSizeMap.erase(object);
    m_QLabelIconMap.erase(object);
    m_MinimumWidthMap.erase(object);
    m_MinimumHeightMap.erase(object);
    m_MaximumWidthMap.erase(object);
    m_MaximumHeightMap.erase(object);
    m_StyleSheetMap.erase(object);
    m_HTMLMap.erase(object);
    m_MarginsMap.erase(object);
    m_IconSizeMap.erase(object);
    m_GeometryMap.erase(object);
    EraseObject(m_HeaderViewMap, object);
    EraseObject(m_KeyedStyleSheetMap, object);
}

int KqResizingWidget::CountScaledValues(const QObject* object) const
{
    // The maps are keyed by non-const pointers, hence the cast; the object itself is neither read
    // nor changed.
    QObject* key = const_cast<QObject*>(object);
    auto countPairs = [key](const auto& map) {
        return static_cast<int>(std::distance(map.lower_bound({key, INT_MIN}), map.upper_bound({key, INT_MAX})));
    };
    return static_cast<int>(m_QLabelMap.count(key) + m_QLabelSizeMap.count(key) + m_QLabelIconMap.count(key) +
                            m_MinimumWidthMap.count(key) + m_MinimumHeightMap.count(key) +
                            m_MaximumWidthMap.count(key) + m_MaximumHeightMap.count(key) + m_StyleSheetMap.count(key) +
                            m_HTMLMap.count(key) + m_MarginsMap.count(key) + m_IconSizeMap.count(key) +
                            m_GeometryMap.count(key)) +
           countPairs(m_HeaderViewMap) + countPairs(m_KeyedStyleSheetMap);
}

void KqResizingWidget::SetScaledGeometry(QWidget* widget, const QRect& geometry)
{
    if (widget == nullptr)
        return;
    m_GeometryMap[widget] = geometry;
    Watch(widget);
    widget->setGeometry(geometry);
}

// One body for the four minimum and maximum extents.
void KqResizingWidget::SetScaledExtent(std::map<QObject*, int>& store, void (QWidget::*set)(int), QWidget* widget,
                                       int v, bool scaleNow)
{
    if (widget == nullptr)
        return;
    // Nothing is stored in this branch, and an entry stored earlier stays. After storing 100 and
    // then passing 200 with scaleNow at a factor of 2, the widget has 400, but the next Rescale
    // sets 200 from the stored 100.
    if (scaleNow) {
        (widget->*set)(ScaleInt(v));
        return;
    }
    store[widget] = v;
    Watch(widget);
    (widget->*set)(v);
}

void KqResizingWidget::SetScaledMinimumWidth(QWidget* widget, int v, bool scaleNow)
{
    SetScaledExtent(m_MinimumWidthMap, &QWidget::setMinimumWidth, widget, v, scaleNow);
}

void KqResizingWidget::SetScaledMinimumHeight(QWidget* widget, int v, bool scaleNow)
{
    SetScaledExtent(m_MinimumHeightMap, &QWidget::setMinimumHeight, widget, v, scaleNow);
}

void KqResizingWidget::SetScaledMaximumWidth(QWidget* widget, int v, bool scaleNow)
{
    SetScaledExtent(m_MaximumWidthMap, &QWidget::setMaximumWidth, widget, v, scaleNow);
}

void KqResizingWidget::SetScaledMaximumHeight(QWidget* widget, int v, bool scaleNow)
{
    SetScaledExtent(m_MaximumHeightMap, &QWidget::setMaximumHeight, widget, v, scaleNow);
}

void KqResizingWidget::SetScaledStyleSheet(QWidget* widget, const QString& sheet)
{
    if (widget == nullptr)
        return;
    m_StyleSheetMap[widget] = sheet;
    Watch(widget);
    widget->setStyleSheet(sheet);
}

void KqResizingWidget::RegisterStyleSheet(QWidget* widget, int key, const QString& sheet, bool apply)
{
    if (widget == nullptr)
        return;
    // Kept apart from m_StyleSheetMap, so one widget can have a plain sheet and several keyed ones
    // at the same time. Registering a key again replaces its sheet.
    m_KeyedStyleSheetMap[{widget, key}] = sheet;
    Watch(widget);
    if (apply)
        widget->setStyleSheet(sheet);
}

void KqResizingWidget::SetScaledText(QObject* object, int kind, const QString& text)
{
    if (object == nullptr)
        return;
    // One entry per object, with its kind: a second call replaces both. The kind must fit the
    // object's class, or the text is stored but ApplyValueByKind never shows it.
    m_HTMLMap[object] = {kind, text};
    Watch(object);
    ApplyValueByKind(object, kind, text);
}

void KqResizingWidget::SetScaledIconSize(QObject* object, int kind, const QSize& size)
{
    if (object == nullptr)
        return;
    m_IconSizeMap[object] = {kind, size};
    Watch(object);
    ApplyValueByKind(object, kind, size);
}

void KqResizingWidget::SetScaledToolButtonIcon(QToolButton* button, const QIcon& icon, const QSize& size,
                                               bool fixedSize)
{
    if (button == nullptr)
        return;
    button->setIcon(icon);
    button->setAutoRaise(true);
    SetScaledIconSize(button, ResizeKindToolButton, size);
    // The fixed size is set unscaled and is not stored here, so Rescale later changes the icon
    // size alone.
    if (fixedSize)
        button->setFixedSize(size);
}

void KqResizingWidget::SetScaledPixmap(QLabel* label, const QSize& size, const QString& path, bool pathOnly,
                                       bool fixedSize)
{
    if (label == nullptr)
        return;
    // Loaded at the unscaled size. With an empty path RegisterLabelPixmap stores nothing, so no
    // later pass can make the image again from here.
    label->setPixmap(LoadScaledPixmap(path, size));
    RegisterLabelPixmap(label, path, size, pathOnly);
    if (fixedSize)
        label->setFixedSize(size);
}

void KqResizingWidget::RegisterLabelPixmap(QLabel* label, const QString& path, const QSize& size, bool pathOnly)
{
    if (label == nullptr || path.isEmpty())
        return;
    // The two forms use separate stores. Registering a label again in the other form leaves its
    // earlier entry in place.
    if (pathOnly)
        m_QLabelMap[label] = path;
    else
        m_QLabelSizeMap[label] = {path, size};
    Watch(label);
}

void KqResizingWidget::RegisterLabelIcon(QLabel* label, const QIcon& icon)
{
    if (label == nullptr)
        return;
    m_QLabelIconMap[label] = icon;
    Watch(label);
}

void KqResizingWidget::SetScaledColumnWidth(QTreeWidget* tree, int kind, int column, int width)
{
    if (tree == nullptr)
        return;
    // Shares its entry with SetScaledSectionSize: for the same tree and column the later call
    // wins, including the choice of the Qt call.
    m_HeaderViewMap[{tree, column}] = {true, width};
    Watch(tree);
    // With any other kind the width is only stored and first shows when the stored widths are
    // applied.
    if (kind == ResizeKindHeaderColumn)
        tree->setColumnWidth(column, width);
}

void KqResizingWidget::SetScaledSectionSize(QTreeWidget* tree, int kind, int column, int width)
{
    if (tree == nullptr)
        return;
    m_HeaderViewMap[{tree, column}] = {false, width};
    Watch(tree);
    if (kind == ResizeKindHeaderColumn)
        tree->header()->resizeSection(column, width);
}

// What the object shows stays as it is; a removed value is merely not set again. The count has no
// meaning for the plain style sheet, and for the other two stores 0 or less removes nothing.
void KqResizingWidget::RemoveScaledValues(QObject* object, int count, int store)
{
    if (object == nullptr)
        return;
    switch (store) {
    case ScaledStyleSheetStore: m_StyleSheetMap.erase(object); break;
    case ScaledKeyedStyleSheetStore:
        for (int key = 0; key < count; ++key)
            m_KeyedStyleSheetMap.erase({object, key});
        break;
    case ScaledColumnWidthStore:
        for (int column = 0; column < count; ++column)
            m_HeaderViewMap.erase({object, column});
        break;
    default: break;
    }
}

// The objects remain watched. When one is destroyed later, ForgetObject finds no entry, and
// erasing an absent key does nothing.
void KqResizingWidget::ClearScaledValues()
{
    m_ResizedKindSet.clear();
    m_QLabelMap.clear();
    m_QLabelSizeMap.clear();
    m_QLabelIconMap.clear();
    m_MinimumWidthMap.clear();
    m_MinimumHeightMap.clear();
    m_MaximumWidthMap.clear();
    m_MaximumHeightMap.clear();
    m_StyleSheetMap.clear();
    m_HTMLMap.clear();
    m_MarginsMap.clear();
    m_IconSizeMap.clear();
    m_GeometryMap.clear();
    m_HeaderViewMap.clear();
    m_KeyedStyleSheetMap.clear();
}

// --- Re-application. ---

void KqResizingWidget::Rescale()
{
    ApplyScale(GetScaleFactor(), false);
}

void KqResizingWidget::ReapplyStyleSheets(int key)
{
    const float factor = GetScaleFactor();
    ForEachEntry(m_KeyedStyleSheetMap, [&](const std::pair<QObject*, int>& entry, const QString& sheet) {
        // The whole store is walked, as its order is by object and not by key. A widget with no
        // sheet under this key keeps the one it shows.
        if (entry.second == key && entry.first != nullptr)
            static_cast<QWidget*>(entry.first)->setStyleSheet(ScaleStyleSheet(factor, sheet));
    });
    // Also sets the plain sheets, so a widget with both a keyed and a plain one ends with the
    // plain one, since setStyleSheet replaces the previous sheet.
    ApplyScale(factor, false);
}

void KqResizingWidget::ApplyStoredColumnWidths(float factor)
{
    ForEachEntry(m_HeaderViewMap, [&](const std::pair<QObject*, int>& entry, const std::pair<bool, int>& width) {
        ApplyColumnWidth(entry.first, entry.second, width.first, ScaledValue(width.second, factor));
    });
}

void KqResizingWidget::ApplyScale(float factor, bool skipStyleSheets)
{
    // Sheets and HTML follow the resizer's own factor, not the argument. ApplyScale(1.0, false) at
    // an effective factor of 2 sets sizes as stored but sheets and texts scaled for 2.
    const float textFactor = GetScaleFactor();
    ForEachEntry(m_GeometryMap, [&](QObject* object, const QRect& geometry) {
        static_cast<QWidget*>(object)->setGeometry(ScaledRect(geometry, factor));
    });
    ForEachEntry(m_MinimumWidthMap, [&](QObject* object, int v) {
        static_cast<QWidget*>(object)->setMinimumWidth(ScaledValue(v, factor));
    });
    ForEachEntry(m_MinimumHeightMap, [&](QObject* object, int v) {
        static_cast<QWidget*>(object)->setMinimumHeight(ScaledValue(v, factor));
    });
    ForEachEntry(m_MaximumWidthMap, [&](QObject* object, int v) {
        static_cast<QWidget*>(object)->setMaximumWidth(ScaledValue(v, factor));
    });
    ForEachEntry(m_MaximumHeightMap, [&](QObject* object, int v) {
        static_cast<QWidget*>(object)->setMaximumHeight(ScaledValue(v, factor));
    });
    // Skipping leaves the sheets last set. HTML texts are scaled and set regardless of this flag.
    if (!skipStyleSheets)
        ForEachEntry(m_StyleSheetMap, [&](QObject* object, const QString& sheet) {
            static_cast<QWidget*>(object)->setStyleSheet(ScaleStyleSheet(textFactor, sheet));
        });
    ForEachEntry(m_IconSizeMap, [&](QObject* object, const std::pair<int, QSize>& size) {
        ApplyValueByKind(object, size.first, ScaledSizeTruncated(size.second, factor));
    });
    ForEachEntry(m_HTMLMap, [&](QObject* object, const std::pair<int, QString>& text) {
        ApplyValueByKind(object, text.first, ScaleHtml(textFactor, text.second));
    });
    ForEachEntry(m_MarginsMap, [&](QObject* object, const std::pair<int, QMargins>& margins) {
        // QMargins has no QVariant constructor of its own, so it is wrapped with fromValue and
        // read back with value<QMargins>().
        ApplyValueByKind(object, margins.first, QVariant::fromValue(ScaledMargins(margins.second, factor)));
    });
    ApplyStoredColumnWidths(factor);
}

void KqResizingWidget::RestoreUnscaled()
{
    // Cleared so that the pass that follows can add each kind's theme sheet again. The three label
    // stores have no part in this method, so label pixmaps stay as they are.
    ResetKindStyleSheets();
    ForEachEntry(m_GeometryMap,
                 [](QObject* object, const QRect& geometry) { static_cast<QWidget*>(object)->setGeometry(geometry); });
    ForEachEntry(m_StyleSheetMap,
                 [](QObject* object, const QString& sheet) { static_cast<QWidget*>(object)->setStyleSheet(sheet); });
    ForEachEntry(m_MinimumWidthMap, [](QObject* object, int v) { static_cast<QWidget*>(object)->setMinimumWidth(v); });
    ForEachEntry(m_MinimumHeightMap,
                 [](QObject* object, int v) { static_cast<QWidget*>(object)->setMinimumHeight(v); });
    ForEachEntry(m_MaximumWidthMap, [](QObject* object, int v) { static_cast<QWidget*>(object)->setMaximumWidth(v); });
    ForEachEntry(m_MaximumHeightMap,
                 [](QObject* object, int v) { static_cast<QWidget*>(object)->setMaximumHeight(v); });
    // Runs after the plain sheets, so a widget that has both is left with its key 0 sheet, the
    // reverse of ReapplyStyleSheets.
    ForEachEntry(m_KeyedStyleSheetMap, [](const std::pair<QObject*, int>& entry, const QString& sheet) {
        // Key 0 is every widget's first look.
        if (entry.second == 0)
            static_cast<QWidget*>(entry.first)->setStyleSheet(sheet);
    });
    ForEachEntry(m_IconSizeMap, [](QObject* object, const std::pair<int, QSize>& size) {
        ApplyValueByKind(object, size.first, size.second);
    });
    ForEachEntry(m_HTMLMap, [](QObject* object, const std::pair<int, QString>& text) {
        ApplyValueByKind(object, text.first, text.second);
    });
    ForEachEntry(m_MarginsMap, [](QObject* object, const std::pair<int, QMargins>& margins) {
        ApplyValueByKind(object, margins.first, QVariant::fromValue(margins.second));
    });
    // Multiplying by 1.0 returns the stored widths exactly up to 16,777,216, the limit to which a
    // float holds every integer.
    ApplyStoredColumnWidths(1.0f);
}

int KqResizingWidget::GetMenuHeight(const QList<QAction*>& actions)
{
    // toInt gives 0 when the theme value is not a plain number, which would leave 4 for each
    // entry.
    const int itemHeight = ColorAndStyleSheet::GetInstance()->menuItemHeight.toInt();
    int items = 0;
    int separators = 0;
    // Hidden actions count as well. With an item height of 24, five entries and two separators
    // give 5 × 28 + 2 × 6 = 152, still unscaled; the callers multiply it, which makes 197 at 1.3.
    for (const QAction* action : actions)
        (action->isSeparator() ? separators : items) += 1;
    return items * (itemHeight + 4) + separators * 6;
}

void KqResizingWidget::ApplyScaledMenuStyle(QMenu* menu)
{
    if (menu == nullptr)
        return;
    const float factor = GetScaleFactor();
    ApplyMenuSheet(menu, ScaleStyleSheet(factor, ColorAndStyleSheet::GetMenuBarStyleSheet(factor)));
    // Only this menu gets a height limit; its submenus receive just the sheet. The limit comes
    // from the actions present now, so call this again after adding entries.
    menu->setMaximumHeight(ScaledValue(GetMenuHeight(menu->actions()), factor));
}

void KqResizingWidget::ApplyScaledMenuBarStyle(QWidget* widget)
{
    if (widget == nullptr)
        return;
    const float factor = GetScaleFactor();
    ApplyMenuSheet(widget, ScaleStyleSheet(factor, ColorAndStyleSheet::GetMenuBarStyleSheet(factor)));
    // Heights go by direct child objects, while the sheet above went by actions. A submenu whose
    // parent is another widget gets the sheet but no height limit here.
    for (QObject* child : widget->children())
        if (auto* menu = qobject_cast<QMenu*>(child))
            menu->setMaximumHeight(ScaledValue(GetMenuHeight(menu->actions()), factor));
}

void KqResizingWidget::ApplyValueByKind(QObject* object, int kind, const QVariant& value)
{
    if (object == nullptr)
        return;
    // The value must have the type that the kind expects, as QVariant converts silently: a QSize
    // under the label kind turns into an empty string and clears the text.
    switch (kind) {
    case ResizeKindTabBar:
        if (auto* tabBar = qobject_cast<QTabBar*>(object))
            tabBar->setIconSize(value.toSize());
        break;
    case ResizeKindPushButton:
    case ResizeKindToolButton:
        // Both button kinds lead to the common base class, so either code works for push buttons
        // and tool buttons.
        if (auto* button = qobject_cast<QAbstractButton*>(object))
            button->setIconSize(value.toSize());
        break;
    case ResizeKindLabel:
        if (auto* label = qobject_cast<QLabel*>(object))
            label->setText(value.toString());
        break;
    case ResizeKindToolBar:
        if (auto* toolBar = qobject_cast<QToolBar*>(object))
            toolBar->setIconSize(value.toSize());
        break;
    case ResizeKindFrame:
        if (auto* frame = qobject_cast<QFrame*>(object))
            frame->setContentsMargins(value.value<QMargins>());
        break;
    case ResizeKindTextEdit:
        if (auto* textEdit = qobject_cast<QTextEdit*>(object))
            textEdit->setHtml(value.toString());
        break;
    case ResizeKindLayout:
        if (auto* layout = qobject_cast<QLayout*>(object))
            layout->setContentsMargins(value.value<QMargins>());
        break;
    case ResizeKindFinderView:
        // Looks for the interface through the object's runtime type, so an object that does not
        // carry it gives null and is skipped.
        if (auto* view = dynamic_cast<KqResizingWidgetInterface*>(object))
            view->SetScaledItemSize(value.toSize());
        break;
    case ResizeKindListWidget:
        if (auto* list = qobject_cast<QListWidget*>(object))
            list->setIconSize(value.toSize());
        break;
    default: break;
    }
}

} // namespace Quilvane
