#pragma once

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

#include <QFont>
#include <QIcon>
#include <QList>
#include <QPixmap>
#include <QRect>
#include <QSize>
#include <QString>
#include <Qt>

#include "Source/Common/ResizingWidget/KqResizingWidget.h"

class QBoxLayout;
class QGridLayout;
class QLabel;
class QLayout;
class QMenu;
class QObject;
class QScreen;
class QStackedWidget;
class QToolButton;
class QTreeWidget;
class QTreeWidgetItem;
class QWidget;

namespace Quilvane {

// Mix-in base of the program's widget classes: the class derives from its Qt
// base first and from this second, passing its own widget pointer. Every
// size, icon size, pixmap, margin, column width and style sheet the widget
// code sets goes through here, written at the factor 1, and is scaled by the
// factor of the window's screen (or the user's manual ratio). The interface
// makes its resizer only when interface scaling is on at its construction;
// without one every operation does the plain Qt operation unscaled, so that
// widget code never asks whether scaling is on.
class KqResizingWidgetInterface {
public:
    explicit KqResizingWidgetInterface(QWidget* widget);
    virtual ~KqResizingWidgetInterface();
    KqResizingWidgetInterface(const KqResizingWidgetInterface&) = delete;
    KqResizingWidgetInterface& operator=(const KqResizingWidgetInterface&) = delete;

    // Called by the scaling pass after it resized the widget; classes with
    // items of their own rescale them here.
    virtual void OnResized() {}

    // Hooks of the scaling pass for classes that need more than their Qt
    // class gives:
    // - the widget's size at the factor 1 when it is not its current size
    //   (the kit's tool buttons answer the theme's tool-button icon size);
    virtual std::optional<QSize> GetScalingBaseSize() const { return std::nullopt; }
    // - true for a window whose size is already one on its screen (the
    //   available area, or the geometry the user left it at): the pass
    //   scales its content but keeps its size, which a factor would push
    //   past the screen;
    virtual bool IsSizedByScreen() const { return false; }
    // - the pass scales the fonts the widget draws its items' labels with,
    //   from their current size (the asset browser views);
    virtual void ScaleLabelFont(float factor) {}
    // - the stored item size × f of kind 27 (ResizeKindFinderView).
    virtual void SetScaledItemSize(const QSize& size) {}

    // The resizer; null when scaling was off at construction.
    KqResizingWidget* GetResizingWidget() const { return m_pResizingWidget.get(); }

    // --- Factor. ---
    // f, or 1.0 without resizer.
    float GetScaleFactor() const;
    // 3, 4 or 5 for the factors 1.0, 1.3 and 2.0; 3 otherwise and without resizer.
    int GetScaleLevel() const;
    // The level of b's resizer when b has one, else of a's, else 3.
    static int GetScaleLevel(const KqResizingWidgetInterface* a, const KqResizingWidgetInterface* b);
    // Takes the other resizer's own factor when both have a resizer.
    void CopyScaleFactor(const KqResizingWidgetInterface* other);
    void UpdateScaleFactorForScreen(int screen);
    void SetAdjustSizeOnRescale(bool adjust);
    void SetScaleMinMaxSize(bool scale);
    // Always true: callers give their layouts stretch factors.
    bool UseLayoutStretch() const { return true; }

    // --- Value conversion (unchanged without resizer). ---
    int ScaleInt(int v) const;
    float ScaleFloat(float v) const;
    QSize ScaleSize(const QSize& size) const;
    QSize UnscaleSize(const QSize& size) const;
    int UnscaleInt(int v) const;
    float UnscaleFloat(float v) const;
    QFont ScaleFont(const QFont& font) const;
    QPixmap ScalePixmap(const QPixmap& pixmap) const;

    // --- Adding widgets (see KqResizingWidget; without resizer they only add). ---
    void AddScaledWidget(QWidget* widget, QBoxLayout* layout, int stretch = 0,
                         Qt::Alignment alignment = Qt::Alignment());
    void AddScaledWidget(QWidget* widget, QGridLayout* layout, int row, int column, int rowSpan, int columnSpan,
                         Qt::Alignment alignment = Qt::Alignment());
    void AddScaledWidget(QWidget* widget, QGridLayout* layout, int row, int column);
    void AddScaledWidget(QWidget* widget, QLayout* layout);
    void AddScaledWidget(QWidget* widget, QStackedWidget* stack);
    void AddScaledWidgetEx(QWidget* widget, QBoxLayout* layout, bool scaleNow, int stretch = 0,
                           Qt::Alignment alignment = Qt::Alignment());
    void AddScaledWidgetEx(QWidget* widget, QGridLayout* layout, int row, int column, int rowSpan, int columnSpan,
                           bool scaleNow, Qt::Alignment alignment = Qt::Alignment());
    void AddScaledWidgetEx(QWidget* widget, QGridLayout* layout, int row, int column, bool scaleNow);
    void AddScaledWidgetEx(QWidget* widget, QLayout* layout, bool scaleNow);
    void InsertScaledWidget(QWidget* widget, QBoxLayout* layout, int index);
    void SetScaledItemWidget(QTreeWidget* tree, QTreeWidgetItem* item, int column, QWidget* widget);

