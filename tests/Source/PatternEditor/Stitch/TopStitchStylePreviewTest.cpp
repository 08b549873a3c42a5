/*
 * Checks which multi-stitch preset a topstitch style picks and when the library prepares the
 * default style's preview. Both depend on the preset files held by the shared Library instance, so
 * each case sets that list before it selects.
 */
#include <gtest/gtest.h>

#include <QStringList>

#include "Source/Ingredient/Library/Library.h"
#include "Source/PatternEditor/Stitch/TopStitchStyleProperty.h"
#include "Source/PatternEditor/Stitch/TopStitchStylePropertyLibrary.h"

using namespace Quilvane;

TEST(TopStitchStylePreview, PresetChoiceSkipsTheFirstTwoOnlyWithSeveralPresets)
{
    Library* library = Library::GetInstance();
    TopStitchStyleProperty style;
    EXPECT_EQ(style.GetMultiStitchPresetIndex(), 0);
    struct Case {
        QStringList files;
        int index;
        int expected;
    };
    // With two or more files the index moves up by two, so 0 gives 2 and 1 gives 3. With one file
    // or none the result is 0, even for index 3.
    const Case cases[] = {
        {{}, 0, 0},
        {{QStringLiteral("a.mstp")}, 3, 0},
        {{QStringLiteral("a.mstp"), QStringLiteral("b.mstp")}, 0, 2},
        {{QStringLiteral("a.mstp"), QStringLiteral("b.mstp"), QStringLiteral("c.mstp")}, 1, 3},
    };
    for (const Case& c : cases) {
        library->SetMultiStitchPresetFiles(c.files);
        style.SelectMultiStitchPreset(c.index);
        EXPECT_EQ(style.GetMultiStitchPresetIndex(), c.expected) << c.files.size() << ' ' << c.index;
    }
    TopStitchStyleProperty copy(style);
    EXPECT_EQ(copy.GetMultiStitchPresetIndex(), 3);
}

TEST(TopStitchStylePreview, DefaultStyleIsPreparedOnlyWithListedStylesAndPresets)
{
    Library* library = Library::GetInstance();
    TopStitchStyleProperty first;
    TopStitchStyleProperty second;
    // Taken by reference, since the styles must enter the library's own list.
    auto& listed = library->GetListedTopStitchStyles();
    listed.push_back(&first);
    listed.push_back(&second);

    library->SelectDefaultTopStitchStyle();
    EXPECT_TRUE(first.GetPreviewPixmap().isNull());

    library->SetMultiStitchPresetFiles({QStringLiteral("a.mstp"), QStringLiteral("b.mstp")});
    library->SelectDefaultTopStitchStyle();
    EXPECT_EQ(first.GetMultiStitchPresetIndex(), 2);
    EXPECT_EQ(first.GetPreviewPixmap().size(), QSize(36, 36));
    EXPECT_TRUE(second.GetPreviewPixmap().isNull());

    library->SetMultiStitchPresetFiles({QStringLiteral("a.mstp")});
    library->SelectDefaultTopStitchStyle();
    EXPECT_EQ(first.GetMultiStitchPresetIndex(), 0);
    // The list holds pointers to the two local styles, so it must be emptied before they go out of
    // scope.
    listed.clear();
}
