/*
 * Routes each sizing, text, icon and style sheet call of a widget either to its resizer, which
 * scales it, or straight to Qt with the value unchanged. The choice is made once, in the
 * constructor, and the per-object methods then branch on m_pResizingWidget. Without a resizer only
 * keyed style sheets leave state behind: RegisterStyleSheet fills a map that ReapplyStyleSheets
 * reads and that a watcher clears of destroyed widgets. The static methods lead from a widget to
 * its screen number, from there to the screen and its factor, and RescaleWidget uses that number
 * to run the scaling pass over a window. Two process-wide lists hold the view windows' label fonts
 * and have to be filled before scaling them has an effect.
 */
#include "Source/Common/ResizingWidget/KqResizingWidgetInterface.h"

#include <climits>
#include <cmath>

#include <QAbstractButton>
#include <QBoxLayout>
#include <QDebug>
#include <QGridLayout>
#include <QGuiApplication>
#include <QHeaderView>
#include <QLabel>
#include <QLayout>
#include <QScreen>
#include <QStackedWidget>
#include <QTextEdit>
#include <QToolBar>
#include <QToolButton>
#include <QTreeWidget>
#include <QWidget>

#include "GuiLog.h"
#include "Source/Common/ResizingWidget/DestroyedObjectWatcher.h"
#include "Source/Common/ResizingWidget/ScaledPixmap.h"
#include "Source/Common/StyleSheetScaling.h"
#include "Source/Ingredient/Library/Library.h"

