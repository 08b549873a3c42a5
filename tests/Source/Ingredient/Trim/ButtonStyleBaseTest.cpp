/*
 * What both kinds of button style have in common is tested here: storing to a map and reading
 * back, comparing, display units, mesh area, selection and the refreshes of the style lists. In
 * the map tests Save fills a KqVariantMap and LoadStyleMap reads it together with a folder,
 * against which the stored file names are resolved. Other tests build such maps by hand to give
 * the reader wrong, missing or surplus entries. The unit and selection tests change the one shared
 * Library, so its ligne preference and its styles outlast a single test.
 */
#include <gtest/gtest.h>

#include <limits>

#include <QImage>
#include <QTemporaryDir>

#include "ButtonStyleFixtures.h"
#include "Simulation/Base/KqVariantMap.h"
#include "Source/Common/LengthUnit.h"
#include "Source/Common/LocalText.h"
#include "Source/Ingredient/Library/Library.h"
#include "Source/Ingredient/Mesh/MatShape.h"
#include "Source/Ingredient/Trim/ButtonHeadStyle.h"
#include "Source/Ingredient/Trim/ButtonHoleStyle.h"
#include "Source/PatternEditor/Fabric/Fabric.h"
#include "Source/PatternEditor/Fabric/PrintTexture.h"
#include "support/RecordingMainFrame.h"

using namespace Quilvane;
using QuilvanixTest::BuildStyleMeshes;
using QuilvanixTest::CylinderObj;

namespace {

// File names go into the map as local 8-bit bytes, not as a string value, so a map built by hand
// has to pack them the same way.
void PutText(KqVariantMap& map, const char* key, const QString& text)
{
    const QByteArray bytes = ToLocal8Bit(text);
    KqVariantMapInsert(map, key, KqVariantFromByteArray(bytes.constData(), static_cast<size_t>(bytes.size())));
}

// Builds one entry of listTriBary: the index of a triangle and the barycentric weights that place
// the anchor within it.
KqVariant AnchorRecord(unsigned int triangle, const vec3& weights)
{
    KqVariantMap map;
    KqVariantMapInsert(map, "uiTriIndex", KqVariantFromUInt(triangle));
    KqVariantMapInsert(map, "v3Barycentric", KqVariantFromVec3(weights));
    return KqVariantFromMap(map);
}

} // namespace

TEST(ButtonStyleMap, AHeadStyleReadsBackWhatItWrote)
{
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const QString dir = folder.path() + QLatin1Char('/');
    QImage thumbnail(8, 8, QImage::Format_ARGB32);
    thumbnail.fill(Qt::red);
    // The picture is really written, because the preview is loaded from it on reading. No model
    // file is written, so the path of the model is expected back without the file being there.
    ASSERT_TRUE(thumbnail.save(dir + QStringLiteral("thumb.png")));

    ButtonHeadStyle written;
    ASSERT_TRUE(BuildStyleMeshes(written, CylinderObj(6.0f, -1.5f, 1.5f, 15, true)));
    written.ComputeAnchors();
    written.SetName(QStringLiteral("Bouton ä"));
    written.SetButtonType(4);
    written.SetObjWidth(12.0f);
    written.SetObjThickness(3.0f);
    // These sizes differ from the model sizes 12 and 3 set above, so a reader that mixed up the
    // two pairs would be noticed.
    written.StoreSize(18.0f, 4.5f);
    // The offset has to lie within the model's height, here -1.5 to 1.5, or reading would replace
    // it with the lowest point.
    written.SetHeightOffset(0.25f);
    written.SetObjPath(QStringLiteral("/elsewhere/model.obj"));
    written.SetThumbnailPath(QStringLiteral("/elsewhere/thumb.png"));
    written.GetFabric()->SetFabricName(QStringLiteral("Horn"));
    KqVariantMap map;
    written.Save(map);
    // The meshes were built straight into the style and no MatShape was set, so there is no shape
    // to write.
    EXPECT_FALSE(KqVariantMapContains(map, "mapMatShape"));

    ButtonHeadStyle read;
    read.LoadStyleMap(map, 1000, dir);
    EXPECT_EQ(read.GetName(), QStringLiteral("Bouton ä"));
    EXPECT_EQ(read.GetButtonType(), 4);
    EXPECT_EQ(read.GetObjWidth(), 12.0f);
    EXPECT_EQ(read.GetObjThickness(), 3.0f);
    EXPECT_EQ(read.GetPlanarSize(), 18.0f);
    EXPECT_EQ(read.GetThickness(), 4.5f);
    EXPECT_EQ(read.GetHeightOffset(), 0.25f);
    // The files are looked for beside the map, whatever folder they came from.
    EXPECT_EQ(read.GetObjPath(), dir + QStringLiteral("model.obj"));
    EXPECT_EQ(read.GetThumbnailPath(), dir + QStringLiteral("thumb.png"));
    EXPECT_EQ(read.GetButtonHoleImagePath(), kNoStyleFile);
    ASSERT_NE(read.GetPreviewPixmap(), nullptr);
    EXPECT_EQ(read.GetPreviewPixmap()->size(), QSize(8, 8));
    EXPECT_EQ(read.GetOwnVertexCount(), written.GetOwnVertexCount());
    EXPECT_EQ(read.GetOwnTriangleCount(), written.GetOwnTriangleCount());
    // Equal triangle indices alone would not show that the weights and meshes came back too. The
    // positions depend on all three, so they are compared as well.
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(read.GetAnchor(i).triangleIndex, written.GetAnchor(i).triangleIndex) << i;
        const vec3 a = read.GetAnchorPosition(i);
        const vec3 b = written.GetAnchorPosition(i);
        EXPECT_FLOAT_EQ(a.x, b.x) << i;
        EXPECT_FLOAT_EQ(a.y, b.y) << i;
        EXPECT_FLOAT_EQ(a.z, b.z) << i;
    }
    ASSERT_TRUE(read.GetFabric());
    EXPECT_EQ(read.GetFabric()->GetFabricName(), QStringLiteral("Horn"));
    EXPECT_TRUE(read.IsSameAs(written));
    // The two fabrics have the same name but are separate objects, and that is enough to make this
    // comparison fail.
    EXPECT_FALSE(read.IsSameAsWithFabric(written));
}