    // --- Stored values (without resizer: the plain Qt call). ---
    void SetScaledGeometry(QWidget* widget, const QRect& geometry);
    void SetScaledMinimumWidth(QWidget* widget, int v, bool scaleNow = false);
    void SetScaledMinimumHeight(QWidget* widget, int v, bool scaleNow = false);
    void SetScaledMaximumWidth(QWidget* widget, int v, bool scaleNow = false);
    void SetScaledMaximumHeight(QWidget* widget, int v, bool scaleNow = false);
    void SetScaledStyleSheet(QWidget* widget, const QString& sheet);
    // Without resizer the sheet is kept here, so that ReapplyStyleSheets
    // still switches looks.
    void RegisterStyleSheet(QWidget* widget, int key, const QString& sheet, bool apply);
    void SetScaledText(QObject* object, int kind, const QString& text);
    void SetScaledIconSize(QObject* object, int kind, const QSize& size);
    void SetScaledToolButtonIcon(QToolButton* button, const QIcon& icon, const QSize& size, bool fixedSize = false);
    // The two integers are not used.
    void SetScaledPixmap(QLabel* label, const QSize& size, const QString& path, bool pathOnly = false,
                         bool fixedSize = false, int = 0, int = 0);
    void RegisterLabelIcon(QLabel* label, const QIcon& icon);
    void SetScaledColumnWidth(QTreeWidget* tree, int kind, int column, int width);
    void SetScaledSectionSize(QTreeWidget* tree, int kind, int column, int width);
    // Without resizer: the keyed sheets 0 … count − 1 of the object, whatever the store.
    void RemoveScaledValues(QObject* object, int count, int store);
    void ClearScaledValues();

    // The pixmap re-sampled at its own size with the modes; no store.
    static void SetLabelPixmap(QLabel* label, const QPixmap& pixmap,
                               Qt::AspectRatioMode aspectMode = Qt::KeepAspectRatio,
                               Qt::TransformationMode transformMode = Qt::SmoothTransformation);
    // The pixmap scaled to the size, with fixedSize the label fixed to it; no store.
    static void SetLabelPixmapSized(QLabel* label, const QSize& size, const QPixmap& pixmap, bool fixedSize,
                                    Qt::AspectRatioMode aspectMode = Qt::KeepAspectRatio,
                                    Qt::TransformationMode transformMode = Qt::SmoothTransformation);

    // --- Re-application. ---
    void Rescale();
    // Without resizer the sheets of the key are set through ScaleStyleSheet
    // at the factor 1.0 (which only fixes the menus' left padding).
    void ReapplyStyleSheets(int key);
    void ApplyScaledMenuStyle(QMenu* menu);
    void ApplyScaledMenuBarStyle(QWidget* widget);
    // False without resizer.
    bool ResizeLabel(QLabel* label, QString& log);
    bool ResizeWidget(QWidget* widget, QString& log, QString& sheet);

    // --- Screens: a screen number is the index in QGuiApplication::screens();
    // an invalid number means the primary screen. ---
    static QScreen* GetScreen(int screen);
    // The screen of the widget; the primary screen for null.
    static int GetScreenNumber(const QWidget* widget);
    static QRect GetScreenGeometry(const QWidget* widget);
    static QRect GetAvailableScreenGeometry(const QWidget* widget);
    // 1.3 when 2560 < w < 3840 and 1600 < h < 2160, else 2.0 when w ≥ 3840
    // and h ≥ 2160, else 1.0.
    static float GetScreenFactorForSize(const QSize& size);
    // The factor of the screen (1.0 when there is no screen).
    static float GetScreenFactor(int screen);

    // --- Windows. ---
    // The resizer of a widget that carries the interface, else null.
    static KqResizingWidget* GetResizingWidget(const QWidget* widget);
    // Rescales one window for its screen when its factor changed or it has
    // never been scaled; the title bar is not used.
    static bool RescaleWidget(QWidget* widget, QWidget* titleBar = nullptr);
    // The same for each window of the list (nothing unless enabled), all
    // pass flags cleared first; the title bar is not used.
    static void RescaleWidgets(const QList<QWidget*>& widgets, QWidget* titleBar, bool enabled);

    // The label texts the 2D pattern window and the 3D garment window draw
    // with, as the views register them: the face size each was created with
    // and how to set another.
    struct ViewLabelFont {
        std::function<int()> baseFaceSize;
        std::function<void(int)> setFaceSize;
    };
    static void SetPatternWindowLabelFonts(std::vector<ViewLabelFont> fonts);
    static void SetGarmentWindowLabelFonts(std::vector<ViewLabelFont> fonts);
    // Each registered label to floor(created face size × factor + 0.5), so
    // calls never compound.
    static void ScalePatternWindowLabelFonts(float factor);
    static void ScaleGarmentWindowLabelFonts(float factor);

    // Writes the widget's sizes and, with a resizer, its factor and store
    // counts to the Qt debug stream.
    static void DumpScaling(const QWidget* widget);

protected:
    std::unique_ptr<KqResizingWidget> m_pResizingWidget;

private:
    // The keyed sheets while there is no resizer: (widget, key) → sheet.
    std::map<std::pair<QObject*, int>, QString> m_StyleSheetKeyMap;
    std::unique_ptr<DestroyedObjectWatcher> styleSheetKeyWatcher;
};

} // namespace Quilvane
