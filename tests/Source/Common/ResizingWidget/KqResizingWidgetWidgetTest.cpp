/*
 * Drives the scaling of widget trees: setters record a value at the factor 1, and a later pass
 * computes the shown value from that record and the current factor, so repeated passes don't add
 * up. A widget reaches its resizer through the interface it inherits, and has none when the
 * library's resizing switch is off as it is built. Tests mostly set the factor on the resizer by
 * hand, which keeps the numbers apart from the real screen. Base sizes, registered values and pass
 * flags are separate state, and several tests look at how one changes without the others.
 */
#include <gtest/gtest.h>

#include <QComboBox>
#include <QFile>
#include <QGuiApplication>
#include <QHeaderView>
#include <QImage>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QScreen>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QTimer>
#include <QToolButton>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "Source/Common/ResizingWidget/KqResizingWidget.h"
#include "Source/Common/ResizingWidget/KqResizingWidgetInterface.h"
#include "Source/Common/ResizingWidget/ScaledPixmap.h"
#include "Source/Ingredient/Library/Library.h"

using namespace Quilvane;

namespace {

// A widget of the program as the kit makes them: Qt base first, the
// interface second.
class ScaledWidget : public QWidget, public KqResizingWidgetInterface {
public:
    // Passing `this` as a widget is sound here because the QWidget base is built before the
    // interface base.
    explicit ScaledWidget(QWidget* parent = nullptr) : QWidget(parent), KqResizingWidgetInterface(this) {}
    // Counts the passes that changed something; a first pass at the factor 1 leaves the count at
    // 0.
    void OnResized() override { ++resizedCalls; }
    int resizedCalls = 0;
};

// The hooks as the kit's tool button and the asset browser views use them.
class HookedToolButton : public QToolButton, public KqResizingWidgetInterface {
public:
    explicit HookedToolButton(QWidget* parent) : QToolButton(parent), KqResizingWidgetInterface(this) {}
    // Takes the place of the button's own size as the base of scaling.
    std::optional<QSize> GetScalingBaseSize() const override { return QSize(32, 28); }
};

class HookedView : public QWidget, public KqResizingWidgetInterface {
public:
    explicit HookedView(QWidget* parent) : QWidget(parent), KqResizingWidgetInterface(this) {}
    // Keeps each factor it is given, so a test sees how often the pass called as well as with
    // what.
    void ScaleLabelFont(float factor) override { labelFontFactors.push_back(factor); }
    void SetScaledItemSize(const QSize& size) override { itemSize = size; }
    std::vector<float> labelFontFactors;
    QSize itemSize;
};

// A frame that takes its size from its screen, as the main window's frame.
class ScreenSizedWidget : public QWidget, public KqResizingWidgetInterface {
public:
    ScreenSizedWidget() : KqResizingWidgetInterface(this) {}
    bool IsSizedByScreen() const override { return true; }
};

// A window with a resizer at the given factor, not adjusting its size, so
// that its own size shows the pass.
struct Window {
    // The resizer is used at once, so the resizing switch has to be on when a Window is built. The
    // factor is set before any child exists; children are added by the test and scaled by the pass
    // it starts.
    explicit Window(float factor = 1.0f)
    {
        resizer = widget.GetResizingWidget();
        resizer->SetScaleFactor(factor);
        widget.SetAdjustSizeOnRescale(false);
        widget.resize(200, 100);
    }
    ScaledWidget widget;
    // Borrowed from the widget and not deleted here; it is of no use once the widget is gone.
    KqResizingWidget* resizer = nullptr;
};

// The parent owns the child. A fixed size means equal minimum and maximum, so a pass has to scale
// those limits as well or the child could not grow.
QWidget* FixedChild(QWidget* parent, int width, int height)
{
    auto* child = new QWidget(parent);
    child->setFixedSize(width, height);
    return child;
}

} // namespace