TEST(ButtonStyleMap, TheModelShapeTravelsInTheMap)
{
    ButtonHeadStyle written;
    MatShape* model = QuilvanixTest::BuildModelShape(CylinderObj(6.0f, -1.5f, 1.5f, 15, true));
    ASSERT_NE(model, nullptr);
    written.SetMatShape(model);
    KqVariantMap map;
    written.Save(map);
    KqVariantMap shapeMap;
    ASSERT_TRUE(KqVariantMapGetMap(map, "mapMatShape", shapeMap));
    int type = 0;
    EXPECT_TRUE(KqVariantMapGetInt(shapeMap, "enElementType", type));
    EXPECT_EQ(type, 22);

    ButtonHeadStyle read;
    read.LoadStyleMap(map, 1000, QString());
    ASSERT_NE(read.GetMatShape(), nullptr);
    // Reading builds a new shape from the map and does not share the writer's, and the style that
    // read it holds the one reference to it.
    EXPECT_NE(read.GetMatShape(), model);
    EXPECT_EQ(read.GetMatShape()->GetMatMeshCount(), 1u);
    EXPECT_EQ(read.GetMatShape()->GetReferCount(), 1u);
    EXPECT_EQ(read.GetMatShape()->GetVertexCount(), model->GetVertexCount());
    written.SetMatShape(nullptr);
    read.SetMatShape(nullptr);
}

// Names in a map become one file-name component inside the folder it was
// read from, so that a map cannot point the style at files elsewhere.
TEST(ButtonStyleMap, StoredNamesStayInsideTheFolder)
{
    struct Case {
        const char* stored;
        QString expected;
    };
    const QString dir = QStringLiteral("/unpacked/");
    // The part after the last slash or backslash counts. Its leading dots are dropped, and
    // characters such as the colon, star and question mark become underscores, so "a:b*?.obj"
    // gives "a_b__.obj". A part made of dots alone, as in "sub/..", gives "_". The text NULL
    // stands for no file and gets no folder in front.
    const Case cases[] = {
        {"NULL", kNoStyleFile},
        {"model.obj", dir + QStringLiteral("model.obj")},
        {"../../etc/passwd", dir + QStringLiteral("passwd")},
        {"C:\\Users\\me\\model.obj", dir + QStringLiteral("model.obj")},
        {"/abs/thumb.png", dir + QStringLiteral("thumb.png")},
        {"..", dir + QStringLiteral("_")},
        {"sub/..", dir + QStringLiteral("_")},
        {".hidden.obj", dir + QStringLiteral("hidden.obj")},
        {"a:b*?.obj", dir + QStringLiteral("a_b__.obj")},
        {"", dir},
    };
    for (const Case& c : cases) {
        KqVariantMap map;
        // The same text goes under two keys, so that both fields are shown to follow the same
        // rule. The thumbnail key is left out on purpose.
        PutText(map, "qsObjName", QString::fromUtf8(c.stored));
        PutText(map, "qsButtonHoleMapName", QString::fromUtf8(c.stored));
        ButtonHoleStyle style;
        style.LoadStyleMap(map, 1000, dir);
        EXPECT_EQ(style.GetObjPath(), c.expected) << c.stored;
        EXPECT_EQ(style.GetButtonHoleMapPath(), c.expected) << c.stored;
        // An absent name counts as empty: the folder itself.
        EXPECT_EQ(style.GetThumbnailPath(), dir) << c.stored;
    }
}

