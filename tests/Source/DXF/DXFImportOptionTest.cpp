// The import choices: the record's defaults, its copy, and the starting
// choices read from the settings.
#include <gtest/gtest.h>

#include <QSettings>

#include "Source/DXF/DXFImportOptionSettings.h"
#include "Source/PatternEditor/Garment/DXFImportOption.h"

using namespace Quilvane;

namespace {

TEST(DXFImportOptionTest, ANewRecordReadsBlocksAtScaleOneWithEveryOtherFlagOff)
{
    const DXFImportOption options;
    EXPECT_TRUE(options.blocks);
    EXPECT_EQ(options.scale, 1.0f);
    for (bool flag : {options.add, options.autoTrace, options.swapCuttingAndSewingLine, options.amx,
                      options.autoDistribute, options.optimizeCurveFit, options.autoScale, options.importAnnotations,
                      options.importDrawCurvePoints, options.extraFlag})
        EXPECT_FALSE(flag);
    EXPECT_EQ(options.loadKind, 0);
    EXPECT_EQ(options.rotation, 0.0f);
    EXPECT_EQ(options.amxValue, 0.0f);
    EXPECT_EQ(options.lineFraction, 0.0f);
    EXPECT_EQ(options.fabricLibrary, nullptr);
    EXPECT_TRUE(options.filePath.isEmpty());
    EXPECT_TRUE(options.sourcePath.isEmpty());
}

TEST(DXFImportOptionTest, ACopyCarriesEveryFieldAndTheLibraryPointer)
{
    DXFImportOption options;
    options.add = options.autoTrace = options.swapCuttingAndSewingLine = options.amx = true;
    options.autoDistribute = options.optimizeCurveFit = options.autoScale = options.importAnnotations = true;
    options.blocks = false;
    options.importDrawCurvePoints = options.extraFlag = true;
    options.lineFraction = 0.25f;
    options.loadKind = 2;
    options.scale = 100.0f;
    options.rotation = -90.0f;
    options.amxValue = 5.0f;
    options.filePath = "/tmp/a.dxf";
    options.sourcePath = "/tmp/b.blk";
    options.fabricLibrary = reinterpret_cast<FabricLibrary*>(0x10);
    options.extraCount = 3;

    DXFImportOption copy;
    copy = options;
    const DXFImportOption constructed(options);
    for (const DXFImportOption* c : {static_cast<const DXFImportOption*>(&copy), &constructed}) {
        EXPECT_TRUE(c->add && c->autoTrace && c->swapCuttingAndSewingLine && c->amx && c->autoDistribute &&
                    c->optimizeCurveFit && c->autoScale && c->importAnnotations && c->importDrawCurvePoints &&
                    c->extraFlag);
        EXPECT_FALSE(c->blocks);
        EXPECT_EQ(c->lineFraction, 0.25f);
        EXPECT_EQ(c->loadKind, 2);
        EXPECT_EQ(c->scale, 100.0f);
        EXPECT_EQ(c->rotation, -90.0f);
        EXPECT_EQ(c->amxValue, 5.0f);
        EXPECT_EQ(c->filePath, "/tmp/a.dxf");
        EXPECT_EQ(c->sourcePath, "/tmp/b.blk");
        EXPECT_EQ(c->fabricLibrary, options.fabricLibrary);
        EXPECT_EQ(c->extraCount, 3);
    }
}

TEST(DXFImportOptionTest, WithoutSettingsAutoScaleAndDrawCurvePointsAreOn)
{
    DXFImportOption options;
    options.add = true;
    options.filePath = "/tmp/a.dxf";
    options.scale = 7.0f;
    options.autoTrace = true;
    ReadDXFImportOptionSettings(options);
    EXPECT_TRUE(options.autoScale);
    EXPECT_TRUE(options.importDrawCurvePoints);
    EXPECT_FALSE(options.autoTrace);
    EXPECT_FALSE(options.swapCuttingAndSewingLine);
    EXPECT_FALSE(options.autoDistribute);
    EXPECT_FALSE(options.optimizeCurveFit);
    EXPECT_FALSE(options.importAnnotations);
    EXPECT_EQ(options.scale, 1.0f);
    EXPECT_EQ(options.rotation, 0.0f);
    // The caller's choices stay.
    EXPECT_TRUE(options.add);
    EXPECT_EQ(options.filePath, "/tmp/a.dxf");
}

TEST(DXFImportOptionTest, TheLastChoicesComeFromTheSettingsAndUnusableOnesAreLeft)
{
    struct Case {
        QVariant unit;
        QVariant rotation;
        QVariant autoScale;
        float scale;
        float degrees;
    };
    const Case cases[] = {
        {0, 1, false, 25.4f, -90.0f},
        {2, 2, false, 10.0f, 90.0f},
        {3, 0, "false", 1000.0f, 0.0f},
        // Auto scale reads millimetres whatever unit was chosen.
        {0, 2, true, 1.0f, 90.0f},
        {9, 5, false, 1.0f, 0.0f},
        {"inch", "left", "maybe", 1.0f, 0.0f},
    };
    for (const Case& c : cases) {
        QSettings settings;
        settings.beginGroup("preference");
        settings.beginGroup("DXF");
        settings.setValue("Scale", c.unit);
        settings.setValue("RotationForImport", c.rotation);
        settings.setValue("AutoScale", c.autoScale);
        settings.setValue("AutoTrace", true);
        settings.setValue("SwapCuttinglineAndSewingline", true);
        settings.setValue("AutoAlign", true);
        settings.setValue("OptimizeCurveFit", true);
        settings.setValue("ImportPatternAnnotation", true);
        settings.setValue("ImportAllDrawCurvePoint", false);
        settings.sync();

        DXFImportOption options;
        ReadDXFImportOptionSettings(options);
        EXPECT_FLOAT_EQ(options.scale, c.scale) << c.unit.toString().toStdString();
        EXPECT_EQ(options.rotation, c.degrees) << c.rotation.toString().toStdString();
        EXPECT_TRUE(options.autoTrace && options.swapCuttingAndSewingLine && options.autoDistribute &&
                    options.optimizeCurveFit && options.importAnnotations);
        EXPECT_FALSE(options.importDrawCurvePoints);
    }
}

} // namespace
