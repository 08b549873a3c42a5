/*
 * Checks how a ColorWay list reads its names and the current index from a binary stream, depending
 * on the version. Every case starts from a list holding "Old", so a replaced list, an emptied one
 * and an untouched one can be told apart.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <vector>

#include <QStringList>

#include "Source/PatternEditor/Garment/Coordination.h"
#include "support/WarningCapture.h"
#include "support/layouts/ByteLayout.h"
#include "support/layouts/StreamFile.h"

using namespace Quilvane;
using QuilvanixTest::ByteLayout;
using QuilvanixTest::StreamFile;

namespace {

QStringList Names(const ColorWay& list)
{
    QStringList names;
    for (const Coordination& colorway : list)
        names << colorway.GetName();
    return names;
}

ColorWay Existing()
{
    ColorWay list;
    list.Insert(0, Coordination(QStringLiteral("Old")));
    return list;
}

TEST(ColorwayStream, NamesAndTheCurrentIndexByVersion)
{
    const QByteArray names = ByteLayout().U32(2).Text("Navy").Text("R\xc3\xb6t").ToByteArray();
    struct Case {
        int version;
        QByteArray bytes;
        QStringList expected;
        int current;
    };
    // Versions 249 to 255 store names only, and 256 adds the current index. An index of 2 is out
    // of range for two names and falls back to 0.
    const Case cases[] = {
        {248, names, {"Old"}, 0}, // no section yet: nothing is read
        {249, names, {"Navy", QStringLiteral("R\u00f6t")}, 0},
        {255, names, {"Navy", QStringLiteral("R\u00f6t")}, 0},
        {256, names + ByteLayout().U32(1).ToByteArray(), {"Navy", QStringLiteral("R\u00f6t")}, 1},
        {256, names + ByteLayout().U32(2).ToByteArray(), {"Navy", QStringLiteral("R\u00f6t")}, 0},
        {256, ByteLayout().U32(0).U32(0).ToByteArray(), {}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.version << " " << c.bytes.size() << " bytes");
        ColorWay list = Existing();
        const StreamFile file(c.bytes);
        // Not a valid index, so the reader must set it even when it reads nothing.
        int current = -1;
        ASSERT_TRUE(list.ReadStream(file.get(), c.version, current));
        EXPECT_EQ(Names(list), c.expected);
        EXPECT_EQ(current, c.current);
        if (c.version >= 249)
            EXPECT_EQ(std::fgetc(file.get()), EOF) << "the whole section is read";
        else
            EXPECT_EQ(file.Position(), 0);
        for (size_t i = 0; i < list.size(); ++i)
            EXPECT_EQ(list[i].GetIndex(), int(i));
    }
}

TEST(ColorwayStream, ACutSectionLeavesTheListAsItWas)
{
    // The cuts fall inside the index, after both names were read, and among the names; the last
    // case announces 9999 names and holds none.
    const QByteArray whole = ByteLayout().U32(2).Text("Navy").Text("Red").U32(1).ToByteArray();
    for (const QByteArray& bytes :
         {whole.left(whole.size() - 2), whole.left(10), ByteLayout().U32(9999).ToByteArray()}) {
        ColorWay list = Existing();
        const StreamFile file(bytes);
        int current = -1;
        EXPECT_FALSE(list.ReadStream(file.get(), 256, current));
        EXPECT_EQ(Names(list), QStringList{"Old"});
    }
}

} // namespace
