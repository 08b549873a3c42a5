// The emulator wizard's texture page: a chosen or dropped image becomes the
// front face's base-colour texture and marks the fabric not saved; a
// cancelled choice, an unreadable file or a drop without a local file
// change nothing; Delete takes every texture of the front face.
#include <gtest/gtest.h>

#include <memory>

#include <QDropEvent>
#include <QImage>
#include <QLabel>
#include <QMimeData>
#include <QMouseEvent>
#include <QPushButton>
#include <QSettings>
#include <QTemporaryDir>
#include <QUrl>

#include "Dialog/DialogContext.h"
#include "Dialog/PhysicalPropertyEmulator/PPEMainWidget.h"
#include "Dialog/PhysicalPropertyEmulator/PPEWizardPage_Texture.h"
#include "Source/Ingredient/Library/Library.h"
#include "Source/Ingredient/Material/Texture.h"
#include "Source/PatternEditor/Editor/PatternEditor.h"
#include "Source/PatternEditor/Fabric/Fabric.h"
#include "Source/PatternEditor/Fabric/Material2D.h"
#include "support/DocumentPatternEditor.h"
#include "support/TestEnvironment.h"

using namespace Quilvane;
using QuilvanixTest::Messages;

namespace {

class PPEWizardPageTextureTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        QuilvanixTest::StartDocumentWith(*library, editor);
        ASSERT_TRUE(folder.isValid());
        wizard = std::make_unique<PPEMainWidget>(DialogContext{library, nullptr, &editor}, nullptr);
        wizard->StartNewFabric();
        wizard->GoToPage(9);
        page = static_cast<PPEWizardPage_Texture*>(wizard->GetPage(9));
        page->EnterPage();
        wizard->SetFabricSaved(true);
        field = page->findChild<QLabel*>(QStringLiteral("labelTextureImage"));
        deleteButton = page->findChild<QPushButton*>(QStringLiteral("buttonDeleteTexture"));
        ASSERT_NE(field, nullptr);
        ASSERT_NE(deleteButton, nullptr);
    }

    void TearDown() override
    {
        wizard.reset();
        editor.ClearEditor();
        editor.ClothItems::DeleteAll();
    }

    QString WriteImage(const QString& name, const QSize& size)
    {
        QImage image(size, QImage::Format_RGB32);
        image.fill(Qt::darkCyan);
        const QString path = folder.filePath(name);
        EXPECT_TRUE(image.save(path, "PNG"));
        return path;
    }

    FaceMaterial* Front() const { return wizard->GetFabric()->GetFaceMaterial(kFaceFront); }
    Texture* FrontTexture() const { return Front()->GetBaseColorTexture(); }

    // A click on the field: the release opens the file question.
    void ClickField()
    {
        for (QEvent::Type type : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease}) {
            QMouseEvent event(type, QPointF(5, 5), QPointF(5, 5), Qt::LeftButton,
                              type == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton, Qt::NoModifier);
            QCoreApplication::sendEvent(field, &event);
        }
    }

    void Drop(QMimeData* data)
    {
        // The application hands a drop to the widget that took the drag's
        // entry.
        QDragEnterEvent enter(QPoint(5, 5), Qt::CopyAction, data, Qt::LeftButton, Qt::NoModifier);
        enter.setAccepted(false);
        QCoreApplication::sendEvent(field, &enter);
        EXPECT_TRUE(enter.isAccepted());
        QDropEvent drop(QPointF(5, 5), Qt::CopyAction, data, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(field, &drop);
    }

    Library* library = Library::GetInstance();
    PatternEditor editor;
    QTemporaryDir folder;
    std::unique_ptr<PPEMainWidget> wizard;
    PPEWizardPage_Texture* page = nullptr;
    QLabel* field = nullptr;
    QPushButton* deleteButton = nullptr;
};

