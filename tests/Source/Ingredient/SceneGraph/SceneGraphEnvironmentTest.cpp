/*
 * Saves a scene's environment as XML with WriteEnvironmentXml and reads documents back with
 * LoadEnvironmentFile, checking lights, background, wind and ground. Lights and background belong
 * to the scene, while wind and ground values live in the shared Library, so a test has to change
 * those between writing and reading to prove that the file restored them. Documents are put
 * together as text in a temporary folder. The version in the root element decides how lights are
 * read, and a refused document must leave both the scene and the Library as they were.
 */
#include <clocale>
#include <string>

#include <sys/stat.h>

#include <QFile>
#include <QLocale>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include "Source/Ingredient/Animation/WindController.h"
#include "Source/Ingredient/Library/Library.h"
#include "Source/Ingredient/SceneGraph/Light.h"
#include "Source/Ingredient/SceneGraph/SceneGraph.h"
#include "Source/Ingredient/Simulate/SimulationProperties.h"
#include "support/SceneGraphLights.h"

using namespace Quilvane;
using QuilvanixTest::Lights;

namespace {

// Gives each test its own temporary folder, which is removed together with the fixture.
class EnvironmentFile : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(folder.isValid()); }

    // Returns the full path of the new file. The file object is local, so the text is flushed and
    // closed before the caller loads it, and writing the same name again replaces the old content.
    QString Write(const char* name, const QByteArray& text)
    {
        const QString path = folder.filePath(QLatin1String(name));
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(text);
        return path;
    }

    // An unreadable file gives an empty array, so the checks on its text fail instead of the
    // helper.
    static QByteArray Read(const QString& path)
    {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    // Null until something has made the wind, because a dynamic_cast of null stays null. Some
    // tests use this to see whether a document was applied at all.
    static WindController* Wind() { return dynamic_cast<WindController*>(Library::GetInstance()->GetWindController()); }

    QTemporaryDir folder;
};

// Builds a document with one light. M14, M24 and M34 carry its position of 10, 20 and 30, and a
// green of 51 reads as 51 / 255 = 0.2.
QByteArray LightDocument(const char* version, const char* attached)
{
    return QByteArray("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<Environment Version=\"") + version +
           "\">\n  <Light>\n    <IsLightAttachedOnCamera Value=\"" + attached +
           "\"/>\n    <IsLightShadow Value=\"false\"/>\n"
           "    <LightMatrix M11=\"1\" M22=\"1\" M33=\"1\" M14=\"10\" M24=\"20\" M34=\"30\" M44=\"1\"/>\n"
           "    <LightDiffuse R=\"255\" G=\"51\" B=\"0\" A=\"255\"/>\n  </Light>\n</Environment>";
}