TEST(ButtonStyleMap, AbsentAndWrongKeysLeaveTheFieldsAndAnchorsFillInOrder)
{
    ButtonHoleStyle style;
    style.StoreSize(7.0f, 1.0f);
    style.SetButtonType(2);
    // The index 9 marks the third anchor, which the first map must leave untouched.
    style.SetAnchor(2, ButtonStyleAnchor{9u, vec3(0.0f, 0.0f, 1.0f)});
    KqVariantMap map;
    // An integer under a key that holds a float is passed over, and so is a float that is not
    // finite. The earlier 7 and 1 remain.
    KqVariantMapInsert(map, "fPlanarSize", KqVariantFromInt(3));
    KqVariantMapInsert(map, "fThickness", KqVariantFromFloat(std::numeric_limits<float>::infinity()));
    // Two records fill anchors 0 and 1 in list order, and anchor 2 keeps its 9.
    KqVariantMapInsert(
        map, "listTriBary",
        KqVariantFromList({AnchorRecord(1, vec3(1.0f, 0.0f, 0.0f)), AnchorRecord(2, vec3(0.0f, 1.0f, 0.0f))}));
    style.LoadStyleMap(map, 1000, QString());
    EXPECT_EQ(style.GetPlanarSize(), 7.0f);
    EXPECT_EQ(style.GetThickness(), 1.0f);
    EXPECT_EQ(style.GetButtonType(), 2);
    EXPECT_EQ(style.GetAnchor(0).triangleIndex, 1u);
    EXPECT_EQ(style.GetAnchor(1).triangleIndex, 2u);
    EXPECT_EQ(style.GetAnchor(2).triangleIndex, 9u);

    KqVariantMap more;
    // The entries count by position. The empty record in second place has no triangle, so anchor 1
    // keeps the 2 from the first map, while 6 still lands in anchor 2. The fourth entry has no
    // anchor to go to and is ignored.
    KqVariantMapInsert(more, "listTriBary",
                       KqVariantFromList({AnchorRecord(4, vec3()), KqVariantFromMap(KqVariantMap()),
                                          AnchorRecord(6, vec3()), AnchorRecord(7, vec3())}));
    style.LoadStyleMap(more, 1000, QString());
    EXPECT_EQ(style.GetAnchor(0).triangleIndex, 4u);
    EXPECT_EQ(style.GetAnchor(1).triangleIndex, 2u);
    EXPECT_EQ(style.GetAnchor(2).triangleIndex, 6u);
}

TEST(ButtonStyle, EqualityComparesNumbersAndFileNamesNotFolders)
{
    ButtonHeadStyle a;
    ButtonHeadStyle b;
    for (ButtonHeadStyle* s : {&a, &b}) {
        s->SetObjWidth(12.0f);
        s->StoreSize(15.0f, 2.0f);
        s->SetHeightOffset(0.5f);
    }
    a.SetObjPath(QStringLiteral("/one/model.obj"));
    b.SetObjPath(QStringLiteral("/two/model.obj"));
    EXPECT_TRUE(a.IsSameAs(b));
    EXPECT_FALSE(a.IsSameAsWithFabric(b));
    // Sharing one Fabric object is what makes the styles equal here, since all their numbers
    // matched before.
    b.SetFabric(a.GetFabric());
    EXPECT_TRUE(a.IsSameAsWithFabric(b));
    EXPECT_TRUE(a.IsSameAsWithMesh(b));
    // Up to here neither style had meshes, which counted as equal. Now one of them has.
    ASSERT_TRUE(BuildStyleMeshes(b, CylinderObj(6.0f, -1.5f, 1.5f, 5, true)));
    EXPECT_FALSE(a.IsSameAsWithMesh(b));
    b.SetThumbnailPath(QStringLiteral("/two/other.png"));
    EXPECT_FALSE(a.IsSameAs(b));
    // The thumbnail is set back to none, so that the next comparison can fail through the height
    // offset alone.
    b.SetThumbnailPath(kNoStyleFile);
    b.SetHeightOffset(0.75f);
    EXPECT_FALSE(a.IsSameAs(b));
}