TEST_F(PPEWizardPageTextureTest, AChosenImageBecomesTheFrontTextureFittedIntoTheField)
{
    EXPECT_FALSE(deleteButton->isEnabled());
    const QString path = WriteImage(QStringLiteral("wide.png"), QSize(400, 200));
    QSettings().setValue(QStringLiteral("Path/LastLoadedTextureImageFilePath"), folder.path());
    QString askedFolder;
    QString askedFilter;
    page->SetOpenFileAsker([&](QWidget*, const QString&, const QString& start, const QString& filter) {
        askedFolder = start;
        askedFilter = filter;
        return path;
    });
    ClickField();
    EXPECT_EQ(askedFolder, folder.path());
    EXPECT_TRUE(askedFilter.startsWith(QStringLiteral("Image File (*.jpg *.jpeg *.png")));
    EXPECT_TRUE(askedFilter.endsWith(QStringLiteral(" *.xtex)")));
    ASSERT_NE(FrontTexture(), nullptr);
    EXPECT_EQ(FrontTexture()->GetFileName(), path);
    EXPECT_FALSE(wizard->IsFabricSaved());
    EXPECT_TRUE(deleteButton->isEnabled());
    EXPECT_EQ(field->pixmap().size(), QSize(200, 100));
    // With a texture the pointer no longer changes the picture.
    QEvent enter(QEvent::Enter);
    QCoreApplication::sendEvent(field, &enter);
    EXPECT_EQ(field->pixmap().size(), QSize(200, 100));
}

TEST_F(PPEWizardPageTextureTest, ACancelOrAFileThatGivesNoTextureChangesNothing)
{
    const QString unreadable = folder.filePath(QStringLiteral("broken.png"));
    {
        QFile file(unreadable);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("not an image");
    }
    // A capital extension is an image's, not a material description's.
    const QString capital = folder.filePath(QStringLiteral("look.XTEX"));
    {
        QFile file(capital);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("<xtex/>");
    }
    for (const QString& answer : {QString(), unreadable, capital, folder.filePath(QStringLiteral("gone.png"))}) {
        page->SetOpenFileAsker([answer](QWidget*, const QString&, const QString&, const QString&) { return answer; });
        ClickField();
        EXPECT_EQ(FrontTexture(), nullptr) << answer.toStdString();
        EXPECT_TRUE(wizard->IsFabricSaved()) << answer.toStdString();
        EXPECT_FALSE(deleteButton->isEnabled());
    }
    EXPECT_EQ(Messages().Count(), 0);
}

TEST_F(PPEWizardPageTextureTest, ADropAppliesTheFirstLocalFileOnly)
{
    const QString first = WriteImage(QStringLiteral("first.png"), QSize(50, 50));
    const QString second = WriteImage(QStringLiteral("second.png"), QSize(50, 50));

    // Markup and remote links are no paths.
    auto* markup = new QMimeData;
    markup->setHtml(first);
    markup->setUrls({QUrl(QStringLiteral("https://example.com/first.png"))});
    Drop(markup);
    EXPECT_EQ(FrontTexture(), nullptr);
    EXPECT_TRUE(wizard->IsFabricSaved());
    delete markup;

    auto* files = new QMimeData;
    files->setUrls(
        {QUrl(QStringLiteral("https://example.com/x.png")), QUrl::fromLocalFile(first), QUrl::fromLocalFile(second)});
    Drop(files);
    ASSERT_NE(FrontTexture(), nullptr);
    EXPECT_EQ(FrontTexture()->GetFileName(), first);
    EXPECT_FALSE(wizard->IsFabricSaved());
    delete files;
}

TEST_F(PPEWizardPageTextureTest, DeleteTakesEveryTextureOfTheFrontFace)
{
    const QString path = WriteImage(QStringLiteral("tile.png"), QSize(64, 64));
    page->ApplyTextureFile(path);
    ASSERT_NE(FrontTexture(), nullptr);
    Texture* normal = library->AddTexture(WriteImage(QStringLiteral("normal.png"), QSize(8, 8)));
    ASSERT_NE(normal, nullptr);
    Front()->SetNormalTexture(normal);
    ASSERT_FALSE(Front()->GetTextures().empty());
    wizard->SetFabricSaved(true);

    deleteButton->click();
    EXPECT_TRUE(Front()->GetTextures().empty());
    EXPECT_FALSE(deleteButton->isEnabled());
    EXPECT_FALSE(wizard->IsFabricSaved());
}

} // namespace
