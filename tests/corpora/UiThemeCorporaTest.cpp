/*
 * Loads user interface theme files into the shared style sheet object and compares a few of its
 * fields and the number of warnings with each row. The object is a singleton that keeps its
 * values, so it is destroyed and made again before each file.
 */
#include <gtest/gtest.h>

#include "Source/Ingredient/Material/ColorAndStyleSheet.h"
#include "support/WarningCapture.h"
#include "support/corpora/CorpusTable.h"

using namespace Quilvane;
using namespace QuilvanixTest;

TEST(UiThemeCorpus, EachFileReadsOrIsRefusedAsItsRowSays)
{
    struct Row {
        QString name;
        Expect expect;
        int toolBarHeight;
        QString listColour;
        int grid;
        int centreGrid;
        // Warnings of refused values.
        int refused;
    };
    // version-only.xml shows the values that stay when a file sets none of them: 34, #949499, 60
    // and 120. grid-out-of-range.xml expects 255 and 0 for the grids, without a warning.
    const std::vector<Row> rows = {
        {"every-kind.xml", Expect::Loads, 40, "#A0A0A4", 80, 140, 0},
        {"version-only.xml", Expect::Loads, 34, "#949499", 60, 120, 0},
        {"grid-out-of-range.xml", Expect::Loads, 34, "#949499", 255, 0, 0},
        {"unsafe-values.xml", Expect::LoadsPartly, 40, "#A0A0A4", 60, 120, 2},
        {"cut-short.xml", Expect::Refused, 34, "#949499", 60, 120, 0},
    };
    ExpectTableCoversCorpus("UiTheme", NamesOf(rows));
    for (const Row& row : rows) {
        SCOPED_TRACE(qPrintable(row.name));
        // Without this the 40 read from every-kind.xml would still be there when version-only.xml
        // expects 34.
        ColorAndStyleSheet::DestroyInstance();
        ColorAndStyleSheet* sheet = ColorAndStyleSheet::GetInstance();
        // Made after the sheet, so that only warnings from the load are counted.
        WarningCapture warnings;
        EXPECT_EQ(sheet->LoadUiThemeData(ReadCorpusFile("UiTheme", row.name)), row.expect != Expect::Refused);
        EXPECT_EQ(sheet->toolBarHeight, row.toolBarHeight);
        EXPECT_EQ(sheet->fontListNormalColor, row.listColour);
        EXPECT_EQ(sheet->gridSliderValue, row.grid);
        EXPECT_EQ(sheet->centerGridSliderValue, row.centreGrid);
        // A refused file gives one warning for the file as a whole, so the last column is used
        // only for files that were read, such as the 2 of unsafe-values.xml.
        EXPECT_EQ(warnings.Warnings().size(), row.expect == Expect::Refused ? 1 : row.refused);
        // Refused values leave their defaults.
        EXPECT_EQ(sheet->bgBase1DepthColor, QStringLiteral("#252526"));
        EXPECT_EQ(sheet->lineImagePath, QStringLiteral(":/Quilvanix/Resources/Common/ui_line.svg"));
    }
}