TEST(ButtonStyle, WidthsShowInLignesWhenThePreferenceSaysSo)
{
    Library* library = Library::GetInstance();
    ButtonHeadStyle style;
    style.StoreSize(12.7f, 2.0f);
    library->SetLigneSizeUsed(true);
    // A ligne is 0.635 mm wide here: 12.7 / 0.635 = 20, and the other way 24 * 0.635 = 15.24.
    // GetWidthInDisplayUnit keeps to the length unit whatever the preference says.
    EXPECT_NEAR(style.GetWidthForDisplay(), 20.0f, 1e-4f);
    EXPECT_NEAR(style.GetWidthInDisplayUnit(), library->ToDisplayUnit(12.7f), 1e-5f);
    style.SetWidthFromDisplay(24.0f);
    EXPECT_NEAR(style.GetPlanarSize(), 15.24f, 1e-4f);
    // With the preference off the same calls go by the display unit. This also leaves the shared
    // library without lignes for the tests that follow.
    library->SetLigneSizeUsed(false);
    EXPECT_NEAR(style.GetWidthForDisplay(), library->ToDisplayUnit(15.24f), 1e-5f);
    style.SetWidthFromDisplay(library->ToDisplayUnit(11.0f));
    EXPECT_NEAR(style.GetPlanarSize(), 11.0f, 1e-4f);
    style.SetThicknessFromDisplay(library->ToDisplayUnit(3.0f));
    EXPECT_NEAR(style.GetThicknessForDisplay(), library->ToDisplayUnit(3.0f), 1e-4f);
}

TEST(ButtonStyle, TheAreaIsTheMeshAreaAtTheStylesWidth)
{
    ButtonHeadStyle style;
    ASSERT_TRUE(BuildStyleMeshes(style, "v 0 0 0\nv 2 0 0\nv 0 0 2\ng b\nf 1 2 3\n"));
    // The triangle has two legs of length 2, so its area is 2. No model width is set yet, and the
    // area is given unscaled.
    EXPECT_NEAR(style.GetMeshArea(), 2.0f, 1e-5f);
    style.SetObjWidth(2.0f);
    style.StoreSize(4.0f, 1.0f);
    // A model 2 wide shown at 4 is scaled by 2, and its area by 2 * 2, which gives 2 * 4 = 8. The
    // weight is that area times the density.
    EXPECT_NEAR(style.GetMeshArea(), 8.0f, 1e-5f);
    style.GetFabric()->SetDensity(0.001f);
    EXPECT_NEAR(style.GetWeight(), 8.0f * 0.001f, 1e-6f);
}

TEST(ButtonStyle, SelectingAStyleMakesItTheCurrentOne)
{
    Library* library = Library::GetInstance();
    auto* head = new ButtonHeadStyle;
    auto* hole = new ButtonHoleStyle;
    library->AddButtonHeadStyle(head, false, false);
    library->AddButtonHoleStyle(hole, false, false);
    // Adding a style to the library does not make it the current one; selecting it does.
    EXPECT_FALSE(head->IsCurrentStyle());
    head->SelectUnlessLinkedSelected();
    hole->SelectUnlessLinkedSelected();
    EXPECT_TRUE(head->IsSelected());
    EXPECT_EQ(library->GetCurrentButtonHeadStyle(), head);
    // The library keeps a current style for each kind, so selecting the hole style leaves the head
    // style current.
    EXPECT_EQ(library->GetCurrentButtonHoleStyle(), hole);
    EXPECT_TRUE(head->IsCurrentStyle());
    EXPECT_TRUE(hole->IsCurrentStyle());
    EXPECT_EQ(head->GetIndexInLibrary(), 0);
    EXPECT_EQ(ButtonHeadStyle::GetDocumentStyle(0), head);
    // An index past the end of the list gives null.
    EXPECT_EQ(ButtonHeadStyle::GetDocumentStyle(1), nullptr);
    EXPECT_EQ(ButtonHoleStyle::GetDocumentStyle(0), hole);
    head->Deselect();
    EXPECT_FALSE(head->IsSelected());
    std::vector<Element*> selected;
    hole->CollectSelected(selected);
    EXPECT_EQ(selected, std::vector<Element*>{hole});
}