TEST_F(EnvironmentFile, WrittenSceneReadsBackTheSame)
{
    SceneGraph source;
    source.SetLightPreset(1);
    Light* dim = Lights(source).front();
    // Changes one light away from its preset, so that equal lights after reading cannot come from
    // the preset alone.
    dim->SetOn(false);
    dim->SetColor(KqColor(0.2f, 0.4f, 0.6f, 1.0f));
    source.SetBackgroundColor(vec4(1.0f, 0.5f, 0.0f, 1.0f), false);
    source.SetBackgroundImageShown(false);
    // Loading a small document is what makes the wind controller here, so that a strength of 1.5
    // is there to be written.
    ASSERT_TRUE(source.LoadEnvironmentFile(
        Write("seed.xml", "<Environment Version=\"4.0\"><WindStrength Value=\"1.5\"/></Environment>")));
    // These values go into the Library, not into the source scene, and are written out with it.
    Library::GetInstance()->GetSimulationProperties().GetSolverParameters().fGroundHeight = 12.5f;
    Library::GetInstance()->GetSimulationProperties().GetSolverParameters().bGroundCollisionHandling = true;

    const QString path = folder.filePath(QStringLiteral("environment.xml"));
    ASSERT_TRUE(WriteEnvironmentXml(&source, path));
    const QByteArray text = Read(path);
    EXPECT_TRUE(text.startsWith("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<Environment Version=\"4.0\">\n"));
    EXPECT_TRUE(text.contains("  <WindStrength Value=\"1.500000\"/>\n"));
    EXPECT_TRUE(text.contains("    <LightMatrix M11=\""));
    EXPECT_TRUE(text.contains("\n                 M21=\""));
    // The green of 0.5 gives 127.5, which is written cut down to 127 and not rounded up. After
    // reading, the channel is therefore 127 / 255, about 0.498.
    EXPECT_TRUE(text.contains("  <BackgroundColor R=\"255\" G=\"127\" B=\"0\" A=\"255\"/>\n"));
    // Nothing follows the closing tag, not even a line break.
    EXPECT_TRUE(text.endsWith("</Environment>"));

    SceneGraph target;
    // Source and target share the wind and the ground through the Library. Without other values
    // here the checks below would pass even if the file were never read.
    Wind()->SetStrength(7.0f);
    Library::GetInstance()->GetSimulationProperties().GetSolverParameters().fGroundHeight = 0.0f;
    ASSERT_TRUE(target.LoadEnvironmentFile(path));
    EXPECT_EQ(Wind()->GetStrength(), 1.5f);
    EXPECT_EQ(Library::GetInstance()->GetSimulationProperties().GetGroundHeight(), 12.5f);
    EXPECT_FALSE(target.IsBackgroundImageShown());
    EXPECT_FLOAT_EQ(target.GetBackgroundColor().y, 127.0f / 255.0f);
    // Reading a file sets the default background colour along with the current one.
    EXPECT_FLOAT_EQ(target.GetDefaultBackgroundColor().y, 127.0f / 255.0f);
    const std::vector<Light*> before = Lights(source);
    const std::vector<Light*> after = Lights(target);
    ASSERT_EQ(after.size(), before.size());
    for (size_t i = 0; i < after.size(); ++i) {
        EXPECT_EQ(after[i]->IsOn(), before[i]->IsOn());
        EXPECT_EQ(after[i]->IsShadow(), before[i]->IsShadow());
        EXPECT_EQ(after[i]->IsDirectional(), before[i]->IsDirectional());
        EXPECT_EQ(after[i]->IsAttachedOnCamera(), before[i]->IsAttachedOnCamera());
        // Colours are stored in steps of 1 / 255, so a channel may differ by up to one step after
        // the round trip.
        EXPECT_NEAR(after[i]->GetColor().GetGreen(), before[i]->GetColor().GetGreen(), 1.0f / 255.0f);
        for (int k = 0; k < 16; ++k)
            EXPECT_NEAR(after[i]->GetLocalMatrix()[k], before[i]->GetLocalMatrix()[k], 1e-5f);
    }
}

TEST_F(EnvironmentFile, GermanLocaleStillWritesPoints)
{
    // Copied into a string because later calls to setlocale may overwrite the text that the
    // returned pointer refers to.
    const std::string previous = std::setlocale(LC_ALL, nullptr);
    // The C library's German locale may not be installed; Qt's default
    // locale is set in any case.
    std::setlocale(LC_ALL, "de_DE.UTF-8");
    // A default-constructed QLocale takes the current default, so it has to be made before the
    // German one is set.
    const QLocale previousLocale;
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    SceneGraph scene;
    scene.LoadEnvironmentFile(
        Write("seed.xml", "<Environment Version=\"4.0\"><WindDecay Value=\"1.5\"/></Environment>"));
    const QString path = folder.filePath(QStringLiteral("german.xml"));
    // The results are only kept for now. An assertion that failed here would return at once and
    // leave the German locale on for the tests that follow.
    const bool written = WriteEnvironmentXml(&scene, path);
    // Clears the decay so that the 1.5 checked at the end can only come from the written file.
    Wind()->SetDecay(0.0f);
    const bool read = scene.LoadEnvironmentFile(path);
    QLocale::setDefault(previousLocale);
    std::setlocale(LC_ALL, previous.c_str());
    ASSERT_TRUE(written);
    ASSERT_TRUE(read);
    const QByteArray text = Read(path);
    EXPECT_TRUE(text.contains("<WindDecay Value=\"1.500000\"/>"));
    // A decimal comma would have turned the value into 1,5, which the reader takes for 0.
    EXPECT_FALSE(text.contains("1,5"));
    EXPECT_EQ(Wind()->GetDecay(), 1.5f);
}