TEST(KqResizingWidget, ScreenSizesGiveTheirFactors)
{
    // Pairs on both sides of the limits: 2560 × 1600 is still 1.0 and one pixel more each way
    // gives 1.3. Both sides have to reach the step to 2.0, and 3840 × 2159 falls back to 1.0, not
    // to 1.3.
    const std::pair<QSize, float> cases[] = {
        {QSize(2560, 1600), 1.0f}, {QSize(2561, 1601), 1.3f}, {QSize(3839, 2159), 1.3f}, {QSize(3840, 2160), 2.0f},
        {QSize(3840, 2159), 1.0f}, {QSize(3840, 2000), 1.0f}, {QSize(5120, 2880), 2.0f}, {QSize(1920, 1080), 1.0f},
    };
    for (const auto& [size, factor] : cases)
        EXPECT_EQ(KqResizingWidgetInterface::GetScreenFactorForSize(size), factor)
            << size.width() << "x" << size.height();

    // Invalid screen numbers mean the primary screen.
    QScreen* primary = QGuiApplication::primaryScreen();
    ASSERT_NE(primary, nullptr);
    EXPECT_EQ(KqResizingWidgetInterface::GetScreen(-1), primary);
    // The count of screens is the first number past the last valid index.
    EXPECT_EQ(KqResizingWidgetInterface::GetScreen(static_cast<int>(QGuiApplication::screens().size())), primary);
    EXPECT_EQ(KqResizingWidgetInterface::GetScreen(KqResizingWidgetInterface::GetScreenNumber(nullptr)), primary);
    QWidget shown;
    EXPECT_EQ(KqResizingWidgetInterface::GetAvailableScreenGeometry(&shown), primary->availableGeometry());
    EXPECT_EQ(KqResizingWidgetInterface::GetScreenGeometry(nullptr), primary->geometry());
}

TEST(KqResizingWidget, IntegersTruncateAndSizesRoundAtTheFactorOfTheMode)
{
    ScaledWidget widget;
    KqResizingWidget* resizer = widget.GetResizingWidget();
    ASSERT_NE(resizer, nullptr);
    resizer->SetScaleFactor(1.3f);
    // 12 × 1.3 = 15.6 is cut to 15 as an integer but rounded to 16 as a size. The integer 15 gives
    // 19.5, cut to 19, and 16 / 1.3 = 12.3 rounds back to 12.
    EXPECT_EQ(widget.ScaleInt(12), 15);
    EXPECT_EQ(widget.ScaleSize(QSize(12, 12)), QSize(16, 16));
    EXPECT_EQ(widget.ScaleInt(15), 19);
    EXPECT_EQ(widget.UnscaleSize(QSize(16, 16)), QSize(12, 12));
    EXPECT_EQ(widget.GetScaleLevel(), 4);

    // The manual mode uses the global ratio, whatever the resizer's own
    // factor; one pass ends its need for rescaling.
    Library* library = Library::GetInstance();
    library->SetAutoScreenResolution(false);
    library->SetScreenResolutionRatio(2.0f);
    EXPECT_EQ(widget.GetScaleFactor(), 2.0f);
    EXPECT_EQ(widget.GetScaleLevel(), 5);
    EXPECT_TRUE(resizer->NeedsRescale(0));
    KqResizingWidget::ScaleWidgetTree(&widget);
    EXPECT_FALSE(resizer->NeedsRescale(0));
}

