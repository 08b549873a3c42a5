// The corpora of the pattern-level forms (physical-property presets, fabric
// files, line and mesh records and their older streams): each file loaded by
// its reader with the outcome its table row expects and, for files that
// load, their key values.
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include <QFileInfo>
#include <QImage>

#include "Source/Ingredient/Image.h"
#include "Source/Ingredient/Library.h"
#include "Source/Ingredient/Texture.h"
#include "Source/PatternEditor/Fabric.h"
#include "Source/PatternEditor/PatternPhysicalProperty.h"
#include "support/corpora/CorpusTable.h"

using namespace Quilvane;
using namespace QuilvanixTest;

TEST(PhysicalPropertyCorpus, EachPresetLoadsOrIsRefusedAsItsRowSays)
{
    struct Row {
        QString name;
        Expect expect;
        std::function<void(const PatternPhysicalProperty&)> check;
    };
    const PatternPhysicalProperty defaults;
    const std::vector<Row> rows = {
        {"Silk.PSP", Expect::LoadsAsOld,
         [&](const PatternPhysicalProperty& p) {
             // Version 1: one buckling ratio, no friction, stiffness or weft bending.
             EXPECT_FLOAT_EQ(p.fDensity, 0.0002f);
             EXPECT_EQ(p.fSvK, 60000.0f);
             EXPECT_EQ(p.fBvK, 3000.0f);
             EXPECT_FLOAT_EQ(p.fBvLR, 0.6f);
             EXPECT_EQ(p.fFriction, defaults.fFriction);
             EXPECT_EQ(p.fBucklingStiffnessU, defaults.fBucklingStiffnessU);
         }},
        {"Cotton.PSP", Expect::LoadsAsOld,
         [&](const PatternPhysicalProperty& p) {
             EXPECT_EQ(p.fSuK, 120000.0f);
             EXPECT_FLOAT_EQ(p.fFriction, 0.35f);
             EXPECT_FLOAT_EQ(p.fBucklingStiffnessV, 0.45f);
             EXPECT_EQ(p.fBvK, 3800.0f);
         }},
        {"Denim.PSP", Expect::LoadsAsOld,
         [&](const PatternPhysicalProperty& p) {
             EXPECT_FLOAT_EQ(p.fBuLR, 0.7f);
             EXPECT_FLOAT_EQ(p.fBvLR, 0.7f);
             EXPECT_FLOAT_EQ(p.fBucklingStiffnessV, 0.5f);
             EXPECT_EQ(p.fBvK, 4500.0f);
         }},
        {"Wool.PSP", Expect::LoadsAsOld,
         [&](const PatternPhysicalProperty& p) {
             EXPECT_EQ(p.fHK, 13.0f);
             EXPECT_EQ(p.fBvLR, 0.6f);
             EXPECT_EQ(p.fBucklingStiffnessV, 0.7f);
             EXPECT_EQ(p.fBvK, 15.0f);
         }},
        {"Linen.PSP", Expect::LoadsAsOld,
         [&](const PatternPhysicalProperty& p) {
             EXPECT_EQ(p.fBuLR, 0.4f);
             EXPECT_EQ(p.fBvLR, 0.4f);
             EXPECT_EQ(p.fFriction, 0.15f);
             EXPECT_EQ(p.fBvK, 35.0f);
         }},
        {"Satin.PSP", Expect::Loads,
         [&](const PatternPhysicalProperty& p) {
             EXPECT_EQ(p.fBuLR, 0.3f);
             EXPECT_EQ(p.fBvLR, 0.4f);
             EXPECT_EQ(p.fBucklingStiffnessU, 0.5f);
             EXPECT_EQ(p.fBucklingStiffnessV, 0.6f);
             EXPECT_EQ(p.fBvK, 25.0f);
         }},
        {"Short.PSP", Expect::LoadsPartly,
         [&](const PatternPhysicalProperty& p) {
             EXPECT_EQ(p.fDensity, 0.5f);
             EXPECT_EQ(p.fSuK, defaults.fSuK);
         }},
        {"FabricContainer.PSP", Expect::Refused, nullptr},
    };
    ExpectTableCoversCorpus("PhysicalProperty", NamesOf(rows));
    for (const Row& row : rows) {
        SCOPED_TRACE(qPrintable(row.name));
        PatternPhysicalProperty read;
        const bool loaded = read.LoadFromFile(CorpusPath("PhysicalProperty", row.name));
        if (row.expect == Expect::Refused) {
            EXPECT_FALSE(loaded);
            EXPECT_EQ(read.qsPhysicalPropertyName, defaults.qsPhysicalPropertyName);
            EXPECT_EQ(read.fSuK, defaults.fSuK);
            continue;
        }
        ASSERT_TRUE(loaded);
        // A preset is named after its file, whatever name it stores.
        EXPECT_EQ(read.qsPhysicalPropertyName, row.name.chopped(4));
        row.check(read);
    }
}