namespace Quilvane {

namespace {

// The label texts of the two view windows, as the views registered them.
std::vector<KqResizingWidgetInterface::ViewLabelFont>& PatternWindowLabelFonts()
{
    // Built at the first call, so a view may register its labels at any point of the start-up
    // without depending on the order of static initialisation.
    static std::vector<KqResizingWidgetInterface::ViewLabelFont> fonts;
    return fonts;
}

// Kept apart from the pattern window's list, so that each window can be scaled by its own factor.
std::vector<KqResizingWidgetInterface::ViewLabelFont>& GarmentWindowLabelFonts()
{
    static std::vector<KqResizingWidgetInterface::ViewLabelFont> fonts;
    return fonts;
}

void ScaleLabelFonts(const std::vector<KqResizingWidgetInterface::ViewLabelFont>& fonts, float factor)
{
    // An entry with either callable empty is skipped, because calling an empty std::function
    // throws.
    for (const KqResizingWidgetInterface::ViewLabelFont& font : fonts)
        if (font.baseFaceSize && font.setFaceSize)
            font.setFaceSize(static_cast<int>(std::floor(font.baseFaceSize() * factor + 0.5f)));
}

} // namespace

// The setting is read here only. An object built while scaling is off stays without a resizer for
// its whole life, even if the setting is switched on later. The Qt base has to be constructed
// before this one, since the widget pointer is handed on at once.
KqResizingWidgetInterface::KqResizingWidgetInterface(QWidget* widget)
{
    if (Library::GetInstance()->IsResizingUIEnabled())
        m_pResizingWidget = std::make_unique<KqResizingWidget>(widget);
}

// Defined here because deleting through the unique_ptr members needs their complete types. Members
// go in reverse order of declaration, so the style sheet watcher is destroyed before the map its
// callback erases from.
KqResizingWidgetInterface::~KqResizingWidgetInterface() = default;

// --- Factor. ---

float KqResizingWidgetInterface::GetScaleFactor() const
{
    return m_pResizingWidget ? m_pResizingWidget->GetScaleFactor() : 1.0f;
}

int KqResizingWidgetInterface::GetScaleLevel() const
{
    // 3 is also the level of the factor 1.0, so it agrees with what GetScaleFactor returns without
    // a resizer.
    return m_pResizingWidget ? m_pResizingWidget->GetScaleLevel() : 3;
}

int KqResizingWidgetInterface::GetScaleLevel(const KqResizingWidgetInterface* a, const KqResizingWidgetInterface* b)
{
    // b takes precedence: when both have a resizer, a's level is not looked at. Null pointers and
    // interfaces without a resizer fall through to the next choice.
    if (b != nullptr && b->m_pResizingWidget)
        return b->m_pResizingWidget->GetScaleLevel();
    if (a != nullptr && a->m_pResizingWidget)
        return a->m_pResizingWidget->GetScaleLevel();
    return 3;
}

void KqResizingWidgetInterface::CopyScaleFactor(const KqResizingWidgetInterface* other)
{
    // If either side has no resizer nothing is copied and this object keeps the factor it had.
    if (m_pResizingWidget && other != nullptr && other->m_pResizingWidget)
        m_pResizingWidget->CopyScaleFactor(*other->m_pResizingWidget);
}

void KqResizingWidgetInterface::UpdateScaleFactorForScreen(int screen)
{
    if (m_pResizingWidget)
        m_pResizingWidget->UpdateScaleFactorForScreen(screen);
}

void KqResizingWidgetInterface::SetAdjustSizeOnRescale(bool adjust)
{
    // Without a resizer the flag is dropped, not remembered; there is no pass that could use it.
    if (m_pResizingWidget)
        m_pResizingWidget->SetAdjustSizeOnRescale(adjust);
}

void KqResizingWidgetInterface::SetScaleMinMaxSize(bool scale)
{
    if (m_pResizingWidget)
        m_pResizingWidget->SetScaleMinMaxSize(scale);
}

// --- Value conversion. ---

int KqResizingWidgetInterface::ScaleInt(int v) const
{
    // Returning v as it is matches a factor of 1.0, so callers can use the result in their own
    // layout arithmetic in both cases. The other conversions below follow the same rule.
    return m_pResizingWidget ? m_pResizingWidget->ScaleInt(v) : v;
}

float KqResizingWidgetInterface::ScaleFloat(float v) const
{
    return m_pResizingWidget ? m_pResizingWidget->ScaleFloat(v) : v;
}

QSize KqResizingWidgetInterface::ScaleSize(const QSize& size) const
{
    return m_pResizingWidget ? m_pResizingWidget->ScaleSize(size) : size;
}

QSize KqResizingWidgetInterface::UnscaleSize(const QSize& size) const
{
    return m_pResizingWidget ? m_pResizingWidget->UnscaleSize(size) : size;
}

int KqResizingWidgetInterface::UnscaleInt(int v) const
{
    return m_pResizingWidget ? m_pResizingWidget->UnscaleInt(v) : v;
}

float KqResizingWidgetInterface::UnscaleFloat(float v) const
{
    return m_pResizingWidget ? m_pResizingWidget->UnscaleFloat(v) : v;
}

QFont KqResizingWidgetInterface::ScaleFont(const QFont& font) const
{
    return m_pResizingWidget ? m_pResizingWidget->ScaleFont(font) : font;
}

QPixmap KqResizingWidgetInterface::ScalePixmap(const QPixmap& pixmap) const
{
    return m_pResizingWidget ? m_pResizingWidget->ScalePixmap(pixmap) : pixmap;
}

// --- Adding widgets. ---

void KqResizingWidgetInterface::AddScaledWidget(QWidget* widget, QBoxLayout* layout, int stretch,
                                                Qt::Alignment alignment)
{
    // The null checks guard the plain Qt branch only; with a resizer the pointers are passed on as
    // they came. The same holds for the other methods that add widgets.
    if (m_pResizingWidget)
        m_pResizingWidget->AddScaledWidget(widget, layout, stretch, alignment);
    else if (widget != nullptr && layout != nullptr)
        layout->addWidget(widget, stretch, alignment);
}

void KqResizingWidgetInterface::AddScaledWidget(QWidget* widget, QGridLayout* layout, int row, int column, int rowSpan,
                                                int columnSpan, Qt::Alignment alignment)
{
    if (m_pResizingWidget)
        m_pResizingWidget->AddScaledWidget(widget, layout, row, column, rowSpan, columnSpan, alignment);
    else if (widget != nullptr && layout != nullptr)
        layout->addWidget(widget, row, column, rowSpan, columnSpan, alignment);
}

void KqResizingWidgetInterface::AddScaledWidget(QWidget* widget, QGridLayout* layout, int row, int column)
{
    // Kept separate from the overload with spans, because the short form of addWidget places the
    // widget in a single cell.
    if (m_pResizingWidget)
        m_pResizingWidget->AddScaledWidget(widget, layout, row, column);
    else if (widget != nullptr && layout != nullptr)
        layout->addWidget(widget, row, column);
}

// Overload resolution prefers the box layout version for a pointer typed QBoxLayout or derived
// from it. This one is chosen for a pointer typed as plain QLayout, or for a grid layout given
// without a cell.
void KqResizingWidgetInterface::AddScaledWidget(QWidget* widget, QLayout* layout)
{
    if (m_pResizingWidget)
        m_pResizingWidget->AddScaledWidget(widget, layout);
    else if (widget != nullptr && layout != nullptr)
        layout->addWidget(widget);
}

void KqResizingWidgetInterface::AddScaledWidget(QWidget* widget, QStackedWidget* stack)
{
    // The widget becomes a new page at the end of the stack; adding it does not by itself make it
    // the current page when other pages exist.
    if (m_pResizingWidget)
        m_pResizingWidget->AddScaledWidget(widget, stack);
    else if (widget != nullptr && stack != nullptr)
        stack->addWidget(widget);
}

// Here scaleNow comes before stretch, while the grid versions take it after the cell arguments.
// bool and int convert into each other silently, so arguments in the wrong order still compile.
void KqResizingWidgetInterface::AddScaledWidgetEx(QWidget* widget, QBoxLayout* layout, bool scaleNow, int stretch,
                                                  Qt::Alignment alignment)
{
    if (m_pResizingWidget)
        m_pResizingWidget->AddScaledWidgetEx(widget, layout, scaleNow, stretch, alignment);
    else if (widget != nullptr && layout != nullptr)
        layout->addWidget(widget, stretch, alignment);
}

void KqResizingWidgetInterface::AddScaledWidgetEx(QWidget* widget, QGridLayout* layout, int row, int column,
                                                  int rowSpan, int columnSpan, bool scaleNow, Qt::Alignment alignment)
{
    // scaleNow matters to the resizer only; the plain branch has nothing to scale and ignores it.
    if (m_pResizingWidget)
        m_pResizingWidget->AddScaledWidgetEx(widget, layout, row, column, rowSpan, columnSpan, scaleNow, alignment);
    else if (widget != nullptr && layout != nullptr)
        layout->addWidget(widget, row, column, rowSpan, columnSpan, alignment);
}

void KqResizingWidgetInterface::AddScaledWidgetEx(QWidget* widget, QGridLayout* layout, int row, int column,
                                                  bool scaleNow)
{
    if (m_pResizingWidget)
        m_pResizingWidget->AddScaledWidgetEx(widget, layout, row, column, scaleNow);
    else if (widget != nullptr && layout != nullptr)
        layout->addWidget(widget, row, column);
}

void KqResizingWidgetInterface::AddScaledWidgetEx(QWidget* widget, QLayout* layout, bool scaleNow)
{
    if (m_pResizingWidget)
        m_pResizingWidget->AddScaledWidgetEx(widget, layout, scaleNow);
    else if (widget != nullptr && layout != nullptr)
        layout->addWidget(widget);
}

void KqResizingWidgetInterface::InsertScaledWidget(QWidget* widget, QBoxLayout* layout, int index)
{
    // The plain branch inserts with stretch 0 and no alignment, the values AddScaledWidget has as
    // defaults. Qt appends the widget when the index is negative.
    if (m_pResizingWidget)
        m_pResizingWidget->InsertScaledWidget(widget, layout, index);
    else if (widget != nullptr && layout != nullptr)
        layout->insertWidget(index, widget, 0, Qt::Alignment());
}

void KqResizingWidgetInterface::SetScaledItemWidget(QTreeWidget* tree, QTreeWidgetItem* item, int column,
                                                    QWidget* widget)
{
    // The tree takes ownership of the widget once it is set on the item.
    if (m_pResizingWidget)
        m_pResizingWidget->SetScaledItemWidget(tree, item, column, widget);
    else if (widget != nullptr && tree != nullptr)
        tree->setItemWidget(item, column, widget);
}

// --- Stored values. ---

void KqResizingWidgetInterface::SetScaledGeometry(QWidget* widget, const QRect& geometry)
{
    // Without a resizer the rectangle given at the factor 1 is used directly, position as well as
    // size.
    if (m_pResizingWidget)
        m_pResizingWidget->SetScaledGeometry(widget, geometry);
    else if (widget != nullptr)
        widget->setGeometry(geometry);
}

// Without a resizer the width takes effect at once whatever scaleNow says. The three methods that
// follow treat their value in the same way.
void KqResizingWidgetInterface::SetScaledMinimumWidth(QWidget* widget, int v, bool scaleNow)
{
    if (m_pResizingWidget)
        m_pResizingWidget->SetScaledMinimumWidth(widget, v, scaleNow);
    else if (widget != nullptr)
        widget->setMinimumWidth(v);
}

void KqResizingWidgetInterface::SetScaledMinimumHeight(QWidget* widget, int v, bool scaleNow)
{
    if (m_pResizingWidget)
        m_pResizingWidget->SetScaledMinimumHeight(widget, v, scaleNow);
    else if (widget != nullptr)
        widget->setMinimumHeight(v);
}

void KqResizingWidgetInterface::SetScaledMaximumWidth(QWidget* widget, int v, bool scaleNow)
{
    if (m_pResizingWidget)
        m_pResizingWidget->SetScaledMaximumWidth(widget, v, scaleNow);
    else if (widget != nullptr)
        widget->setMaximumWidth(v);
}

void KqResizingWidgetInterface::SetScaledMaximumHeight(QWidget* widget, int v, bool scaleNow)
{
    if (m_pResizingWidget)
        m_pResizingWidget->SetScaledMaximumHeight(widget, v, scaleNow);
    else if (widget != nullptr)
        widget->setMaximumHeight(v);
}

void KqResizingWidgetInterface::SetScaledStyleSheet(QWidget* widget, const QString& sheet)
{
    if (m_pResizingWidget)
        m_pResizingWidget->SetScaledStyleSheet(widget, sheet);
    else if (widget != nullptr)
        widget->setStyleSheet(sheet);
}

// Stores one of several looks of a widget under a key, so that ReapplyStyleSheets can later switch
// all widgets to the look of that key. With apply false the sheet is only stored and the widget
// keeps its present look until then.
void KqResizingWidgetInterface::RegisterStyleSheet(QWidget* widget, int key, const QString& sheet, bool apply)
{
    if (m_pResizingWidget) {
        m_pResizingWidget->RegisterStyleSheet(widget, key, sheet, apply);
        return;
    }
    if (widget == nullptr)
        return;
    // The watcher is made at the first registration, so objects that never register a keyed sheet
    // do without one.
    if (!styleSheetKeyWatcher)
        styleSheetKeyWatcher = std::make_unique<DestroyedObjectWatcher>([this](QObject* gone) {
            // The map is ordered by object first and key second, so all entries of one object lie
            // next to each other. The range from INT_MIN to INT_MAX covers them whatever their
            // keys: an object with the keys 0, 2 and 5 loses all three in one erase. The pointer
            // is only compared here and must not be dereferenced, as the object is being
            // destroyed.
            m_StyleSheetKeyMap.erase(m_StyleSheetKeyMap.lower_bound({gone, INT_MIN}),
                                     m_StyleSheetKeyMap.upper_bound({gone, INT_MAX}));
        });
    // Registering the same widget and key again replaces the earlier sheet.
    m_StyleSheetKeyMap[{widget, key}] = sheet;
    // Without this the map would keep a dangling pointer after the widget's destruction, and
    // ReapplyStyleSheets would call into it.
    styleSheetKeyWatcher->Watch(widget);
    if (apply)
        widget->setStyleSheet(sheet);
}

void KqResizingWidgetInterface::SetScaledText(QObject* object, int kind, const QString& text)
{
    // kind is of use to the resizer only. In the plain branches the object's class decides: a text
    // edit takes the text as HTML, a label through setText. qobject_cast gives null for a null
    // object, so null and objects of other classes are ignored.
    if (m_pResizingWidget) {
        m_pResizingWidget->SetScaledText(object, kind, text);
    } else if (auto* textEdit = qobject_cast<QTextEdit*>(object)) {
        textEdit->setHtml(text);
    } else if (auto* label = qobject_cast<QLabel*>(object)) {
        label->setText(text);
    }
}

void KqResizingWidgetInterface::SetScaledIconSize(QObject* object, int kind, const QSize& size)
{
    // QAbstractButton covers push buttons and tool buttons alike; a tool bar needs its own branch
    // because it is not a button. Other objects, and null, are left alone.
    if (m_pResizingWidget) {
        m_pResizingWidget->SetScaledIconSize(object, kind, size);
    } else if (auto* button = qobject_cast<QAbstractButton*>(object)) {
        button->setIconSize(size);
    } else if (auto* toolBar = qobject_cast<QToolBar*>(object)) {
        toolBar->setIconSize(size);
    }
}

void KqResizingWidgetInterface::SetScaledToolButtonIcon(QToolButton* button, const QIcon& icon, const QSize& size,
                                                        bool fixedSize)
{
    if (m_pResizingWidget) {
        m_pResizingWidget->SetScaledToolButtonIcon(button, icon, size, fixedSize);
        return;
    }
    if (button == nullptr)
        return;
    // In this branch size is used only when fixedSize is set, and then for the whole button; the
    // button's icon size is left as it is.
    button->setIcon(icon);
    button->setAutoRaise(true);
    if (fixedSize)
        button->setFixedSize(size);
}

void KqResizingWidgetInterface::SetScaledPixmap(QLabel* label, const QSize& size, const QString& path, bool pathOnly,
                                                bool fixedSize, int, int)
{
    if (m_pResizingWidget) {
        m_pResizingWidget->SetScaledPixmap(label, size, path, pathOnly, fixedSize);
        return;
    }
    if (label == nullptr)
        return;
    // The picture is loaded for the requested size directly, so pathOnly plays no part here.
    label->setPixmap(LoadScaledPixmap(path, size));
    if (fixedSize)
        label->setFixedSize(size);
}

void KqResizingWidgetInterface::RegisterLabelIcon(QLabel* label, const QIcon& icon)
{
    // Without a resizer the icon is not kept and the label's pixmap is not touched, so the caller
    // has to set the picture itself.
    if (m_pResizingWidget)
        m_pResizingWidget->RegisterLabelIcon(label, icon);
}

void KqResizingWidgetInterface::SetScaledColumnWidth(QTreeWidget* tree, int kind, int column, int width)
{
    if (m_pResizingWidget)
        m_pResizingWidget->SetScaledColumnWidth(tree, kind, column, width);
    else if (tree != nullptr)
        tree->header()->resizeSection(column, width);
}

void KqResizingWidgetInterface::SetScaledSectionSize(QTreeWidget* tree, int kind, int column, int width)
{
    // In Qt, setColumnWidth resizes the header section of the column, so without a resizer this
    // has the same effect as SetScaledColumnWidth.
    if (m_pResizingWidget)
        m_pResizingWidget->SetScaledSectionSize(tree, kind, column, width);
    else if (tree != nullptr)
        tree->setColumnWidth(column, width);
}

void KqResizingWidgetInterface::RemoveScaledValues(QObject* object, int count, int store)
{
    if (m_pResizingWidget) {
        m_pResizingWidget->RemoveScaledValues(object, count, store);
        return;
    }
    if (object == nullptr)
        return;
    // With count 3 the keys 0, 1 and 2 are erased and a key 5 would stay; a count of 0 or less
    // erases nothing. Keys that were never registered do no harm. The sheet the widget currently
    // shows is not reset.
    for (int key = 0; key < count; ++key)
        m_StyleSheetKeyMap.erase({object, key});
}

void KqResizingWidgetInterface::ClearScaledValues()
{
    // Only the stored values go; without a resizer the widgets keep their current sheets, and the
    // watcher later finds an empty range for them.
    if (m_pResizingWidget)
        m_pResizingWidget->ClearScaledValues();
    else
        m_StyleSheetKeyMap.clear();
}

void KqResizingWidgetInterface::SetLabelPixmap(QLabel* label, const QPixmap& pixmap, Qt::AspectRatioMode aspectMode,
                                               Qt::TransformationMode transformMode)
{
    if (label == nullptr)
        return;
    // A null pixmap is passed on unscaled, which clears the label; scaling it would only make Qt
    // print a warning.
    label->setPixmap(pixmap.isNull() ? pixmap : pixmap.scaled(pixmap.size(), aspectMode, transformMode));
}

// With the default aspect mode the picture may end up smaller than size: a 200 × 100 pixmap put
// into 50 × 50 becomes 50 × 25, while fixedSize still fixes the label to 50 × 50. No factor is
// applied, so the caller passes a size that is already scaled.
void KqResizingWidgetInterface::SetLabelPixmapSized(QLabel* label, const QSize& size, const QPixmap& pixmap,
                                                    bool fixedSize, Qt::AspectRatioMode aspectMode,
                                                    Qt::TransformationMode transformMode)
{
    if (label == nullptr)
        return;
    label->setPixmap(pixmap.isNull() ? pixmap : pixmap.scaled(size, aspectMode, transformMode));
    if (fixedSize)
        label->setFixedSize(size);
}

// --- Re-application. ---

void KqResizingWidgetInterface::Rescale()
{
    if (m_pResizingWidget)
        m_pResizingWidget->Rescale();
}

void KqResizingWidgetInterface::ReapplyStyleSheets(int key)
{
    if (m_pResizingWidget) {
        m_pResizingWidget->ReapplyStyleSheets(key);
        return;
    }
    // The cast from QObject is valid because RegisterStyleSheet is the only place that adds
    // entries, and it accepts widgets only. Destroyed widgets have already been erased by the
    // watcher. Widgets with no sheet under this key keep their look.
    for (const auto& [entry, sheet] : m_StyleSheetKeyMap)
        if (entry.second == key)
            static_cast<QWidget*>(entry.first)->setStyleSheet(ScaleStyleSheet(1.0f, sheet));
}

void KqResizingWidgetInterface::ApplyScaledMenuStyle(QMenu* menu)
{
    // Without a resizer the menu keeps the style it has.
    if (m_pResizingWidget)
        m_pResizingWidget->ApplyScaledMenuStyle(menu);
}

void KqResizingWidgetInterface::ApplyScaledMenuBarStyle(QWidget* widget)
{
    if (m_pResizingWidget)
        m_pResizingWidget->ApplyScaledMenuBarStyle(widget);
}

bool KqResizingWidgetInterface::ResizeLabel(QLabel* label, QString& log)
{
    // Without a resizer the log is left untouched, so a caller can rely on the return value alone.
    return m_pResizingWidget ? m_pResizingWidget->ResizeLabel(label, log) : false;
}

bool KqResizingWidgetInterface::ResizeWidget(QWidget* widget, QString& log, QString& sheet)
{
    return m_pResizingWidget ? m_pResizingWidget->ResizeWidget(widget, log, sheet) : false;
}

// --- Screens. ---

QScreen* KqResizingWidgetInterface::GetScreen(int screen)
{
    // The list is fetched on each call, since the indices can shift when a screen is connected or
    // removed; a number should therefore not be kept for long.
    const QList<QScreen*> screens = QGuiApplication::screens();
    if (screen >= 0 && screen < screens.size())
        return screens[screen];
    // This is still null when the application has no screen at all, so callers have to check the
    // result.
    return QGuiApplication::primaryScreen();
}

// Finds the index by looking the widget's screen up in the current list. If it is not there, the
// index of the primary screen is used. If that is missing too, indexOf gives -1 and the maximum
// turns it into 0, so the result is never negative. GetScreen then handles a 0 that has no screen
// behind it.
int KqResizingWidgetInterface::GetScreenNumber(const QWidget* widget)
{
    QScreen* screen = widget != nullptr ? widget->screen() : QGuiApplication::primaryScreen();
    const qsizetype number = QGuiApplication::screens().indexOf(screen);
    if (number >= 0)
        return static_cast<int>(number);
    return static_cast<int>(
        std::max<qsizetype>(0, QGuiApplication::screens().indexOf(QGuiApplication::primaryScreen())));
}

QRect KqResizingWidgetInterface::GetScreenGeometry(const QWidget* widget)
{
    QScreen* screen = GetScreen(GetScreenNumber(widget));
    // An empty rectangle stands for no screen.
    return screen != nullptr ? screen->geometry() : QRect();
}

QRect KqResizingWidgetInterface::GetAvailableScreenGeometry(const QWidget* widget)
{
    // Unlike GetScreenGeometry this leaves out areas the system reserves, such as a task bar, so
    // it is the one to use for placing windows.
    QScreen* screen = GetScreen(GetScreenNumber(widget));
    return screen != nullptr ? screen->availableGeometry() : QRect();
}

// Both dimensions have to pass the same test. 2880 × 1800 gives 1.3 and 3840 × 2160 gives 2.0. A
// wide 3440 × 1440 screen stays at 1.0 because its height is not above 1600, and so does 3840 ×
// 1600, which is too wide for the first test and too low for the second.
float KqResizingWidgetInterface::GetScreenFactorForSize(const QSize& size)
{
    const int w = size.width();
    const int h = size.height();
    if (w > 2560 && w < 3840 && h > 1600 && h < 2160)
        return 1.3f;
    if (w >= 3840 && h >= 2160)
        return 2.0f;
    return 1.0f;
}

float KqResizingWidgetInterface::GetScreenFactor(int screen)
{
    // An invalid number yields the factor of the primary screen, because GetScreen falls back to
    // it.
    QScreen* found = GetScreen(screen);
    return found != nullptr ? GetScreenFactorForSize(found->geometry().size()) : 1.0f;
}

// --- Windows. ---

KqResizingWidget* KqResizingWidgetInterface::GetResizingWidget(const QWidget* widget)
{
    // QWidget and the interface are unrelated bases of the same object, so only a dynamic_cast can
    // cross from one to the other. It gives null for a null widget and for one that does not carry
    // the interface.
    const auto* carrier = dynamic_cast<const KqResizingWidgetInterface*>(widget);
    return carrier != nullptr ? carrier->m_pResizingWidget.get() : nullptr;
}

// Returns true only when a pass was run. Widgets without a resizer, null included, give false.
bool KqResizingWidgetInterface::RescaleWidget(QWidget* widget, QWidget*)
{
    KqResizingWidget* resizer = GetResizingWidget(widget);
    if (resizer == nullptr)
        return false;
    // Both conditions are needed: a window without a base size has never been through a pass and
    // must get one even when its factor is unchanged.
    if (!resizer->NeedsRescale() && KqResizingWidget::HasBaseSize(widget))
        return false;
    // The order matters: flags left from an earlier pass are cleared first, then the factor is
    // brought up to date for the window's current screen, and only then is the tree scaled with
    // it.
    KqResizingWidget::ClearPassFlags(widget);
    resizer->UpdateScaleFactorForScreen(GetScreenNumber(widget));
    KqResizingWidget::ScaleWidgetTree(widget);
    return true;
}

void KqResizingWidgetInterface::RescaleWidgets(const QList<QWidget*>& widgets, QWidget*, bool enabled)
{
    if (!enabled)
        return;
    // RescaleWidget clears flags only for a window it really scales. Clearing them for the whole
    // list beforehand also covers the windows it skips, and has all flags reset before the first
    // pass starts.
    KqResizingWidget::ClearPassFlags(widgets);
    for (QWidget* widget : widgets)
        RescaleWidget(widget);
}

// Replaces the whole list, so a view has to pass all its labels in one call; an empty vector
// unregisters them. The new labels are not scaled until the next call of
// ScalePatternWindowLabelFonts.
void KqResizingWidgetInterface::SetPatternWindowLabelFonts(std::vector<ViewLabelFont> fonts)
{
    PatternWindowLabelFonts() = std::move(fonts);
}

void KqResizingWidgetInterface::SetGarmentWindowLabelFonts(std::vector<ViewLabelFont> fonts)
{
    GarmentWindowLabelFonts() = std::move(fonts);
}

void KqResizingWidgetInterface::ScalePatternWindowLabelFonts(float factor)
{
    // The factor is absolute, counted from the base sizes, and not relative to the previous call.
    // With nothing registered this does nothing.
    ScaleLabelFonts(PatternWindowLabelFonts(), factor);
}

void KqResizingWidgetInterface::ScaleGarmentWindowLabelFonts(float factor)
{
    ScaleLabelFonts(GarmentWindowLabelFonts(), factor);
}

// The lines appear only when debug output of the lcGui category is enabled. The sizes are written
// for any widget, the factor and the store counts only for one that has a resizer.
void KqResizingWidgetInterface::DumpScaling(const QWidget* widget)
{
    if (widget == nullptr)
        return;
    qCDebug(lcGui).noquote() << "object name: " << widget->objectName();
    qCDebug(lcGui) << "object base size: " << widget->baseSize();
    qCDebug(lcGui) << "object minimum size: " << widget->minimumSize();
    qCDebug(lcGui) << "object maximum size: " << widget->maximumSize();
    qCDebug(lcGui) << "object size: " << widget->size();
    const KqResizingWidget* resizer = GetResizingWidget(widget);
    if (resizer == nullptr)
        return;
    qCDebug(lcGui) << "ratio: " << resizer->m_fRatio;
    qCDebug(lcGui) << "styleSheet count: " << resizer->m_StyleSheetMap.size();
    qCDebug(lcGui) << "HTML count: " << resizer->m_HTMLMap.size();
    qCDebug(lcGui) << "Margins count: " << resizer->m_MarginsMap.size();
    qCDebug(lcGui) << "IconSize count: " << resizer->m_IconSizeMap.size();
    qCDebug(lcGui) << "HeaderView count: " << resizer->m_HeaderViewMap.size();
}

} // namespace Quilvane
