// What the started program connects that the core only reaches through a
// hook or the main frame: each through the real start-up.
#include <gtest/gtest.h>

#include <QString>
#include <QXmlStreamWriter>

#include "InitializeApplication.h"
#include "Quilvanix.h"
#include "Source/GuiBase/GL/View3DBase.h"
#include "Source/Ingredient/Library/Library.h"
#include "Source/Ingredient/Material/Texture.h"
#include "Source/Ingredient/SceneGraph/Camera.h"
#include "Source/PatternEditor/Fabric/Material2D.h"
#include "support/TestEnvironment.h"

using namespace Quilvane;

namespace {

// The tech-pack block of one colourway row whose front has a base texture.
QString TechPackBlock()
{
    Texture texture(QStringLiteral("/work/images/denim.png"), kTextureBaseColor);
    Material2D row;
    row.GetFace(kFaceFront)->SetBaseTexture(&texture);
    QString text;
    QXmlStreamWriter writer(&text);
    writer.writeStartElement(QStringLiteral("Fabric"));
    row.WriteXml(writer, QStringLiteral("textures/"));
    writer.writeEndElement();
    row.GetFace(kFaceFront)->SetBaseTexture(nullptr);
    return text;
}

} // namespace

// The lines, seams and cloth draw and pick with the 3D view's active camera:
// the started window names its view's cameras.
TEST(StartedProgramServices, TheActive3DCameraIsTheViewsCurrentCamera)
{
    InitializeApplication initializer(nullptr, nullptr, nullptr);
    initializer.CreateMainFrame();
    ASSERT_NE(initializer.GetMainWindow(), nullptr);
    View3DBase* view = initializer.GetMainWindow()->Get3DView();
    ASSERT_NE(view, nullptr);
    ASSERT_NE(view->GetCurrentCamera(), nullptr);

    QuilvanixTest::ExpectAssertions assertions;
    EXPECT_EQ(Library::GetInstance()->GetActive3DCamera(), view->GetCurrentCamera());
    EXPECT_EQ(assertions.Count(), 0);
}

// A fabric's tech-pack block carries the render material's own element
// with the files of its maps; without the start-up only the colour is
// written.
TEST(StartedProgramServices, TheTechPackDescribesAFabricsFaceWithItsMaps)
{
    const QString plain = TechPackBlock();
    EXPECT_FALSE(plain.contains(QStringLiteral("globalMap"))) << plain.toStdString();
    InitializeApplication initializer(nullptr, nullptr, nullptr);
    initializer.CreateMainFrame();
    const QString full = TechPackBlock();
    EXPECT_TRUE(full.contains(QStringLiteral("<Material Opacity="))) << full.toStdString();
    EXPECT_TRUE(full.contains(QStringLiteral("<globalMap FilePath=\"textures/denim.png\""))) << full.toStdString();
}
