// Names from users and documents as one file-name component inside a folder.
#include <utility>

#include <gtest/gtest.h>

#include "Source/Common/FileNameComponent.h"

using namespace Quilvane;

namespace {

TEST(FileNameComponentTest, NamesBecomeOneSafeComponent)
{
    // Refused characters are replaced one for one, so "C:x?y*" keeps its length, while blanks and
    // dots at the ends are cut off. A name with nothing left becomes "_".
    const std::pair<QString, QString> cases[] = {
        {QStringLiteral("denim"), QStringLiteral("denim")},
        {QStringLiteral(".."), QStringLiteral("_")},
        {QString(), QStringLiteral("_")},
        {QStringLiteral("a/b\\c"), QStringLiteral("a_b_c")},
        {QStringLiteral("  .hidden. "), QStringLiteral("hidden")},
        {QStringLiteral("C:x?y*"), QStringLiteral("C_x_y_")},
    };
    for (const auto& [name, expected] : cases)
        EXPECT_EQ(MakeFileNameComponent(name), expected) << name.toStdString();
    // An empty result means refusal. A folder that already ends in a slash gets no second one.
    EXPECT_TRUE(JoinInsideFolder(QStringLiteral("/tmp"), QStringLiteral("../x")).isEmpty());
    EXPECT_EQ(JoinInsideFolder(QStringLiteral("/tmp/"), QStringLiteral("x.png")), QStringLiteral("/tmp/x.png"));
}

} // namespace