TEST_F(EnvironmentFile, OldFilesTurnCameraLightsIntoTheEnvironmentLight)
{
    SceneGraph scene;
    // In a version 2 document a light attached to the camera becomes an environment light.
    ASSERT_TRUE(scene.LoadEnvironmentFile(Write("v2.xml", LightDocument("2.0", "true"))));
    std::vector<Light*> lights = Lights(scene);
    ASSERT_EQ(lights.size(), 1u);
    EXPECT_NE(dynamic_cast<EnvironmentLight*>(lights.front()), nullptr);

    // The same light in version 4 stays an ordinary light on the camera. The count of one also
    // shows that a load replaces the lights of the one before.
    ASSERT_TRUE(scene.LoadEnvironmentFile(Write("v4.xml", LightDocument("4.0", "true"))));
    lights = Lights(scene);
    ASSERT_EQ(lights.size(), 1u);
    EXPECT_EQ(dynamic_cast<EnvironmentLight*>(lights.front()), nullptr);
    EXPECT_TRUE(lights.front()->IsAttachedOnCamera());
    EXPECT_FLOAT_EQ(lights.front()->GetColor().GetGreen(), 0.2f);
    // Comes from M34, the third row of the last column, so the translation is read from the right
    // place in the matrix.
    EXPECT_EQ(lights.front()->GetPosition().z, 30.0f);

    // Version 2 lights away from the camera take the grey of their time.
    ASSERT_TRUE(scene.LoadEnvironmentFile(Write("v2b.xml", LightDocument("2.0", "false"))));
    lights = Lights(scene);
    ASSERT_EQ(lights.size(), 1u);
    // The document says 255 for red, yet the result is 150 / 255, so the colour in the file was
    // overridden.
    EXPECT_FLOAT_EQ(lights.front()->GetColor().GetRed(), 150.0f / 255.0f);
}

TEST_F(EnvironmentFile, PartialDocumentsApplyWhatTheyHold)
{
    SceneGraph scene;
    scene.SetLightPreset(2);
    // Makes sure that no wind exists yet, as the test goes on to show that loading creates it.
    ASSERT_EQ(Wind(), nullptr);
    // Carriage returns between the elements and an element the reader does not know must not stop
    // the rest from being applied.
    ASSERT_TRUE(scene.LoadEnvironmentFile(
        Write("ground.xml", "<Environment Version=\"4.0\">\r\n<GroundHeight Value=\"-3.25\"/>\r\n"
                            "<DoesHandleGroundCollision Value=\"True\"/>\r\n<Unknown/></Environment>")));
    // The first child made the wind; lights stay without a Light element.
    ASSERT_NE(Wind(), nullptr);
    EXPECT_EQ(Library::GetInstance()->GetSimulationProperties().GetGroundHeight(), -3.25f);
    // The document says True with a capital letter, and that does not switch the collision on.
    EXPECT_FALSE(Library::GetInstance()->GetSimulationProperties().GetGroundCollision());
    // The three lights of preset 2 are still there, because only a document with a light in it
    // replaces them.
    EXPECT_EQ(Lights(scene).size(), 3u);
    // A malformed number reads as 0.
    ASSERT_TRUE(
        scene.LoadEnvironmentFile(Write("bad.xml", "<Environment><GroundHeight Value=\"1,5\"/></Environment>")));
    // The document before left -3.25, so 0 shows that the malformed value was applied and not
    // passed over.
    EXPECT_EQ(Library::GetInstance()->GetSimulationProperties().GetGroundHeight(), 0.0f);
}

