/*
 * Builds the real main window and the real start-up object, then reads the results back through
 * process-wide singletons: the Library, the version record, the style record and the installed
 * services. Tests with a bare Quilvanix check what the window registers; those with
 * InitializeApplication also check what start-up installs and what its destructor takes away.
 * Singletons outlive the objects under test, so inner braces end an object's life before the
 * checks that need it gone. Two further tests compare the style sheet and the designer form with
 * the compiled resources.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QDirIterator>
#include <QFile>
#include <QFontInfo>
#include <QImage>
#include <QPointer>
#include <QPushButton>
#include <QRegularExpression>
#include <QSettings>
#include <QSplitter>
#include <QStyle>
#include <QStyleOptionButton>
#include <QSurfaceFormat>
#include <QTemporaryDir>
#include <QTimer>
#include <QXmlStreamReader>

#include "FileType.h"
#include "GraphicsView.h"
#include "InitializeApplication.h"
#include "KqWidget/DialogMessagePresenter.h"
#include "KqWidget/KqMainDockWidget.h"
#include "QtView2D.h"
#include "QtView3D.h"
#include "Quilvanix.h"
#include "Source/Cloth/ClothControllerDrawing.h"
#include "Source/Cloth/Trim/ButtonHole.h"
#include "Source/Common/ProgramVersion.h"
#include "Source/Common/WorkFolders.h"
#include "Source/Ingredient/Animation/PlayMode.h"
#include "Source/Ingredient/Element/Element.h"
#include "Source/Ingredient/Element/UIDElement.h"
#include "Source/Ingredient/Library/Library.h"
#include "Source/Ingredient/Material/ColorAndStyleSheet.h"
#include "Source/Ingredient/Mesh/MatMesh.h"
#include "Source/Ingredient/Mesh/MatShapeDrawing.h"
#include "Source/Ingredient/Services.h"
#include "Source/PatternEditor/Editor/PatternEditor.h"
#include "Source/PatternEditor/Garment/Coordination.h"
#include "SplashWidget.h"
#include "View2DWidget.h"
#include "View3DWidget.h"
#include "support/DocumentPatternEditor.h"
#include "support/TestEnvironment.h"
#include "support/TestFiles.h"

using namespace Quilvane;

// The window registers itself with the Library while it is constructed and withdraws in its
// destructor. The last check therefore has to stand outside the inner block.
TEST(Quilvanix, WindowIsTheLibrarysMainFrameWhileItExists)
{
    // The window's title is the product text of the version record.
    ProgramVersion::GetInstance()->Set(71, 4, 1, 99, 32511, QStringLiteral("Quilvanix Test"), 1);
    {
        Quilvanix window;
        EXPECT_EQ(Library::GetInstance()->GetMainFrame(), &window);
        EXPECT_EQ(window.windowTitle(), QStringLiteral("Quilvanix Test"));
        // A document's name goes before it.
        window.ShowDocumentName(FileType::Project, QStringLiteral("/tmp/look.Zprj"));
        // Only the last part of the path is kept, extension included: /tmp/look.Zprj becomes
        // look.Zprj. The main title adds the product text after it, while the 3D dock shows the
        // name alone.
        EXPECT_EQ(window.windowTitle(), QStringLiteral("look.Zprj - Quilvanix Test"));
        EXPECT_EQ(window.Get3DWindowDock()->windowTitle(), QStringLiteral("look.Zprj"));
    }
    // A frame pointer left behind here would point at a destroyed window.
    EXPECT_EQ(Library::GetInstance()->GetMainFrame(), nullptr);
}

// A window that goes away may clear the Library's frame only when that frame is itself. The second
// window dies while the first is installed, so an unconditional reset in the destructor would show
// up as null in the last check.
TEST(Quilvanix, AnotherWindowKeepsTheInstalledFrame)
{
    QuilvanixTest::InstallPatternEditorQueries();
    Quilvanix first;
    {
        Quilvanix second;
        // One document, one pattern editor: the first window's.
        EXPECT_EQ(second.Get2DViewWidget()->GetScene()->GetPatternEditor(),
                  first.Get2DViewWidget()->GetScene()->GetPatternEditor());
        // Puts the first window back by hand, whatever the second constructor left installed, so
        // that the second destructor meets a frame that is not its own.
        Library::GetInstance()->SetMainFrame(&first);
    }
    EXPECT_EQ(Library::GetInstance()->GetMainFrame(), &first);
}

TEST(Quilvanix, AnswersForBothViews)
{
    QuilvanixTest::InstallPatternEditorQueries();
    Quilvanix window;
    View2DWidget* host2D = window.Get2DViewWidget();
    View3DWidget* host3D = window.Get3DViewWidget();
    ASSERT_NE(host2D, nullptr);
    ASSERT_NE(host3D, nullptr);
    // Both views draw with the one format of the window.
    for (const QSurfaceFormat& format : {host2D->format(), host3D->format()}) {
        // A compatibility profile keeps the old fixed-function OpenGL calls available beside the
        // newer ones; a core profile would refuse them.
        EXPECT_EQ(format.profile(), QSurfaceFormat::CompatibilityProfile);
        EXPECT_EQ(format.depthBufferSize(), 24);
        EXPECT_EQ(format.stencilBufferSize(), 8);
    }
    // Get2DView and Get2DWindowHost answer with the same scene object, and both scenes point back
    // at the window that holds them.
    EXPECT_EQ(window.Get2DView(), host2D->GetScene());
    EXPECT_EQ(window.Get2DWindowHost(), host2D->GetScene());
    EXPECT_EQ(window.Get3DView(), host3D->GetScene());
    EXPECT_EQ(host3D->GetScene()->GetMainWindow(), &window);
    EXPECT_EQ(host2D->GetScene()->GetMainWindow(), &window);
    // The core's 2D view is the window's, through the Library.
    EXPECT_EQ(Library::GetInstance()->GetView2D(), host2D->GetScene());
    // The window makes the document's pattern editor, which the 2D view
    // shows, and it goes with the window.
    PatternEditor* editor = Library::GetInstance()->GetPatternEditor();
    ASSERT_NE(editor, nullptr);
    EXPECT_EQ(host2D->GetScene()->GetPatternEditor(), editor);
    EXPECT_EQ(editor->GetMainFrame(), &window);
}

TEST(InitializeApplication, BuildsTheDocumentAndTearsTheSingletonsDown)
{
    // Filled with non-zero numbers first, so that the zero generation at the end shows a record
    // that was reset and not one that was never set.
    ProgramVersion::GetInstance()->Set(71, 4, 1, 99, 32511, QStringLiteral("Quilvanix"), 1);
    {
        InitializeApplication initializer(nullptr, nullptr, nullptr);
        // The window and the document are looked at after this call. The services test below
        // leaves it out, because the services are there from construction on.
        initializer.CreateMainFrame();
        ASSERT_NE(initializer.GetMainWindow(), nullptr);
        Library* library = Library::GetInstance();
        EXPECT_EQ(library->GetMainFrame(), initializer.GetMainWindow());
        EXPECT_FALSE(library->GetColorways().empty());
        // The 2D view shows the document's pattern editor.
        ASSERT_NE(library->GetPatternEditor(), nullptr);
        EXPECT_EQ(initializer.GetMainWindow()->Get2DViewWidget()->GetScene()->GetPatternEditor(),
                  library->GetPatternEditor());
    }
    // A fresh document library after the tear-down: no window, no document.
    EXPECT_EQ(Library::GetInstance()->GetMainFrame(), nullptr);
    // The list was checked to be filled inside the block, so an empty one shows that nothing of
    // the old document survived the tear-down.
    EXPECT_TRUE(Library::GetInstance()->GetColorways().empty());
    // The version record goes at exit too; a new one is empty.
    EXPECT_EQ(ProgramVersion::GetInstance()->GetGeneration(), 0u);
}

TEST(InitializeApplication, InstallsTheServicesWhoseSubsystemsExistUntilItGoes)
{
    QTemporaryDir temp;
    ASSERT_TRUE(temp.isValid());
    // Qt's temporary path follows TMPDIR on Unix, so a work folder made there lands in a directory
    // that QTemporaryDir removes. The variable is changed before start-up runs, and the old value
    // is kept for the end of the test.
    const QByteArray oldTemp = qgetenv("TMPDIR");
    qputenv("TMPDIR", QFile::encodeName(temp.path()));
    {
        InitializeApplication initializer(nullptr, nullptr, nullptr);
        // Start-up walked the whole record: every layer gave its installs.
        EXPECT_EQ(GetStartUpEntriesWithoutInstall(), std::vector<std::string>());
        // The same getters must give null after the block. The two sets of checks together show
        // that the start-up object both installs these services and removes them.
        EXPECT_NE(GetMatShapeDrawing(), nullptr);
        EXPECT_NE(GetClothControllerDrawing(), nullptr);
        EXPECT_NE(GetButtonHoleDrawing(), nullptr);
        // The pattern editor's mode tools come from the window layer's factory.
        EXPECT_TRUE(PatternEditor::GetEditModeWindowHooks().makeCompanionTool);
        // Messages reach the user in the kit's message box.
        EXPECT_NE(dynamic_cast<DialogMessagePresenter*>(GetMessagePresenter()), nullptr);
        // Drawn for a buttonhole: one kind with buttons once the trims' test is in.
        const PrintOverlayMatMesh holeOverlay(nullptr, nullptr, nullptr, true);
        // The answer comes from a test that start-up installs and not from the overlay alone: an
        // overlay built with the same arguments after the block is no longer button-like.
        EXPECT_TRUE(IsButtonLikeElement(&holeOverlay));
        // Work folders are numbered by the Library's counter.
        Library::GetInstance()->SetFolderCounter(4242);
        QString folder;
        ASSERT_TRUE(GetWritableWorkFolder(folder));
        EXPECT_TRUE(folder.endsWith(QStringLiteral("/4242/"))) << folder.toStdString();
        // The counter was set to 4242, the folder took that number, and the next one is 4243, so
        // one request for a folder uses up one number.
        EXPECT_EQ(Library::GetInstance()->NextFolderNumber(), 4243);
    }
    const PrintOverlayMatMesh holeOverlay(nullptr, nullptr, nullptr, true);
    EXPECT_FALSE(IsButtonLikeElement(&holeOverlay));
    EXPECT_EQ(GetMatShapeDrawing(), nullptr);
    EXPECT_EQ(GetClothControllerDrawing(), nullptr);
    EXPECT_EQ(GetButtonHoleDrawing(), nullptr);
    EXPECT_EQ(GetMessagePresenter(), nullptr);
    // qgetenv gives a null array for a variable that was not set and an empty one for a variable
    // set to nothing. isNull keeps the two apart, which isEmpty would not.
    if (oldTemp.isNull())
        qunsetenv("TMPDIR");
    else
        qputenv("TMPDIR", oldTemp);
}

namespace {

// Takes the application's style sheet away again when it goes.
class StyleSheetGuard {
public:
    // The application object outlives the test, so a sheet left on it would restyle the widgets of
    // later tests.
    ~StyleSheetGuard() { qApp->setStyleSheet(QString()); }
};

} // namespace

TEST(InitializeApplication, InstallsTheJoinedWidgetSheetsAsTheApplicationSheet)
{
    // Declared first and therefore destroyed last, after the start-up object. It also runs when a
    // failed ASSERT leaves the test early.
    StyleSheetGuard guard;
    QuilvanixTest::TemporaryDataFolder data;
    ASSERT_TRUE(data.IsValid());
    // The cast is unchecked and relies on the test environment having made a QApplication, not a
    // plain QCoreApplication.
    auto* application = static_cast<QApplication*>(QCoreApplication::instance());
    {
        InitializeApplication initializer(nullptr, nullptr, application);
        ColorAndStyleSheet* theme = ColorAndStyleSheet::GetInstance();
        // Without a theme file the defaults hold, with the application's font size.
        const int fontPixels = QFontInfo(QApplication::font()).pixelSize();
        // QFontInfo reports the size of the font really in use, where QFont::pixelSize gives -1
        // for a font set in points. Medium text is two pixels larger, so a 13 pixel font gives
        // "15px".
        EXPECT_EQ(theme->baseFontSize, fontPixels);
        EXPECT_EQ(theme->fontSizeMediumPx, QStringLiteral("%1px").arg(fontPixels + 2));
        EXPECT_EQ(theme->toolBarHeight, 34);
        EXPECT_EQ(application->styleSheet(), ColorAndStyleSheet::GetApplicationStyleSheet());

        QCheckBox box(QStringLiteral("Check"));
        // Style sheet rules reach a widget when it is polished, which normally happens on first
        // show. This box is not shown, so it is polished by hand before its style is asked for
        // sizes.
        box.ensurePolished();
        QStyleOptionButton option;
        option.initFrom(&box);
        const QRect indicator = box.style()->subElementRect(QStyle::SE_CheckBoxIndicator, &option, &box);
        // The rectangle and the metric are separate questions to the style, so a rule could reach
        // one and miss the other. Both have to give 13.
        EXPECT_EQ(indicator.size(), QSize(13, 13));
        EXPECT_EQ(box.style()->pixelMetric(QStyle::PM_IndicatorWidth, &option, &box), 13);
    }
    EXPECT_EQ(ColorAndStyleSheet::GetInstance()->baseFontSize, 11) << "the record goes with the start-up object";

    // A theme file of the data folder changes the installed sheet.
    QuilvanixTest::WriteTestFile(data.FilePath(QStringLiteral("Preferences/styleSheet.xml")),
                                 "<Theme><KQ_BG_BASE_1DEPTH_COLOR Value=\"#123456\"/></Theme>");
    // The sheet installed above was built from the defaults, so a new start-up object is made
    // after the theme file is written.
    InitializeApplication initializer(nullptr, nullptr, application);
    // The check looks at the beginning of the joined text, so the QMainWindow rule has to stay the
    // first one in the sheet.
    EXPECT_TRUE(application->styleSheet().startsWith(QStringLiteral("QMainWindow {background: #123456;}")));
    EXPECT_EQ(application->styleSheet(), ColorAndStyleSheet::GetApplicationStyleSheet());
}

TEST(InitializeApplication, EveryImageOfTheStyleSheetIsAResourceThatLoads)
{
    QStringList shipped;
    QDirIterator resources(QStringLiteral(":/Quilvanix/Resources"), QDir::Files, QDirIterator::Subdirectories);
    while (resources.hasNext()) {
        const QString path = resources.next();
        shipped << path;
        // QImage is null for a file that no image plugin can read, so a resource of another kind
        // put under this prefix fails here.
        EXPECT_FALSE(QImage(path).isNull()) << path.toStdString();
    }
    const QString sheet = ColorAndStyleSheet::GetApplicationStyleSheet();
    // The capture is the text between the parentheses as it stands: url(:/a.png) gives :/a.png. A
    // quoted path would keep its quotes and not be found among the shipped names.
    QRegularExpressionMatchIterator urls = QRegularExpression(QStringLiteral("url\\(([^)]*)\\)")).globalMatch(sheet);
    int named = 0;
    while (urls.hasNext()) {
        const QString path = urls.next().captured(1);
        // "null" is the templates' way to draw no image.
        if (path == QLatin1String("null"))
            continue;
        ++named;
        EXPECT_TRUE(shipped.contains(path)) << path.toStdString();
    }
    // Guards against passing on nothing: if the expression stopped matching, the loop would not
    // run and no check in it could fail. A path named twice counts twice.
    EXPECT_GT(named, 40);
}

TEST(Quilvanix, SavingAKindWithoutAWriterTellsTheUserAndFails)
{
    Quilvanix window;
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    // Kind 22 is the old Maya cache, which has no writer.
    const QString path = folder.filePath("cache.mc");
    // A kind that cannot be written has to fail without leaving an empty file behind, so the
    // result and the disk are both checked.
    EXPECT_FALSE(window.SaveFileByKind(22, 0, path, false));
    EXPECT_FALSE(QFile::exists(path));
    ASSERT_EQ(QuilvanixTest::Messages().Count(), 1);
    EXPECT_EQ(QuilvanixTest::Messages().Last().text,
              QStringLiteral("This file format is not supported in this version."));
}

TEST(Quilvanix, TheSaveImageButtonShowsAndCapturesOnlyInPlacementOnFabric)
{
    Quilvanix window;
    View2DWidget* host = window.Get2DViewWidget();
    ASSERT_NE(host, nullptr);
    QPushButton* button = host->GetSaveImageButton();
    ASSERT_NE(button, nullptr);
    const QString notAvailable = QStringLiteral("This command is not available in this version.");

    for (const int mode : {PlayModeAnimation, PlayModeSimulation, PlayModeSketch, PlayModeColorway,
                           PlayModePhysicalPropertyEmulator, PlayModeModularDesign, PlayModeUVEditor}) {
        window.FollowPlayModeInViews(mode);
        // The window is not shown in this test, so isVisible would be false in any mode. isHidden
        // tells whether the button itself was hidden.
        EXPECT_TRUE(button->isHidden()) << mode;
    }
    // Hidden and disconnected: a click (by keys or a script) runs nothing.
    button->click();
    EXPECT_EQ(QuilvanixTest::Messages().Count(), 0);

    // Entering the mode twice connects once: one click, one capture.
    window.FollowPlayModeInViews(PlayModePlacementOnFabric);
    window.FollowPlayModeInViews(PlayModePlacementOnFabric);
    EXPECT_FALSE(button->isHidden());
    button->click();
    // Each capture answers with one message, so the count shows how many connections the click ran
    // through: connecting twice would give 2.
    ASSERT_EQ(QuilvanixTest::Messages().Count(), 1);
    EXPECT_EQ(QuilvanixTest::Messages().Last().text, notAvailable);

    window.FollowPlayModeInViews(PlayModeSimulation);
    EXPECT_TRUE(button->isHidden());
    button->click();
    // The count is still 1 from the click before, so leaving the mode disconnects the button as
    // well as hiding it.
    EXPECT_EQ(QuilvanixTest::Messages().Count(), 1);
}

namespace {

// Every resource path of an icon set of the designer form, in file order.
QStringList FormIconPaths()
{
    // The form is read from the source tree, found from the test data folder. If it cannot be
    // opened the list is empty and the caller checks its fixed names only.
    QFile form(QStringLiteral(QV_TEST_DATA_DIR "/../../src/Quilvanix.ui"));
    if (!form.open(QIODevice::ReadOnly))
        return {};
    QStringList paths;
    QXmlStreamReader reader(&form);
    // An icon set holds paths in child elements for its states as well as in its own text.
    // Counting the depth catches both, where comparing the current element's name would miss the
    // children.
    int iconSetDepth = 0;
    while (!reader.atEnd()) {
        reader.readNext();
        if (reader.isStartElement() && reader.name() == QLatin1String("iconset"))
            ++iconSetDepth;
        else if (reader.isEndElement() && reader.name() == QLatin1String("iconset"))
            --iconSetDepth;
        else if (iconSetDepth > 0 && reader.isCharacters()) {
            // The indentation between elements arrives as characters too. Trimming it and asking
            // for ":/" leaves the resource paths.
            const QString text = reader.text().trimmed().toString();
            if (text.startsWith(QLatin1String(":/")))
                paths << text;
        }
    }
    // atEnd is also true after a parse error, so this check tells a broken form from one read to
    // its end.
    EXPECT_FALSE(reader.hasError()) << reader.errorString().toStdString();
    return paths;
}

} // namespace

TEST(Quilvanix, EveryIconOfTheFormIsAResourceThatLoads)
{
    QStringList paths = FormIconPaths();
    // One file of each kind of icon set, with the program's icon and the
    // splash picture, whether the form names them yet or not.
    for (const char* path :
         {"ToolBar/Toolbar_3D_Simulation.svg", "ToolBar/Toolbar_3D_Simulation_Over.svg",
          "TitleBar/titlebar_menu_new.png", "cut.png", "IconIn3D/CLT_01View_On_Press.svg",
          "IconIn3D/CLT_Group_07Transparent_Selected_Over.svg", "Animation/ani_btn_re_over.svg",
          "ToolBar/toolbar_3d_04gluepattern_none.png", "Quilvane_icon_32.png",
          "High Quality Render/pop_btn_txt_update_press.png", "ToolBar/Toolbar_3D_Garment_Measure_Edit_Disable.svg",
          "Icon/application.ico", "Install/splash.png"})
        paths << QStringLiteral(":/Quilvanix/Resources/") + QLatin1String(path);
    for (const QString& path : paths) {
        const QImage image(path);
        EXPECT_FALSE(image.isNull()) << path.toStdString();
    }
    // The program's icon holds its sizes, the largest for the desktop.
    QIcon application(QStringLiteral(":/Quilvanix/Resources/Icon/application.ico"));
    EXPECT_FALSE(application.pixmap(QSize(256, 256)).isNull());
}

TEST(Quilvanix, TheLengthUnitComesFromTheExactPreferenceName)
{
    // Names match by exact case: "in" gives 2, but "IN" falls back to 4, the code of "mm". The
    // null row stands for a preference that is not stored.
    const struct {
        const char* stored;
        int unit;
    } rows[] = {{"in", 2}, {"cm", 3}, {"mm", 4}, {"IN", 4}, {"Cm", 4}, {"m", 4}, {"ft", 4}, {nullptr, 4}};
    for (const auto& row : rows) {
        {
            QSettings settings;
            settings.beginGroup(QStringLiteral("preference/Etc"));
            if (row.stored != nullptr)
                settings.setValue(QStringLiteral("Unit"), QString::fromLatin1(row.stored));
            else
                settings.remove(QStringLiteral("Unit"));
        }
        // Zero is none of the expected codes, so a window that left the unit alone cannot pass for
        // one that read it.
        Library::GetInstance()->SetUnitCode(0);
        Quilvanix window;
        EXPECT_EQ(Library::GetInstance()->GetCurrentUnitRef(), row.unit) << (row.stored ? row.stored : "(absent)");
    }
}

TEST(Quilvanix, ShowsTheModularRelationshipRemovalAndHidesTheHiddenExports)
{
    Quilvanix window;
    ASSERT_NE(window.action_RemoveAllBlockTemplate, nullptr);
    EXPECT_TRUE(window.action_RemoveAllBlockTemplate->isVisible());
    for (QAction* action :
         {window.action_Export_Vestrel_Menu, window.action_ExportJson_Garment, window.action_ExportJson_Avt}) {
        // An export action may be missing altogether, which hides it as well; the removal action
        // above must exist.
        if (action != nullptr) {
            EXPECT_FALSE(action->isVisible()) << action->objectName().toStdString();
        }
    }
}
