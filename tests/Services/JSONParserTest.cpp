// The services' JSON answers into Qt values: the object-text gate, the
// parse operations' bounds and refusals, and the older script forms'
// conversion rules both ways.
#include <gtest/gtest.h>

#include <vector>

#include <QByteArray>
#include <QMetaType>
#include <QString>
#include <QVariant>

#include "Services/JSONParser.h"

using namespace Quilvane;

namespace {

// A text of `length` characters that begins with "{" and ends with "}".
QString BracedText(qsizetype length)
{
    // The length must be at least 2 for both braces to fit; the blanks between them are no valid
    // object, which does not matter to a check of the ends.
    QString text(length, QLatin1Char(' '));
    text[0] = QLatin1Char('{');
    text[length - 1] = QLatin1Char('}');
    return text;
}

// `depth` arrays, each the only element of the one around it.
QString NestedArrays(int depth)
{
    // A depth of 3 gives "[[[]]]". The innermost array is empty, so from depth 2 on the outermost
    // list has exactly one element.
    return QString(depth, QLatin1Char('[')) + QString(depth, QLatin1Char(']'));
}

// The zero byte is appended separately because a C string ends at its first zero. The conversion
// from QByteArray goes by the stored size and keeps it.
QString WithZeroByte(const char* before, const char* after)
{
    QByteArray bytes(before);
    bytes.append('\0');
    bytes.append(after);
    return QString::fromUtf8(bytes);
}

} // namespace