TEST(KqResizingWidget, WithoutResizerEveryOperationIsThePlainOne)
{
    // Comes before the widget is built, which is why the widget has no resizer below.
    Library::GetInstance()->SetResizingUIEnabled(false);
    ScaledWidget widget;
    EXPECT_EQ(widget.GetResizingWidget(), nullptr);
    EXPECT_EQ(KqResizingWidgetInterface::GetResizingWidget(&widget), nullptr);
    EXPECT_EQ(widget.GetScaleFactor(), 1.0f);
    EXPECT_EQ(widget.GetScaleLevel(), 3);
    EXPECT_EQ(widget.ScaleInt(15), 15);
    EXPECT_FALSE(KqResizingWidget::ScaleWidgetTree(&widget));
    QString log;
    EXPECT_FALSE(widget.ResizeWidget(&widget, log, log));

    auto* layout = new QVBoxLayout(&widget);
    auto* child = new QWidget;
    widget.AddScaledWidget(child, layout);
    EXPECT_EQ(layout->indexOf(child), 0);
    // The last argument asks for the value to be applied at the current factor at once, which is 1
    // here.
    widget.SetScaledMinimumWidth(child, 100, true);
    EXPECT_EQ(child->minimumWidth(), 100);
    auto* label = new QLabel(&widget);
    widget.SetScaledText(label, ResizeKindLabel, QStringLiteral("Size 12"));
    EXPECT_EQ(label->text(), QStringLiteral("Size 12"));
    auto* button = new QPushButton(&widget);
    widget.SetScaledIconSize(button, ResizeKindPushButton, QSize(20, 20));
    EXPECT_EQ(button->iconSize(), QSize(20, 20));

    // Keyed sheets are still kept and switched, rewritten at the factor 1:
    // only the menus' left padding changes.
    widget.RegisterStyleSheet(child, 1, QStringLiteral("QMenu{padding-left: 10px; width: 7px;}"), false);
    widget.ReapplyStyleSheets(1);
    EXPECT_EQ(child->styleSheet(), QStringLiteral("QMenu{padding-left: 20px; width: 7px;}"));
    // Without a resizer this call also drops the keyed sheet of the child. The sheet is emptied by
    // hand afterwards, so that a sheet still registered would show up when the key is applied
    // again.
    widget.RemoveScaledValues(child, 2, ScaledColumnWidthStore);
    child->setStyleSheet(QString());
    widget.ReapplyStyleSheets(1);
    EXPECT_TRUE(child->styleSheet().isEmpty());
}

TEST(KqResizingWidget, RescaleRecomputesStoredValuesAndScaleNowStoresNothing)
{
    Window window(2.0f);
    auto* child = new QWidget(&window.widget);
    auto* button = new QPushButton(&window.widget);
    auto* label = new QLabel(&window.widget);
    auto* fixed = new QWidget(&window.widget);
    window.widget.SetScaledGeometry(child, QRect(1, 2, 30, 40));
    window.widget.SetScaledIconSize(button, ResizeKindPushButton, QSize(16, 16));
    window.widget.SetScaledText(label, ResizeKindLabel, QStringLiteral("<p style=\"margin-top:12px\">Size 12</p>"));
    window.widget.SetScaledStyleSheet(child, QStringLiteral("QWidget{min-height: 10px;}"));
    // Applied at the factor 2 immediately and not recorded, hence 200 at once and a count of 0
    // below. The setters above apply the plain value and wait for a rescale.
    window.widget.SetScaledMinimumWidth(fixed, 100, true);
    EXPECT_EQ(fixed->minimumWidth(), 200);
    EXPECT_EQ(child->geometry(), QRect(1, 2, 30, 40));

    // Twice: values never compound.
    window.widget.Rescale();
    window.widget.Rescale();
    EXPECT_EQ(child->geometry(), QRect(2, 4, 60, 80));
    EXPECT_EQ(button->iconSize(), QSize(32, 32));
    // The length in the markup doubles, but the 12 in the visible words is left alone.
    EXPECT_EQ(label->text(), QStringLiteral("<p style=\"margin-top:24px\">Size 12</p>"));
    EXPECT_EQ(child->styleSheet(), QStringLiteral("QWidget{min-height: 20px;}"));
    EXPECT_EQ(fixed->minimumWidth(), 200);
    EXPECT_EQ(window.resizer->CountScaledValues(fixed), 0);

    // Writes the recorded values back as they were given, without dividing the shown ones.
    window.resizer->RestoreUnscaled();
    EXPECT_EQ(child->geometry(), QRect(1, 2, 30, 40));
    EXPECT_EQ(button->iconSize(), QSize(16, 16));
    EXPECT_EQ(child->styleSheet(), QStringLiteral("QWidget{min-height: 10px;}"));
}

