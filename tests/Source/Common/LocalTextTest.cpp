/*
 * Pins down the pair ToLocal8Bit and FromLocal8Bit: text is written as UTF-8, while bytes are read
 * as UTF-8 if well formed and otherwise as Windows-1252.
 */
#include <gtest/gtest.h>

#include <QByteArray>
#include <QString>

#include "Source/Common/LocalText.h"

using namespace Quilvane;

TEST(LocalText, WritesUtf8)
{
    EXPECT_EQ(ToLocal8Bit(QStringLiteral("caf\u00E9 \u20AC")), QByteArray("caf\xC3\xA9 \xE2\x82\xAC"));
    EXPECT_EQ(ToLocal8Bit(QString()), QByteArray());
}

TEST(LocalText, ReadsUtf8OrElseWindows1252)
{
    struct Case {
        const char* name;
        QByteArray bytes;
        QString text;
    };
    // One bad sequence sends the whole input to 1252, byte by byte. The surrogate ED A0 80 becomes
    // U+00ED, U+00A0 and the euro sign, and 0x81 becomes U+0081.
    const Case cases[] = {
        {"ascii", QByteArray("Sleeve 2"), QStringLiteral("Sleeve 2")},
        {"utf-8", QByteArray("caf\xC3\xA9 \xE2\x82\xAC \xF0\x9F\x98\x80"),
         QStringLiteral("caf\u00E9 \u20AC \U0001F600")},
        {"1252 letters", QByteArray("caf\xE9"), QStringLiteral("caf\u00E9")},
        {"1252 high block", QByteArray("\x80\x8A\x9F\x81"), QStringLiteral("\u20AC\u0160\u0178\u0081")},
        {"truncated sequence", QByteArray("a\xC3"), QStringLiteral("a\u00C3")},
        {"overlong", QByteArray("\xC0\xAF"), QStringLiteral("\u00C0\u00AF")},
        {"surrogate", QByteArray("\xED\xA0\x80"), QStringLiteral("\u00ED\u00A0\u20AC")},
        {"above U+10FFFF", QByteArray("\xF4\x90\x80\x80"), QStringLiteral("\u00F4\u0090\u20AC\u20AC")},
        {"embedded zero", QByteArray("a\0b", 3), QString::fromUtf16(u"a\0b", 3)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(FromLocal8Bit(c.bytes), c.text);
        // This overload is given the size, so a zero byte does not end the text.
        EXPECT_EQ(FromLocal8Bit(c.bytes.constData(), c.bytes.size()), c.text);
    }
    // A null pointer gives an empty string whatever length comes with it.
    EXPECT_EQ(FromLocal8Bit(nullptr, 4), QString());
}

TEST(LocalText, RoundTripsEveryText)
{
    const QString text = QStringLiteral("\u00C5ngstr\u00F6m \u4E2D\u6587 \u20AC");
    EXPECT_EQ(FromLocal8Bit(ToLocal8Bit(text)), text);
}