TEST_F(EnvironmentFile, UnreadableFilesChangeNothing)
{
    SceneGraph scene;
    // Preset 1 has two lights, the number that must still be there after every refusal.
    scene.SetLightPreset(1);
    scene.SetBackgroundColor(vec4(0.1f, 0.1f, 0.1f, 1.0f), false);
    EXPECT_FALSE(scene.LoadEnvironmentFile(QString()));
    EXPECT_FALSE(scene.LoadEnvironmentFile(folder.filePath(QStringLiteral("missing.xml"))));
    // A FIFO is refused without being opened (opening it would wait for a writer).
    const QString fifo = folder.filePath(QStringLiteral("fifo.xml"));
    ASSERT_EQ(mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    EXPECT_FALSE(scene.LoadEnvironmentFile(fifo));
    // The root is never closed, so the error comes only after a complete light and a complete
    // colour. Both must stay unapplied, which means the document has to be checked to its end
    // before the scene is touched.
    EXPECT_FALSE(scene.LoadEnvironmentFile(
        Write("broken.xml",
              "<Environment Version=\"4.0\"><Light></Light><BackgroundColor R=\"255\" G=\"0\" B=\"0\" A=\"255\"/>")));
    // Not even the wind controller may be made by a document that is refused.
    EXPECT_EQ(Wind(), nullptr);
    EXPECT_EQ(Lights(scene).size(), 2u);
    EXPECT_EQ(scene.GetBackgroundColor().x, 0.1f);
    // Writing fails with an empty path, and with a folder that does not exist and is not created
    // on the way.
    EXPECT_FALSE(WriteEnvironmentXml(&scene, QString()));
    EXPECT_FALSE(WriteEnvironmentXml(&scene, folder.filePath(QStringLiteral("no/such/folder/e.xml"))));
}

TEST_F(EnvironmentFile, DocumentsOfAnotherRootAreRefusedAndChangeNothing)
{
    SceneGraph scene;
    scene.SetLightPreset(1);
    scene.SetBackgroundColor(vec4(0.1f, 0.1f, 0.1f, 1.0f), false);
    Library::GetInstance()->GetSimulationProperties().GetSolverParameters().fGroundHeight = 4.0f;
    // The roots are another name, the right name in a foreign namespace, the right name in lower
    // case, and a correct root followed by a second one. Each holds a ground height of 9 and a
    // light, which would show at once if it were applied.
    const char* const documents[] = {
        "<Material Version=\"4.0\"><GroundHeight Value=\"9\"/><Light/></Material>",
        "<q:Environment xmlns:q=\"urn:other\" Version=\"4.0\"><GroundHeight Value=\"9\"/><Light/></q:Environment>",
        "<environment Version=\"4.0\"><GroundHeight Value=\"9\"/><Light/></environment>",
        "<Environment Version=\"4.0\"><GroundHeight Value=\"9\"/><Light/></Environment><Environment/>",
    };
    for (const char* document : documents) {
        // Adds the document to the failure message, since the checks are the same for all four.
        SCOPED_TRACE(document);
        EXPECT_FALSE(scene.LoadEnvironmentFile(Write("other.xml", document)));
        EXPECT_EQ(Wind(), nullptr);
        EXPECT_EQ(Lights(scene).size(), 2u);
        EXPECT_EQ(scene.GetBackgroundColor().x, 0.1f);
        EXPECT_EQ(Library::GetInstance()->GetSimulationProperties().GetGroundHeight(), 4.0f);
    }
}

TEST_F(EnvironmentFile, LightsPastTheDrawnOnesAreIgnored)
{
    QByteArray text("<Environment Version=\"4.0\">");
    // The red channel holds the light's place in the file, so the colour of a light tells later
    // which ones were kept.
    for (int i = 0; i < 50; ++i)
        text += "<Light><IsLightAttachedOnCamera Value=\"false\"/><LightDiffuse R=\"" + QByteArray::number(i) +
                "\" G=\"0\" B=\"0\" A=\"255\"/></Light>";
    text += "<GroundHeight Value=\"2\"/></Environment>";
    SceneGraph scene;
    ASSERT_TRUE(scene.LoadEnvironmentFile(Write("many.xml", text)));
    const std::vector<Light*> lights = Lights(scene);
    ASSERT_EQ(lights.size(), static_cast<size_t>(Light::kMaxDrawnLights));
    // The first ones in the file are kept, and what follows the lights still applies.
    EXPECT_FLOAT_EQ(lights.back()->GetColor().GetRed(), (Light::kMaxDrawnLights - 1) / 255.0f);
    EXPECT_EQ(Library::GetInstance()->GetSimulationProperties().GetGroundHeight(), 2.0f);
}

TEST_F(EnvironmentFile, ColoursOutsideTheirRangeAreClamped)
{
    SceneGraph scene;
    // Goes past both ends of the range from 0 to 255. Values above it count as 255 and negative
    // ones as 0, in the light and in the background alike, alpha included.
    ASSERT_TRUE(scene.LoadEnvironmentFile(
        Write("colours.xml", "<Environment Version=\"4.0\"><Light><IsLightAttachedOnCamera Value=\"false\"/>"
                             "<LightDiffuse R=\"99999999\" G=\"-7\" B=\"128\" A=\"-1\"/></Light>"
                             "<BackgroundColor R=\"-99999999\" G=\"256\" B=\"255\" A=\"300\"/></Environment>")));
    const std::vector<Light*> lights = Lights(scene);
    ASSERT_EQ(lights.size(), 1u);
    const vec4 light = lights.front()->GetColor().GetColor();
    EXPECT_EQ(light.x, 1.0f);
    EXPECT_EQ(light.y, 0.0f);
    // 128 lies within the range and passes unchanged, so the clamp touches only what is outside.
    EXPECT_FLOAT_EQ(light.z, 128.0f / 255.0f);
    EXPECT_EQ(light.w, 0.0f);
    const vec4 background = scene.GetBackgroundColor();
    EXPECT_EQ(background.x, 0.0f);
    EXPECT_EQ(background.y, 1.0f);
    // 255 is the upper limit itself and still reads as exactly 1.
    EXPECT_EQ(background.z, 1.0f);
    EXPECT_EQ(background.w, 1.0f);
}

} // namespace