TEST(KqResizingWidget, TheFirstPassAtOneRecordsBaseSizesAndALaterPassScalesFromThem)
{
    Window window;
    QWidget* child = FixedChild(&window.widget, 50, 20);
    // Set directly on the widget and not registered, so a pass has just the sheet's current text
    // to work from. The other child holds the same text as a registered sheet, and the two part
    // ways on the return to 1.
    child->setStyleSheet(QStringLiteral("QWidget{min-height: 10px;}"));
    auto* registered = new QWidget(&window.widget);
    window.widget.SetScaledStyleSheet(registered, QStringLiteral("QWidget{min-height: 10px;}"));

    // Returns false because no size changes at the factor 1, yet the pass counts as done and has
    // stored the base sizes that the doubled ones are computed from.
    EXPECT_FALSE(KqResizingWidget::ScaleWidgetTree(&window.widget));
    EXPECT_TRUE(window.resizer->IsResized());
    EXPECT_TRUE(window.resizer->IsResizedOnce());
    EXPECT_EQ(child->baseSize(), QSize(50, 20));
    EXPECT_EQ(window.widget.baseSize(), QSize(200, 100));
    EXPECT_EQ(child->size(), QSize(50, 20));
    EXPECT_EQ(window.widget.resizedCalls, 0);

    // Marks the tree as not yet passed; a widget whose flag is still set would be skipped by the
    // next pass.
    KqResizingWidget::ClearPassFlags(&window.widget);
    EXPECT_FALSE(window.resizer->IsResized());
    window.resizer->SetScaleFactor(2.0f);
    EXPECT_TRUE(KqResizingWidget::ScaleWidgetTree(&window.widget));
    EXPECT_EQ(child->size(), QSize(100, 40));
    EXPECT_EQ(child->minimumSize(), QSize(100, 40));
    EXPECT_EQ(child->maximumSize(), QSize(100, 40));
    EXPECT_EQ(window.widget.size(), QSize(400, 200));
    EXPECT_EQ(window.widget.resizedCalls, 1);
    EXPECT_EQ(child->styleSheet(), QStringLiteral("QWidget{min-height: 20px;}"));
    EXPECT_EQ(registered->styleSheet(), QStringLiteral("QWidget{min-height: 20px;}"));

    // Back on a screen of the factor 1 (the offscreen screen): base sizes
    // again; the sheet set directly keeps its doubled numbers, the
    // registered one is recomputed.
    ASSERT_EQ(KqResizingWidgetInterface::GetScreenFactor(KqResizingWidgetInterface::GetScreenNumber(&window.widget)),
              1.0f);
    EXPECT_TRUE(window.resizer->NeedsRescale());
    // The ratio goes from 2 to 1, and the sizes return to the base sizes of 50 × 20 and 200 × 100.
    EXPECT_TRUE(KqResizingWidgetInterface::RescaleWidget(&window.widget));
    EXPECT_EQ(window.resizer->GetRatio(), 1.0f);
    EXPECT_EQ(child->size(), QSize(50, 20));
    EXPECT_EQ(window.widget.size(), QSize(200, 100));
    EXPECT_EQ(child->styleSheet(), QStringLiteral("QWidget{min-height: 20px;}"));
    EXPECT_EQ(registered->styleSheet(), QStringLiteral("QWidget{min-height: 10px;}"));
    // Nothing changed since: no further pass.
    EXPECT_FALSE(KqResizingWidgetInterface::RescaleWidget(&window.widget));
}