TEST(JSONParser, IsObjectTextLooksOnlyAtTheEndsAndTheLength)
{
    struct Row {
        const char* what;
        QString text;
        bool expected;
    };
    // The check does not trim, so a blank before the object or a line break after it is enough to
    // fail, while braces around nonsense pass. The length limit is inclusive.
    const std::vector<Row> rows = {
        {"null text", QString(), false},
        {"empty text", QStringLiteral(""), false},
        {"empty object", QStringLiteral("{}"), true},
        {"not JSON between the braces", QStringLiteral("{not json at all}"), true},
        {"leading blank", QStringLiteral(" {}"), false},
        {"trailing line break", QStringLiteral("{}\n"), false},
        {"array", QStringLiteral("[1]"), false},
        {"lone brace", QStringLiteral("{"), false},
        {"longest allowed", BracedText(JSONParser::kMaxTextLength), true},
        {"one character too long", BracedText(JSONParser::kMaxTextLength + 1), false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        EXPECT_EQ(JSONParser::IsObjectText(row.text), row.expected);
    }
}

TEST(JSONParser, ParseMapKeepsEveryValueWithItsType)
{
    // Starts with old text to show that a successful parse clears the reason.
    QString error = QStringLiteral("stale");
    // The value 9007199254740993 is 2^53 + 1. A detour through double would round it to
    // 9007199254740992, so the check below fails if integers are read that way.
    const QVariantMap map = JSONParser::ParseMap(
        QStringLiteral(R"({"i":7,"big":9007199254740993,"d":2.5,"s":"Gr\u00f6\u00dfe","n":null,"t":true,)"
                       R"("l":[1,"x",[]],"o":{"k":-3}})"),
        &error);
    EXPECT_TRUE(error.isEmpty());
    ASSERT_EQ(map.size(), 8);
    EXPECT_EQ(map.value("i").typeId(), QMetaType::LongLong);
    EXPECT_EQ(map.value("i").toLongLong(), 7);
    // An integer past double's exact range stays exact.
    EXPECT_EQ(map.value("big").toLongLong(), 9007199254740993LL);
    EXPECT_EQ(map.value("d").typeId(), QMetaType::Double);
    EXPECT_DOUBLE_EQ(map.value("d").toDouble(), 2.5);
    // The literal is split after \x9f because the letter e is a hexadecimal digit and would
    // otherwise be read as part of the escape.
    EXPECT_EQ(map.value("s").toString(), QString::fromUtf8("Gr\xc3\xb6\xc3\x9f"
                                                           "e"));
    // A null member keeps its key with an invalid value. Asking for the value alone could not tell
    // it from a missing member.
    EXPECT_TRUE(map.contains("n"));
    EXPECT_FALSE(map.value("n").isValid());
    EXPECT_EQ(map.value("t").typeId(), QMetaType::Bool);
    EXPECT_TRUE(map.value("t").toBool());
    // The expected numbers are ints while parsed integers are 64-bit; QVariant compares numbers of
    // different types by value.
    EXPECT_EQ(map.value("l").toList(), (QVariantList{1, QStringLiteral("x"), QVariantList()}));
    EXPECT_EQ(map.value("o").toMap(), (QVariantMap{{QStringLiteral("k"), -3}}));
}

TEST(JSONParser, RefusedTextsGiveEmptyContainersAndTheirReason)
{
    enum class Kind { Map, List };
    struct Row {
        const char* what;
        Kind kind;
        QString text;
        int expectedSize; // -1: refused with a reason
    };
    // A zero byte ends the text for the parser: what follows a complete object is ignored, but an
    // object cut off by the zero is incomplete and refused. The nesting rows test both sides of
    // the limit, and 100000 levels must give a plain refusal without using up the stack.
    const std::vector<Row> rows = {
        {"array asked as map", Kind::Map, QStringLiteral("[1,2]"), -1},
        {"object asked as list", Kind::List, QStringLiteral(R"({"a":1})"), -1},
        {"empty text", Kind::Map, QString(), -1},
        {"cut short", Kind::Map, QStringLiteral(R"({"a":)"), -1},
        {"trailing garbage", Kind::Map, QStringLiteral(R"({"a":1} x)"), -1},
        {"object-looking non-JSON", Kind::Map, QStringLiteral("{not json}"), -1},
        {"zero byte ends the text", Kind::Map, WithZeroByte(R"({"a":1,"b":2})", "garbage"), 2},
        {"zero byte inside the object", Kind::Map, WithZeroByte(R"({"a":1,)", R"("b":2})"), -1},
        {"deepest allowed", Kind::List, NestedArrays(JSONParser::kMaxNestingDepth), 1},
        {"one level too deep", Kind::List, NestedArrays(JSONParser::kMaxNestingDepth + 1), -1},
        {"far too deep", Kind::List, NestedArrays(100000), -1},
        {"too long", Kind::Map, QStringLiteral(R"({"a":")") + QString(JSONParser::kMaxTextLength, 'x') + "\"}", -1},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        // A new string per row, so a reason cannot carry over from an earlier refusal.
        QString error;
        const qsizetype size = row.kind == Kind::Map ? JSONParser::ParseMap(row.text, &error).size()
                                                     : JSONParser::ParseList(row.text, &error).size();
        if (row.expectedSize < 0) {
            EXPECT_EQ(size, 0);
            EXPECT_FALSE(error.isEmpty());
        } else {
            EXPECT_EQ(size, row.expectedSize);
            EXPECT_TRUE(error.isEmpty()) << qPrintable(error);
        }
    }
    // The reason is optional.
    EXPECT_TRUE(JSONParser::ParseMap(QStringLiteral("[")).isEmpty());
}

// Booleans are dropped at every level of these inputs, and numbers become double even when they
// are whole. An array read as a map still reports its original length: "[5,true]" loses the
// boolean but gives a length of 2.
TEST(JSONParser, ScriptParseFormsTakeNumbersAsDoubleAndLeaveBooleansOut)
{
    const QVariantMap map = JSONParser::ScriptParseMap(
        QStringLiteral(R"({"n":1,"s":"x","b":true,"z":null,"l":[1,false,"y",[2]],"o":{"p":2,"q":false}})"));
    // QVariantMap sorts its keys, so the expected list is in alphabetical order and not in the
    // order of the text. The boolean is missing, while the null member stays.
    EXPECT_EQ(map.keys(), (QStringList{"l", "n", "o", "s", "z"}));
    EXPECT_EQ(map.value("n").typeId(), QMetaType::Double);
    EXPECT_EQ(map.value("s").toString(), QStringLiteral("x"));
    EXPECT_FALSE(map.value("z").isValid());
    const QVariantList list = map.value("l").toList();
    // Dropped booleans leave no gap: of four elements three remain, and "y" moves from index 2 to
    // index 1.
    ASSERT_EQ(list.size(), 3);
    EXPECT_EQ(list.at(0).typeId(), QMetaType::Double);
    EXPECT_EQ(list.at(1).toString(), QStringLiteral("y"));
    EXPECT_EQ(list.at(2).toList(), QVariantList{2.0});
    EXPECT_EQ(map.value("o").toMap(), (QVariantMap{{QStringLiteral("p"), 2.0}}));

    // An array's own properties are its indices and its length.
    EXPECT_EQ(JSONParser::ScriptParseMap(QStringLiteral("[5,true]")),
              (QVariantMap{{QStringLiteral("0"), 5.0}, {QStringLiteral("length"), 2.0}}));

    // One list per top-level element: an array's elements, an object's member
    // values but "length", nothing of a plain value.
    const QVariantList lists = JSONParser::ScriptParseList(QStringLiteral(R"([[1,"a",true],{"x":2,"length":9},3])"));
    // The plain value 3 still takes its place, with an empty list, so positions match those of the
    // top-level elements.
    ASSERT_EQ(lists.size(), 3);
    EXPECT_EQ(lists.at(0).toList(), (QVariantList{1.0, QStringLiteral("a")}));
    EXPECT_EQ(lists.at(1).toList(), QVariantList{2.0});
    EXPECT_TRUE(lists.at(2).toList().isEmpty());

    QString error;
    // The script forms refuse broken text and excessive nesting as the plain forms do, with an
    // empty container and a reason.
    EXPECT_TRUE(JSONParser::ScriptParseMap(QStringLiteral("{broken"), &error).isEmpty());
    EXPECT_FALSE(error.isEmpty());
    EXPECT_TRUE(JSONParser::ScriptParseList(NestedArrays(JSONParser::kMaxNestingDepth + 1), &error).isEmpty());
    EXPECT_FALSE(error.isEmpty());
}

TEST(JSONParser, ScriptStringifyWritesOnlyTheTypesOfTheMapRule)
{
    // A boolean or a qlonglong held directly by a map is left out, also in the nested map, whereas
    // a boolean inside a list is written. So "b", "ll" and "f" vanish and the list stays
    // [1,true,"y"].
    const QVariantMap map = {
        {QStringLiteral("s"), QStringLiteral("x")},
        {QStringLiteral("i"), 2},
        {QStringLiteral("d"), 0.5},
        {QStringLiteral("b"), true},
        {QStringLiteral("ll"), qlonglong(5)},
        {QStringLiteral("l"), QVariantList{1, true, QStringLiteral("y")}},
        {QStringLiteral("m"), QVariantMap{{QStringLiteral("k"), QStringLiteral("v")}, {QStringLiteral("f"), false}}},
    };
    EXPECT_EQ(JSONParser::ScriptStringifyMap(map),
              QStringLiteral(R"({"d":0.5,"i":2,"l":[1,true,"y"],"m":{"k":"v"},"s":"x"})"));
    EXPECT_EQ(JSONParser::ScriptStringifyMap({}), QStringLiteral("{}"));

    // Rows keyed by their numbers in row order, also past row 9.
    QList<QStringList> table;
    // Eleven rows are the smallest table with a two-digit key. Sorted as text, "10" would come
    // between "1" and "2", which the checks of the start and the end rule out.
    for (int row = 0; row < 11; ++row)
        table.append(QStringList{QString::number(row), QStringLiteral("a\"b")});
    const QString text = JSONParser::ScriptStringifyTable(table);
    EXPECT_TRUE(text.startsWith(QStringLiteral(R"({"0":["0","a\"b"],"1":["1","a\"b"],"2":)")));
    EXPECT_TRUE(text.endsWith(QStringLiteral(R"("10":["10","a\"b"]})")));
    // Reading the text back shows that it is valid JSON and that the quote inside the cells was
    // escaped properly.
    const QVariantMap back = JSONParser::ParseMap(text);
    ASSERT_EQ(back.size(), 11);
    EXPECT_EQ(back.value("10").toList(), (QVariantList{QStringLiteral("10"), QStringLiteral("a\"b")}));
    EXPECT_EQ(JSONParser::ScriptStringifyTable({}), QStringLiteral("{}"));
}
