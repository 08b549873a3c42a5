// The designer form of the main window, set up on a plain QMainWindow: its
// objects, their properties and texts, and the menus with their entries.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QCoreApplication>
#include <QFile>
#include <QGridLayout>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QSet>
#include <QStringList>
#include <QTranslator>
#include <QXmlStreamReader>
#include <map>
#include <memory>

#include "support/WarningCapture.h"
#include "ui_Quilvanix.h"

using Quilvane::Ui::QuilvanixClass;

namespace {

const QString kFormData = QStringLiteral(QV_TEST_DATA_DIR "/QuilvanixForm/");

QStringList ReadLines(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        return {};
    QStringList lines = QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'));
    if (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast();
    return lines;
}

// A plain main window with the form set up on it, and the form's actions in
// creation order (the window's direct child actions).
struct FormWindow {
    QMainWindow window;
    QuilvanixClass ui;
    QList<QAction*> actions;

    explicit FormWindow(const QString& windowName = {})
    {
        window.setObjectName(windowName);
        // The icons' image files come from the image script and may not be
        // drawn yet; setting the form up warns of nothing else.
        QuilvanixTest::WarningCapture warnings;
        ui.setupUi(&window);
        for (const QString& warning : warnings.Warnings())
            EXPECT_TRUE(warning.contains(QStringLiteral("Cannot open file ':/Quilvanix/Resources/")))
                << warning.toStdString();
        actions = window.findChildren<QAction*>(Qt::FindDirectChildrenOnly);
    }
    QAction* Action(const QString& name) const { return window.findChild<QAction*>(name, Qt::FindDirectChildrenOnly); }
    QMenu* Menu(const QString& name) const { return window.findChild<QMenu*>(name); }
    int Count(bool (*test)(const QAction*)) const
    {
        int n = 0;
        for (const QAction* action : actions)
            n += test(action) ? 1 : 0;
        return n;
    }
};

// Reads how many slots a signal reaches; receivers() is protected.
struct SignalReceivers : QObject {
    static int Count(const QObject* object, const char* signal)
    {
        return (object->*(&SignalReceivers::receivers))(signal);
    }
};

// An entry of a menu as the fixture writes it: a separator is "-", a submenu
// the submenu's object name, an action its object name.
QString EntryName(const QAction* entry)
{
    if (entry->isSeparator())
        return QStringLiteral("-");
    if (entry->menu() != nullptr)
        return entry->menu()->objectName();
    return entry->objectName();
}

} // namespace

TEST(QuilvanixForm, MembersHoldTheObjectsOfTheirNamesInOrder)
{
    const QStringList names = ReadLines(kFormData + QStringLiteral("members.txt"));
    ASSERT_EQ(names.size(), 750 + 3 + 75);
    FormWindow form;
    // The form is a plain structure of object pointers in declaration order.
    static_assert(sizeof(QuilvanixClass) == (750 + 3 + 75) * sizeof(void*));
    const auto* members = reinterpret_cast<QObject* const*>(&form.ui);
    for (int i = 0; i < names.size(); ++i) {
        ASSERT_NE(members[i], nullptr) << i;
        EXPECT_EQ(members[i]->objectName(), names[i]) << i;
    }
    EXPECT_TRUE(form.ui.action_NewFile->inherits("QAction"));
    EXPECT_TRUE(form.ui.menuScript->inherits("QMenu"));
    // The window's own actions are exactly the 750, created in member order.
    ASSERT_EQ(form.actions.size(), 750);
    for (int i = 0; i < 750; ++i)
        EXPECT_EQ(form.actions[i]->objectName(), names[i]) << i;
    EXPECT_EQ(form.window.findChildren<QMenu*>().size(), 75);
}

TEST(QuilvanixForm, ConfiguresTheWindowCentralWidgetAndMenuBar)
{
    FormWindow form;
    QMainWindow& window = form.window;
    EXPECT_EQ(window.objectName(), QStringLiteral("QuilvanixClass"));
    EXPECT_EQ(window.windowModality(), Qt::NonModal);
    EXPECT_EQ(window.size(), QSize(1070, 805));
    EXPECT_TRUE(window.hasMouseTracking());
    EXPECT_EQ(window.focusPolicy(), Qt::StrongFocus);
    EXPECT_EQ(window.toolButtonStyle(), Qt::ToolButtonTextBesideIcon);
    EXPECT_FALSE(window.documentMode());
    EXPECT_TRUE(window.isDockNestingEnabled());
    EXPECT_EQ(window.dockOptions(),
              QMainWindow::AnimatedDocks | QMainWindow::AllowNestedDocks | QMainWindow::AllowTabbedDocks);
    EXPECT_TRUE(window.windowTitle().isEmpty());
    EXPECT_TRUE(window.accessibleName().isEmpty());

    ASSERT_EQ(window.centralWidget(), form.ui.centralWg);
    EXPECT_EQ(form.ui.centralWg->sizePolicy().horizontalPolicy(), QSizePolicy::Expanding);
    EXPECT_EQ(form.ui.centralWg->sizePolicy().verticalPolicy(), QSizePolicy::Expanding);
    EXPECT_EQ(form.ui.centralWg->layout(), form.ui.gridLayout);
    EXPECT_EQ(form.ui.gridLayout->spacing(), 6);
    EXPECT_EQ(form.ui.gridLayout->contentsMargins(), QMargins(0, 0, 0, 0));
    EXPECT_EQ(form.ui.gridLayout->count(), 0);

    EXPECT_EQ(window.menuBar(), form.ui.myMenuBar);
    EXPECT_FALSE(form.ui.myMenuBar->isDefaultUp());
    EXPECT_TRUE(form.ui.menuPlay_Speed->acceptDrops());
    EXPECT_FALSE(form.ui.menuPlay_Speed->isTearOffEnabled());
    EXPECT_EQ(form.ui.menu_2DPattern_Create->geometry(), QRect(595, 149, 188, 248));

    // Nothing of the form but the actions and the two widgets hangs on the window.
    for (QObject* child : window.children()) {
        if (qobject_cast<QAction*>(child) != nullptr || child == form.ui.centralWg || child == form.ui.myMenuBar)
            continue;
        EXPECT_TRUE(qobject_cast<QLayout*>(child) != nullptr) << child->metaObject()->className();
    }
}

TEST(QuilvanixForm, AWindowWithANameKeepsIt)
{
    FormWindow form(QStringLiteral("MyWindow"));
    EXPECT_EQ(form.window.objectName(), QStringLiteral("MyWindow"));
}

TEST(QuilvanixForm, PropertyCountsOfTheActions)
{
    FormWindow form;
    EXPECT_EQ(form.Count([](const QAction* a) { return a->isCheckable(); }), 284);
    EXPECT_EQ(form.Count([](const QAction* a) { return a->isChecked(); }), 33);
    // A hidden action is also disabled: the 23 the form disables and the hidden preset button.
    EXPECT_EQ(form.Count([](const QAction* a) { return !a->isEnabled(); }), 24);
    EXPECT_EQ(form.Count([](const QAction* a) { return !a->isVisible(); }), 3);
    EXPECT_EQ(form.Count([](const QAction* a) { return !a->isIconVisibleInMenu(); }), 13);
    EXPECT_EQ(form.Count([](const QAction* a) { return !a->autoRepeat(); }), 2);
    EXPECT_EQ(form.Count([](const QAction* a) { return a->shortcutContext() == Qt::ApplicationShortcut; }), 1);
    EXPECT_EQ(form.Count([](const QAction* a) { return a->shortcutContext() == Qt::WidgetShortcut; }), 2);
    EXPECT_EQ(form.Count([](const QAction* a) { return a->menuRole() != QAction::TextHeuristicRole; }), 2);
    EXPECT_EQ(form.Count([](const QAction* a) { return a->font().resolveMask() != 0; }), 1);
    // An icon given by the form exists even while its image files are missing.
    EXPECT_EQ(form.Count([](const QAction* a) { return a->icon().cacheKey() != 0; }), 183);

    QSet<QKeySequence> keys;
    int shortcuts = 0;
    for (const QAction* action : form.actions) {
        EXPECT_LE(action->shortcuts().size(), 1) << action->objectName().toStdString();
        if (!action->shortcut().isEmpty()) {
            ++shortcuts;
            keys.insert(action->shortcut());
        }
    }
    EXPECT_EQ(shortcuts, 94);
    EXPECT_EQ(keys.size(), 89);

    // Without an own tool tip or icon text an action shows its text there, so
    // a changed text tells which actions have their own.
    int toolTips = 0;
    int iconTexts = 0;
    for (QAction* action : form.actions) {
        const QString text = action->text();
        action->setText(QStringLiteral("Probe"));
        toolTips += action->toolTip() != QStringLiteral("Probe") ? 1 : 0;
        iconTexts += action->iconText() != QStringLiteral("Probe") ? 1 : 0;
        action->setText(text);
    }
    EXPECT_EQ(toolTips, 170);
    EXPECT_EQ(iconTexts, 15);
}

TEST(QuilvanixForm, SampleTextsShortcutsAndStates)
{
    FormWindow form;
    struct Case {
        const char* name;
        QString text;
        QString toolTip; // as shown: the text (stripped) where the action has none of its own
        QString iconText; // as shown
        QString shortcut; // portable text
    };
    const Case cases[] = {
        {"action_NewFile", "New", "New", "New", "Ctrl+N"},
        {"action_LoadPose", "Pose", "Pose", "Pose", "Ctrl+Shift+P"},
        {"action_SimStop", "Simulate", "Simulate (Space)", "Simulate", "Space"},
        {"actionSeamLine_Stitching", "Seamline Topstitch", "Seamline Topstitch", "Seamline Topstitch", ";"},
        {"actionShow_All_Patterns_in_Window", "Zoom Extents All", "Zoom Extents All", "Zoom Extents All", ")"},
        {"action_ClothWireFrame", "Mesh", "Mesh", "Mesh", "Alt+5"},
        {"actionDelete", "Delete", "Delete", "Delete", "Del"},
        {"actionDelete_Measure", "Delete Measure", "Delete Measure", "Delete Measure", "Del"},
        {"action_Increase_Gizmo_Scale", "Increase Gizmo Scale", "Increase Gizmo Scale", "Increase Gizmo Scale", "]"},
        // A doubled ampersand displays as one.
        {"actionCutAndSewPattern2D", "Cut && Sew", "Cut & Sew", "Cut & Sew", ""},
        {"actionCutAndSewPattern3D", "   Cut && Sew", "Cut & Sew", "Cut & Sew", ""},
        {"action_QA", "Q&&A", "Q&A", "Q&A", ""},
        {"action_New_In_Norrat3D", "New Features && Version Archive", "New Features && Version Archive",
         "New Features && Version Archive", ""},
        // Indented sub-entries keep their leading spaces; the derived texts are trimmed.
        {"actionMaya_Cache", "    Maya Cache (MC)", "Maya Cache (MC)", "Maya Cache (MC)", ""},
        {"actionSeam_Line_Puckering", "Seamline Puckering", "Seamline Puckering", "Seamline Puckering", ""},
        {"actionOuter_Seam_Allowance_Toolbar", "Seam Allowance  Toolbar", "Seam Allowance  Toolbar",
         "Seam Allowance  Toolbar", ""},
        {"actionLight2", "2", "2", "2", ""},
        // The language entries name themselves in their own language.
        {"actionEnglish", "English", "English", "English", ""},
        {"actionKorean", QString::fromUtf8("한국어"), "Korean", "Korean", ""},
        {"actionArabic", QString::fromUtf8("العربية"), "Arabic", "Arabic", ""},
        {"actionPortuguese_Brazil", QString::fromUtf8("Português"), "Portugues", "Portugues", ""},
        {"actionTaiwan", QString::fromUtf8("臺灣語"), QString::fromUtf8("臺灣語"), QString::fromUtf8("臺灣語"), ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QAction* action = form.Action(QString::fromLatin1(c.name));
        ASSERT_NE(action, nullptr);
        EXPECT_EQ(action->text(), c.text);
        EXPECT_EQ(action->toolTip(), c.toolTip);
        EXPECT_EQ(action->iconText(), c.iconText);
        EXPECT_EQ(action->shortcut().toString(QKeySequence::PortableText), c.shortcut);
    }

    EXPECT_EQ(form.ui.action_SimStop->shortcutContext(), Qt::ApplicationShortcut);
    EXPECT_EQ(form.ui.action_EditCopy->shortcutContext(), Qt::WindowShortcut);
    EXPECT_EQ(form.ui.actionAnimation_Play->shortcutContext(), Qt::WidgetShortcut);
    EXPECT_FALSE(form.ui.action_MotionStart->autoRepeat());
    EXPECT_EQ(form.ui.action_Increase_Gizmo_Scale->menuRole(), QAction::AboutQtRole);
    EXPECT_EQ(form.ui.action_Decrease_Gizmo_Scale->menuRole(), QAction::NoRole);
    EXPECT_EQ(form.ui.actionShow_Base_Line->font().styleStrategy(), QFont::PreferAntialias);
    EXPECT_TRUE(form.ui.actionShow_Base_Line->font().kerning());
    EXPECT_TRUE(form.ui.action_ShowCloth->isCheckable());
    EXPECT_TRUE(form.ui.action_ShowCloth->isChecked());
    EXPECT_TRUE(form.ui.actionEnglish->isCheckable());
    EXPECT_FALSE(form.ui.actionEnglish->isChecked());
    EXPECT_FALSE(form.ui.action_Import_Animation_Menu->isEnabled());
    EXPECT_EQ(form.ui.action_GarmentInfo->icon().cacheKey(), 0);
    EXPECT_TRUE(form.ui.action_GarmentInfo->isIconVisibleInMenu());
}

TEST(QuilvanixForm, HiddenAndDisabledTextileEntries)
{
    FormWindow form;
    for (QAction* action :
         {form.ui.actionTextile_Coordination_File_Load, form.ui.actionTextile_Coordination_File_Save}) {
        SCOPED_TRACE(action->objectName().toStdString());
        EXPECT_FALSE(action->isVisible());
        EXPECT_FALSE(action->isEnabled());
        EXPECT_EQ(action->text(), QStringLiteral("Textile Coordination"));
    }
    EXPECT_TRUE(form.ui.menu_OpenFile->actions().contains(form.ui.actionTextile_Coordination_File_Load));
    EXPECT_TRUE(form.ui.menu_SaveFile->actions().contains(form.ui.actionTextile_Coordination_File_Save));
    EXPECT_FALSE(form.ui.actionDefine_as_a_Preset_Button->isVisible());
}

TEST(QuilvanixForm, EveryMenuHasItsTitleParentAndEntriesInOrder)
{
    // One line per menu: object name, title, entries; the first line is the menu bar.
    const QStringList lines = ReadLines(kFormData + QStringLiteral("menus.txt"));
    ASSERT_EQ(lines.size(), 1 + 75);
    FormWindow form;
    std::map<QString, QString> parentOf;
    QSet<QAction*> entered;
    for (const QString& line : lines) {
        QStringList fields = line.split(QLatin1Char('\t'));
        ASSERT_GE(fields.size(), 2) << line.toStdString();
        const QString name = fields.takeFirst();
        const QString title = fields.takeFirst();
        SCOPED_TRACE(name.toStdString());
        QWidget* menu =
            name == QStringLiteral("myMenuBar") ? static_cast<QWidget*>(form.ui.myMenuBar) : form.Menu(name);
        ASSERT_NE(menu, nullptr);
        if (auto* asMenu = qobject_cast<QMenu*>(menu)) {
            EXPECT_EQ(asMenu->title(), title);
        }
        QStringList shown;
        for (QAction* entry : menu->actions()) {
            shown << EntryName(entry);
            if (entry->menu() != nullptr)
                parentOf[entry->menu()->objectName()] = name;
            else if (!entry->isSeparator())
                entered.insert(entry);
        }
        EXPECT_EQ(shown, fields);
    }
    // Each menu is a child of the menu or menu bar that holds it, so every
    // menu is an entry of exactly its parent.
    ASSERT_EQ(parentOf.size(), 75u);
    for (const auto& [menu, parent] : parentOf) {
        SCOPED_TRACE(menu.toStdString());
        EXPECT_EQ(form.Menu(menu)->parent()->objectName(), parent);
    }
    EXPECT_EQ(parentOf[QStringLiteral("menu3D_Garment")], QStringLiteral("menuPop_up_Menus"));
    EXPECT_EQ(parentOf[QStringLiteral("menuAvatar")], QStringLiteral("menuPop_up_Menus"));
    EXPECT_EQ(parentOf[QStringLiteral("menu_3DGarment_Reverse_Arrange")], QStringLiteral("menu3D_Garment"));
    EXPECT_EQ(parentOf[QStringLiteral("menuAttach_Pattern")], QStringLiteral("menu2D_Pattern"));
    EXPECT_EQ(parentOf[QStringLiteral("menu_Display_Window")], QStringLiteral("menuDisplay"));

    // 476 actions are menu entries, three of them in two menus as one object.
    EXPECT_EQ(entered.size(), 476);
    EXPECT_TRUE(form.ui.menuSewing->actions().contains(form.ui.actionGlue));
    EXPECT_TRUE(form.ui.menuMaterials_2->actions().contains(form.ui.actionGlue));
    EXPECT_TRUE(form.ui.menuRecent->actions().isEmpty());
    EXPECT_TRUE(form.ui.menuCamera_Properties->actions().isEmpty());
    for (QObject* owner : {static_cast<QObject*>(form.ui.actionGlue), static_cast<QObject*>(form.ui.centralWg),
                           static_cast<QObject*>(form.ui.myMenuBar)})
        EXPECT_EQ(owner->parent(), &form.window);
}

TEST(QuilvanixForm, NoActionIsConnected)
{
    FormWindow form;
    // A menu listens to the triggering and hovering of its own entries; nothing else may.
    std::map<const QAction*, int> menusHolding;
    for (const QMenu* menu : form.window.findChildren<QMenu*>()) {
        for (const QAction* entry : menu->actions())
            ++menusHolding[entry];
    }
    for (const QAction* action : form.actions) {
        SCOPED_TRACE(action->objectName().toStdString());
        const int menus = menusHolding.count(action) != 0 ? menusHolding.at(action) : 0;
        EXPECT_EQ(SignalReceivers::Count(action, SIGNAL(triggered(bool))), menus);
        EXPECT_EQ(SignalReceivers::Count(action, SIGNAL(hovered())), menus);
        EXPECT_EQ(SignalReceivers::Count(action, SIGNAL(toggled(bool))), 0);
        EXPECT_EQ(SignalReceivers::Count(action, SIGNAL(changed())), 0);
    }
    EXPECT_EQ(menusHolding.at(form.ui.actionGlue), 2);
}

namespace {

// Marks every string it translates, so an untranslated text stands out.
class MarkingTranslator : public QTranslator {
public:
    QString translate(const char* context, const char* sourceText, const char* disambiguation, int) const override
    {
        // Qt's own messages have contexts of their own; they stay as they are.
        if (!QByteArray(context).endsWith("QuilvanixClass"))
            return {};
        contexts.insert(QString::fromLatin1(context));
        if (disambiguation != nullptr)
            ++disambiguations;
        return QStringLiteral("T:") + QString::fromUtf8(sourceText);
    }
    bool isEmpty() const override { return false; }
    mutable QSet<QString> contexts;
    mutable int disambiguations = 0;
};

} // namespace

TEST(QuilvanixForm, TranslatorDecidesEveryTextButTheLanguageNames)
{
    MarkingTranslator translator;
    QCoreApplication::installTranslator(&translator);
    auto removeTranslator = std::unique_ptr<MarkingTranslator, void (*)(MarkingTranslator*)>(
        &translator, [](MarkingTranslator* t) { QCoreApplication::removeTranslator(t); });
    FormWindow form;
    // One context for all strings of the form, named after its class.
    EXPECT_EQ(translator.contexts.size(), 1);
    EXPECT_EQ(translator.disambiguations, 0);
    int untranslated = 0;
    for (const QAction* action : form.actions) {
        if (!action->text().startsWith(QStringLiteral("T:")))
            ++untranslated;
    }
    EXPECT_EQ(untranslated, 12);
    EXPECT_EQ(form.ui.actionFrench->text(), QString::fromUtf8("Français"));
    EXPECT_EQ(form.ui.actionFrench->toolTip(), QStringLiteral("T:French"));
    EXPECT_EQ(form.ui.action_LoadPose->shortcut(), QKeySequence(QStringLiteral("T:Ctrl+Shift+P")));
    for (const QMenu* menu : form.window.findChildren<QMenu*>())
        EXPECT_TRUE(menu->title().startsWith(QStringLiteral("T:"))) << menu->objectName().toStdString();
}

TEST(QuilvanixForm, FormFileSetsTheDefaultValuedPropertiesInTheirOrder)
{
    // Properties set to their default value leave no trace on the objects;
    // the designer file shows them, and the order every action sets them in.
    QFile file(QStringLiteral(QV_TEST_DATA_DIR "/../../src/Quilvanix.ui"));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    QXmlStreamReader xml(&file);
    const QStringList order = {"checkable",  "checked", "enabled",           "icon",    "text",
                               "iconText",   "toolTip", "shortcut",          "font",    "shortcutContext",
                               "autoRepeat", "visible", "iconVisibleInMenu", "menuRole"};
    std::map<QString, int> explicitValues; // "property=value" -> actions
    int actions = 0;
    QString action;
    int lastIndex = -1;
    QString property;
    while (!xml.atEnd()) {
        xml.readNext();
        if (xml.isStartElement() && xml.name() == QStringLiteral("action")) {
            ++actions;
            action = xml.attributes().value(QStringLiteral("name")).toString();
            lastIndex = -1;
        } else if (xml.isEndElement() && xml.name() == QStringLiteral("action")) {
            action.clear();
        } else if (!action.isEmpty() && xml.isStartElement() && xml.name() == QStringLiteral("property")) {
            property = xml.attributes().value(QStringLiteral("name")).toString();
            const int index = order.indexOf(property);
            EXPECT_GT(index, lastIndex) << action.toStdString() << " " << property.toStdString();
            lastIndex = index;
        } else if (!action.isEmpty() && xml.isStartElement() && xml.name() == QStringLiteral("bool")) {
            ++explicitValues[property + QLatin1Char('=') + xml.readElementText()];
        }
    }
    ASSERT_FALSE(xml.hasError()) << xml.errorString().toStdString();
    EXPECT_EQ(actions, 750);
    EXPECT_EQ(explicitValues["checkable=true"], 284);
    EXPECT_EQ(explicitValues["checkable=false"], 20);
    EXPECT_EQ(explicitValues["checked=true"], 33);
    EXPECT_EQ(explicitValues["checked=false"], 11);
    EXPECT_EQ(explicitValues["enabled=false"], 23);
    EXPECT_EQ(explicitValues["enabled=true"], 18);
    EXPECT_EQ(explicitValues["visible=false"], 3);
    EXPECT_EQ(explicitValues["visible=true"], 2);
    EXPECT_EQ(explicitValues["iconVisibleInMenu=false"], 13);
    EXPECT_EQ(explicitValues["iconVisibleInMenu=true"], 1);
    EXPECT_EQ(explicitValues["autoRepeat=false"], 2);
}