TEST(KqResizingWidget, AWindowSizedByItsScreenKeepsItsSizeWhileItsContentScales)
{
    ScreenSizedWidget frame;
    frame.SetAdjustSizeOnRescale(false);
    // Set so that the minimum can be seen to stay as well; a doubled minimum of 600 × 400 would
    // still fit the frame and go unnoticed in its size.
    frame.setMinimumSize(300, 200);
    frame.resize(1000, 600);
    QWidget* child = FixedChild(&frame, 50, 20);
    frame.GetResizingWidget()->SetScaleFactor(2.0f);
    EXPECT_TRUE(KqResizingWidget::ScaleWidgetTree(&frame));
    EXPECT_EQ(child->size(), QSize(100, 40));
    EXPECT_EQ(frame.size(), QSize(1000, 600));
    EXPECT_EQ(frame.minimumSize(), QSize(300, 200));
}

TEST(KqResizingWidget, OnlyMaximaUpTo5000AreScaled)
{
    Window window(2.0f);
    auto* limited = new QWidget(&window.widget);
    auto* unlimited = new QWidget(&window.widget);
    for (QWidget* child : {limited, unlimited})
        child->resize(100, 10);
    // The last value that is scaled; 5001 on the other child is the first that is left alone.
    limited->setMaximumWidth(5000);
    unlimited->setMaximumWidth(5001);
    KqResizingWidget::ScaleWidgetTree(&window.widget);
    // The new maximum is the scaled width, 100 × 2 = 200, and not 5000 × 2.
    EXPECT_EQ(limited->maximumWidth(), 200);
    EXPECT_EQ(unlimited->maximumWidth(), 5001);
    EXPECT_EQ(unlimited->width(), 200);
    // A minimum of 0 stays 0.
    EXPECT_EQ(limited->minimumWidth(), 0);
}

TEST(KqResizingWidget, AChildWhosePassIsCurrentIsSkippedButItsChildrenAreVisited)
{
    // The outer window is at 2 while the inner widget has already had its pass at 1. The outer
    // pass leaves the inner size alone but still goes into it, so the grandchild grows from 10 to
    // 20.
    Window window(2.0f);
    auto* inner = new ScaledWidget(&window.widget);
    inner->resize(50, 20);
    QWidget* grandchild = FixedChild(inner, 10, 10);
    // The inner widget's own first pass at the factor 1 marks it current.
    EXPECT_FALSE(KqResizingWidget::ScaleWidgetTree(inner));
    ASSERT_TRUE(inner->GetResizingWidget()->IsResized());

    KqResizingWidget::ScaleWidgetTree(&window.widget);
    EXPECT_EQ(inner->size(), QSize(50, 20));
    EXPECT_EQ(inner->resizedCalls, 0);
    EXPECT_EQ(grandchild->size(), QSize(20, 20));
    // The parent's pass hands its factor down.
    EXPECT_EQ(inner->GetResizingWidget()->GetRatio(), 2.0f);
}

TEST(KqResizingWidget, ThePassAsksTheHooksOfTheLaterClasses)
{
    Window window(2.0f);
    auto* button = new HookedToolButton(&window.widget);
    // Differs from the 32 × 28 of the hook, so the results below show which of the two was used:
    // 64 × 56 comes from the hook, 20 × 20 would come from this size.
    button->resize(10, 10);
    auto* view = new HookedView(&window.widget);
    // For this kind the size goes to the view's hook and is handed over unscaled at once; the pass
    // later calls the hook again with 200 × 100.
    window.widget.SetScaledIconSize(view, ResizeKindFinderView, QSize(100, 50));
    EXPECT_EQ(view->itemSize, QSize(100, 50));
    KqResizingWidget::ScaleWidgetTree(&window.widget);
    EXPECT_EQ(button->baseSize(), QSize(32, 28));
    EXPECT_EQ(button->size(), QSize(64, 56));
    EXPECT_EQ(view->labelFontFactors, (std::vector<float>{2.0f}));
    EXPECT_EQ(view->itemSize, QSize(200, 100));
}