TEST(FabricFileCorpus, EachFileLoadsOrIsRefusedAsItsRowSays)
{
    // Readers fill one row per colourway of the document.
    for (int i = 0; i < 2; ++i)
        Library::GetInstance()->GetColorwaysRef().emplace_back(QStringLiteral("Colorway %1").arg(i), QImage(), i);
    struct Row {
        QString name;
        Expect expect;
        std::function<void(const Fabric&)> check;
    };
    auto twill = [](const Fabric& f) {
        EXPECT_EQ(f.GetFabricName(), "Twill");
        EXPECT_EQ(f.GetFabricType(), "Woven");
        EXPECT_EQ(f.GetFabricContent(), "Cotton 100%");
        EXPECT_TRUE(f.IsBackFaceMaterial());
        EXPECT_EQ(f.GetPhysicalProperty().fSuK, 123456.0f);
        EXPECT_EQ(f.GetPhysicalProperty().fThickness, 0.7f);
        ASSERT_EQ(f.GetRowCount(), 2);
        EXPECT_FLOAT_EQ(f.GetMaterial2D(1)->GetFaceRaw(kFaceFront)->GetColor().y, 0.6f);
        EXPECT_NE(f.GetMaterial2D(1)->GetFaceRaw(kFaceBack), nullptr);
    };
    // The older bodies: what each version holds (see LegacyFabricBody).
    auto old = [](int version, bool back) {
        return [version, back](const Fabric& f) {
            EXPECT_EQ(f.IsBackFaceMaterial(), back);
            EXPECT_EQ(f.IsSideFaceMaterial(), back);
            // Version 2 stores the front face's aspect flag in the flag byte.
            EXPECT_EQ(f.GetFaceFixedAspectRatio(kFaceFront), version == 2);
            EXPECT_EQ(f.GetPhysicalProperty().fBuLR, 0.6f);
            EXPECT_EQ(f.GetPhysicalProperty().fBvLR, version >= 5 ? 1.1f : 0.6f);
            EXPECT_EQ(f.GetWidth(), version >= 12 ? 1500.0f : 1117.6f);
            EXPECT_FLOAT_EQ(f.GetFaceMaterial(kFaceFront)->GetColor().x, 0.5f * 1.2248803f);
            EXPECT_EQ(f.GetPhysicalProperty().listNonlinearSuK.size(), version >= 13 ? 2u : 0u);
        };
    };
    const std::vector<Row> rows = {
        {"Twill.zfab", Expect::Loads,
         [&](const Fabric& f) {
             twill(f);
             // The archive's image is extracted for the texture that shows it.
             const Texture* base = f.GetMaterial2D(1)->GetFaceRaw(kFaceFront)->GetBaseTexture();
             ASSERT_NE(base, nullptr);
             EXPECT_EQ(QImage(base->GetImage()->GetFileName()).size(), QSize(8, 4));
             EXPECT_EQ(f.GetMaterial2D(1)->GetFaceRaw(kFaceFront)->GetTextureSize(kTextureBaseColor).x, 150.0f);
         }},
        {"TwillBody.fab", Expect::Loads, twill},
        {"TwillInContainer.fab", Expect::Loads, twill},
        {"Old2.fab", Expect::LoadsAsOld, old(2, false)},
        {"Old3.fab", Expect::LoadsAsOld, old(3, true)},
        {"Old4.fab", Expect::LoadsAsOld, old(4, false)},
        {"Old5.fab", Expect::LoadsAsOld, old(5, true)},
        {"Old8.fab", Expect::LoadsAsOld, old(8, true)},
        {"Old10.fab", Expect::LoadsAsOld, old(10, true)},
        {"Old12.fab", Expect::LoadsAsOld, old(12, false)},
        {"Old13.fab", Expect::LoadsAsOld, old(13, true)},
        {"Old99.fab", Expect::LoadsAsOld, old(99, true)},
        {"Old13InContainer.fab", Expect::LoadsAsOld, old(13, true)},
        {"Cut.fab", Expect::Refused, nullptr},
        {"RowCountHuge.fab", Expect::Refused, nullptr},
        {"CutMapBody.fab", Expect::Refused, nullptr},
        {"Noise.zfab", Expect::Refused, nullptr},
    };
    ExpectTableCoversCorpus("Fabric", NamesOf(rows));
    for (const Row& row : rows) {
        SCOPED_TRACE(qPrintable(row.name));
        Fabric fabric;
        fabric.SetFabricName(QStringLiteral("Kept"));
        const ColorwayInfoList::Row first = fabric.GetColorwayInfo(0);
        const bool loaded = fabric.ReadFabricFile(CorpusPath("Fabric", row.name), false);
        if (row.expect == Expect::Refused) {
            EXPECT_FALSE(loaded);
            EXPECT_EQ(fabric.GetFabricName(), "Kept");
            EXPECT_EQ(fabric.GetColorwayInfo(0), first);
            EXPECT_TRUE(fabric.GetFilePath().isEmpty());
            continue;
        }
        ASSERT_TRUE(loaded);
        EXPECT_EQ(fabric.GetRowCount(), 2);
        // The physical property is named after the file.
        EXPECT_EQ(fabric.GetPhysicalProperty().qsPhysicalPropertyName, QFileInfo(row.name).baseName());
        row.check(fabric);
    }
}