// The style lists show a style's new name, and its new picture after its
// content was replaced.
TEST(ButtonStyle, TheStyleListsShowNewNamesAndContent)
{
    // The frame must exist before the first change to a style, since it records the refresh calls
    // it receives.
    RecordingMainFrame frame;
    ButtonHeadStyle head;
    ButtonHoleStyle hole;
    head.SetName(QStringLiteral("Horn"));
    hole.SetName(QStringLiteral("Keyhole"));
    EXPECT_EQ(frame.calls,
              (QStringList{QStringLiteral("RefreshButtonHeadStyleItem"), QStringLiteral("RefreshColorwayView"),
                           QStringLiteral("RefreshButtonHoleStyleItem"), QStringLiteral("RefreshColorwayView")}));

    frame.calls.clear();
    ButtonHeadStyle source;
    MatShape* model = QuilvanixTest::BuildModelShape(CylinderObj(6.0f, -1.5f, 1.5f, 15, true));
    ASSERT_NE(model, nullptr);
    source.SetMatShape(model);
    // The counts are exact, so a refresh that is lost fails the test just as one that is repeated
    // does.
    ASSERT_TRUE(head.CopyFrom(source, false, true, false));
    EXPECT_EQ(frame.Count(QStringLiteral("RefreshButtonHeadStyleThumbnails")), 2);
    EXPECT_EQ(frame.Count(QStringLiteral("RefreshButtonHeadStyleItem")), 1);
    EXPECT_EQ(frame.Count(QStringLiteral("RefreshColorwayView")), 1);

    frame.calls.clear();
    // The style needs a print before CopyFrom, which otherwise changes nothing and would have
    // nothing to refresh.
    hole.SetPrintTexture(std::make_unique<PrintTexture>(), vec2(10.0f, 4.0f));
    ButtonHoleStyle holeSource;
    holeSource.SetPrintTexture(std::make_unique<PrintTexture>(), vec2(12.0f, 4.0f));
    hole.CopyFrom(holeSource, true, false);
    EXPECT_EQ(frame.Count(QStringLiteral("RefreshButtonHoleStyleThumbnails")), 2);
    EXPECT_EQ(frame.Count(QStringLiteral("RefreshButtonHoleStyleItem")), 1);
    head.SetMatShape(nullptr);
    source.SetMatShape(nullptr);
}

// Packages written while a missed centre axis gave the largest float minus
// 50 as offset: the model's lowest point stands in when such a map is read.
TEST(ButtonStyleMap, AnOffsetOutsideTheModelsHeightGivesWayToItsLowestPoint)
{
    struct Case {
        float bottom;
        float stored;
        float expected;
    };
    // A model with its bottom at 2 reaches up to 5, so -7 lies outside and becomes 2, while 2
    // itself lies on the edge and stays. At the size of the largest float, taking away 50 is lost
    // in rounding, so those rows store the largest float itself.
    const Case cases[] = {
        {0.0f, std::numeric_limits<float>::max() - 50.0f, 0.0f},
        {2.0f, std::numeric_limits<float>::max() - 50.0f, 2.0f},
        {2.0f, -7.0f, 2.0f},
        {2.0f, 2.0f, 2.0f},
        {0.0f, 0.0f, 0.0f},
    };
    for (const Case& c : cases) {
        ButtonHeadStyle written;
        ASSERT_TRUE(BuildStyleMeshes(written, CylinderObj(6.0f, c.bottom, c.bottom + 3.0f, 9, false)));
        written.SetHeightOffset(c.stored);
        KqVariantMap map;
        written.Save(map);
        ButtonHeadStyle read;
        read.LoadStyleMap(map, 1000, QString());
        EXPECT_EQ(read.GetHeightOffset(), c.expected) << c.bottom << " " << c.stored;
    }
    // Without a model there is no height to measure by.
    ButtonHoleStyle hole;
    // With no meshes there is no range to hold the offset against, so 1.5 comes back as stored.
    hole.SetHeightOffset(1.5f);
    KqVariantMap map;
    hole.Save(map);
    ButtonHoleStyle read;
    read.LoadStyleMap(map, 1000, QString());
    EXPECT_EQ(read.GetHeightOffset(), 1.5f);
}