TEST(KqResizingWidget, ObjectsThatAreNotWidgetsAreLoggedWhenThePassScales)
{
    Window window(2.0f);
    auto* timer = new QTimer(&window.widget);
    timer->setObjectName(QStringLiteral("timer"));
    QString log;
    QString sheet;
    // Called directly because the log is handed back to the caller here, and ScaleWidgetTree takes
    // no log.
    window.resizer->ResizeChildren(&window.widget, log, sheet, false);
    EXPECT_TRUE(log.contains(QStringLiteral("timer is Not target for resizing\n"))) << log.toStdString();
}

TEST(KqResizingWidget, AddedComboAndSpinBoxesGetArrowRulesOfTheirScaledHeight)
{
    Window window(2.0f);
    auto* layout = new QVBoxLayout(&window.widget);
    // Made without a parent; adding it to the window's layout gives it one, and so an owner.
    auto* combo = new QComboBox;
    combo->resize(100, 20);
    window.widget.AddScaledWidget(combo, layout);
    EXPECT_EQ(layout->indexOf(combo), 0);
    // The width is 15 × 2 = 30 and the height 20 × 2 × 2 = 80. The rule stands at the end because
    // it is added after the sheet the box already has.
    EXPECT_TRUE(combo->styleSheet().endsWith(QStringLiteral("QComboBox::down-arrow{width:30px; height:80px;}")))
        << combo->styleSheet().toStdString();

    window.resizer->SetScaleFactor(1.3f);
    auto* spin = new QSpinBox;
    spin->resize(60, 20);
    window.widget.AddScaledWidget(spin, layout);
    // The width is 15 × 1.3 = 19.5. The height starts from half the box, as two arrows share it:
    // 10 × 1.3 × 1.3 = 16.9.
    EXPECT_TRUE(spin->styleSheet().endsWith(
        QStringLiteral("QSpinBox::up-arrow, QSpinBox::down-arrow{width:19.5px; height:16.9px;}")))
        << spin->styleSheet().toStdString();
}

TEST(KqResizingWidget, MenusTakeTheScaledMenuSheetAndAHeightFromTheirEntries)
{
    Window window(2.0f);
    QMenu menu;
    menu.addAction(QStringLiteral("A"));
    menu.addAction(QStringLiteral("B"));
    menu.addSeparator();
    // A submenu counts as an entry of its parent, so this is the third one in the height below,
    // which comes to (87 + 6) × 2 = 186.
    QMenu* sub = menu.addMenu(QStringLiteral("C"));
    sub->addAction(QStringLiteral("D"));
    window.widget.ApplyScaledMenuStyle(&menu);
    // Three entries of the theme's 25 pixels plus 4, one separator of 6, × 2.
    EXPECT_EQ(menu.maximumHeight(), (3 * (25 + 4) + 6) * 2);
    EXPECT_TRUE(menu.styleSheet().contains(QStringLiteral("padding-left: 30px; height: 50px;")));
    // The call is made for the outer menu alone, and submenus get the same sheet from it.
    EXPECT_EQ(sub->styleSheet(), menu.styleSheet());
}

TEST(KqResizingWidget, RemovingColumnWidthsDropsOnlyTheCountedColumns)
{
    Window window(2.0f);
    auto* tree = new QTreeWidget(&window.widget);
    tree->setColumnCount(4);
    for (int column = 0; column < 4; ++column)
        window.widget.SetScaledColumnWidth(tree, ResizeKindHeaderColumn, column, 50);
    // The 3 is a count from column 0, so the columns 0 to 2 lose their entries and column 3 keeps
    // its own. After the rescale they stay at the 50 they were set to, while column 3 doubles.
    window.widget.RemoveScaledValues(tree, 3, ScaledColumnWidthStore);
    EXPECT_EQ(window.resizer->CountScaledValues(tree), 1);
    window.widget.Rescale();
    for (int column = 0; column < 3; ++column)
        EXPECT_EQ(tree->columnWidth(column), 50) << column;
    EXPECT_EQ(tree->columnWidth(3), 100);
}

TEST(KqResizingWidget, EntriesOfADestroyedWidgetAreDroppedAndNeverTouched)
{
    Window window(2.0f);
    auto* child = new QLabel(&window.widget);
    auto* tree = new QTreeWidget(&window.widget);
    // Serves as a key after the deletion and must not be dereferenced from then on.
    const QObject* childAddress = child;
    window.widget.SetScaledGeometry(child, QRect(0, 0, 10, 10));
    window.widget.SetScaledMinimumHeight(child, 5);
    window.widget.SetScaledStyleSheet(child, QStringLiteral("QLabel{width: 3px;}"));
    window.widget.RegisterStyleSheet(child, 0, QStringLiteral("QLabel{width: 4px;}"), false);
    window.widget.SetScaledText(child, ResizeKindLabel, QStringLiteral("text"));
    window.widget.SetScaledPixmap(child, QSize(8, 8), QStringLiteral("/no/such/image.png"), true, false);
    window.widget.RegisterLabelIcon(child, QIcon());
    window.widget.SetScaledColumnWidth(tree, ResizeKindHeaderColumn, 0, 40);
    // One entry for each of the seven calls made for the label; the pixmap counts although its
    // image doesn't exist. The column width belongs to the tree and is not in this number.
    EXPECT_EQ(window.resizer->CountScaledValues(childAddress), 7);

    // The stores have to notice the deletion by themselves, since no call to RemoveScaledValues
    // comes before it.
    delete child;
    delete tree;
    EXPECT_EQ(window.resizer->CountScaledValues(childAddress), 0);
    EXPECT_EQ(window.resizer->CountScaledValues(tree), 0);
    // Each of these visits the stores; under the sanitizer build a stale
    // entry would be a use after free.
    window.widget.Rescale();
    window.widget.ReapplyStyleSheets(0);
    window.resizer->RestoreUnscaled();
    EXPECT_TRUE(KqResizingWidget::ScaleWidgetTree(&window.widget));

    // A store that outlives nothing: the window goes first, then the widget
    // it had registered, and no call reaches the deleted resizer.
    auto* other = new Window(2.0f);
    auto* outside = new QWidget;
    other->widget.SetScaledStyleSheet(outside, QStringLiteral("QWidget{width: 1px;}"));
    // Takes the resizer with it while the outside widget lives on, so the deletion that follows
    // has to find no link back to the stores.
    delete other;
    delete outside;

    // Without resizer the keyed sheets are dropped the same way.
    Library::GetInstance()->SetResizingUIEnabled(false);
    ScaledWidget plain;
    auto* keyed = new QWidget(&plain);
    plain.RegisterStyleSheet(keyed, 2, QStringLiteral("QWidget{width: 1px;}"), true);
    delete keyed;
    plain.ReapplyStyleSheets(2);
}

TEST(KqResizingWidget, LabelPixmapsAreRemadeAtTheScaledSize)
{
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const QString png = folder.filePath(QStringLiteral("dot.png"));
    QImage image(8, 8, QImage::Format_ARGB32);
    image.fill(Qt::red);
    ASSERT_TRUE(image.save(png));

    Window window(2.0f);
    auto* byPath = new QLabel(&window.widget);
    // The label is registered without a size of its own, so its base size of 10 × 10 is used and
    // gives 20 × 20. The other label is registered with 6 × 6 and gives 12 × 12.
    byPath->setBaseSize(10, 10);
    auto* bySize = new QLabel(&window.widget);
    auto* unknown = new QLabel(&window.widget);
    unknown->setObjectName(QStringLiteral("unknown"));
    window.resizer->RegisterLabelPixmap(byPath, png, QSize(), true);
    window.widget.SetScaledPixmap(bySize, QSize(6, 6), png, false, false);
    EXPECT_EQ(bySize->pixmap().size(), QSize(6, 6));

    QString log;
    // The pixmap is made again from the file at the target size and not by stretching the one on
    // show.
    EXPECT_TRUE(window.widget.ResizeLabel(byPath, log));
    EXPECT_EQ(byPath->pixmap().size(), QSize(20, 20));
    EXPECT_TRUE(window.widget.ResizeLabel(bySize, log));
    EXPECT_EQ(bySize->pixmap().size(), QSize(12, 12));
    EXPECT_TRUE(log.isEmpty());
    // A label that was not registered is reported in the log by its object name and is no failure
    // of the others.
    EXPECT_FALSE(window.widget.ResizeLabel(unknown, log));
    EXPECT_TRUE(log.startsWith(QStringLiteral("unknown 's not found in m_QLabelMap\n")));
}

TEST(KqResizingWidget, ScaledPixmapsComeAtTheAskedSize)
{
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const QString svg = folder.filePath(QStringLiteral("box.svg"));
    QFile file(svg);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"4\" height=\"2\">"
               "<rect width=\"4\" height=\"2\" fill=\"#00ff00\"/></svg>");
    // Closed before loading, so that the written text has left the file's buffer.
    file.close();
    const QPixmap drawn = LoadScaledPixmap(svg, QSize(30, 20));
    // A drawing fills the asked size even where the proportions differ: 4 × 2 becomes 30 × 20. The
    // raster image below keeps its own, so 8 × 4 asked for at 16 × 16 becomes 16 × 8.
    EXPECT_EQ(drawn.size(), QSize(30, 20));
    // A pixel in the middle shows that something was drawn and not just a blank pixmap of the
    // right size.
    EXPECT_EQ(drawn.toImage().pixelColor(15, 10), QColor(0, 255, 0));

    const QString png = folder.filePath(QStringLiteral("wide.png"));
    QImage image(8, 4, QImage::Format_ARGB32);
    image.fill(Qt::blue);
    ASSERT_TRUE(image.save(png));
    EXPECT_EQ(LoadScaledPixmap(png, QSize(16, 16)).size(), QSize(16, 8));
    EXPECT_TRUE(LoadScaledPixmap(QString(), QSize(16, 16)).isNull());
    EXPECT_TRUE(LoadScaledPixmap(folder.filePath(QStringLiteral("missing.png")), QSize(16, 16)).isNull());
}

TEST(KqResizingWidget, ViewLabelFontsScaleFromTheirCreatedSizes)
{
    std::vector<int> faces = {10, 12, 15, 20, 30};
    // A copy that stays fixed while the setters change `faces`. The getters read from it, which is
    // how a second call with 1.3 gives 13 again and not 16.
    const std::vector<int> created = faces;
    std::vector<KqResizingWidgetInterface::ViewLabelFont> fonts;
    for (size_t i = 0; i < faces.size(); ++i)
        fonts.push_back({[&created, i] { return created[i]; }, [&faces, i](int size) { faces[i] = size; }});
    KqResizingWidgetInterface::SetGarmentWindowLabelFonts(fonts);

    KqResizingWidgetInterface::ScaleGarmentWindowLabelFonts(1.3f);
    EXPECT_EQ(faces[0], 13);
    KqResizingWidgetInterface::ScaleGarmentWindowLabelFonts(1.3f);
    EXPECT_EQ(faces[0], 13);
    KqResizingWidgetInterface::ScaleGarmentWindowLabelFonts(2.0f);
    EXPECT_EQ(faces, (std::vector<int>{20, 24, 30, 40, 60}));
    // The other window's labels are apart.
    KqResizingWidgetInterface::ScalePatternWindowLabelFonts(1.3f);
    EXPECT_EQ(faces[0], 20);
    // The callbacks refer to the local vectors of this test and are held beyond it, so they have
    // to be taken out before the vectors are gone.
    KqResizingWidgetInterface::SetGarmentWindowLabelFonts({});
}
