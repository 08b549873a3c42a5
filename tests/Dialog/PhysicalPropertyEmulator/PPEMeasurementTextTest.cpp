// The emulator's measurement texts: either decimal separator in, "." out,
// and whatever is no finite number read as not entered.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include <QLocale>
#include <QString>

#include "Dialog/PhysicalPropertyEmulator/PPEMeasurementText.h"

using namespace Quilvane;

namespace {

// A value of 0.0 is also the expected result for text that is refused, since the reader has no
// separate sign for failure.
struct ReadCase {
    const char* text;
    double value;
};

TEST(PPEMeasurementText, ReadsEitherSeparatorAndRefusesWhatIsNoFiniteNumber)
{
    // Outer spaces are ignored, two separators of either kind make the text unreadable, and
    // "1e999" is too large for a double, so it counts as not entered.
    const ReadCase cases[] = {
        {"12,5", 12.5}, {"12.5", 12.5}, {" 0,25 ", 0.25}, {"7", 7.0},   {"", 0.0},      {"abc", 0.0},
        {"1,2,3", 0.0}, {"1.2,3", 0.0}, {"inf", 0.0},     {"nan", 0.0}, {"1e999", 0.0},
    };
    for (const ReadCase& row : cases)
        EXPECT_DOUBLE_EQ(ReadMeasurementText(QString::fromUtf8(row.text)), row.value) << row.text;
}

TEST(PPEMeasurementText, FormatsFixedPointWithAPointInAnyLocale)
{
    // Keeps the default locale so it can be put back for later tests. German would write 1000 as
    // "1.000,00", so the expected "1000.00" shows that the default locale has no say.
    const QLocale before;
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    EXPECT_EQ(FormatMeasurementText(12.5, 2), QStringLiteral("12.50"));
    EXPECT_EQ(FormatMeasurementText(0.1234, 3), QStringLiteral("0.123"));
    EXPECT_EQ(FormatMeasurementText(1000.0, 2), QStringLiteral("1000.00"));
    EXPECT_EQ(FormatMeasurementText(2.4, 0), QStringLiteral("2"));
    QLocale::setDefault(before);
    // No number gives an empty text, matching an edit that was never filled.
    EXPECT_TRUE(FormatMeasurementText(std::numeric_limits<double>::quiet_NaN(), 2).isEmpty());
    EXPECT_TRUE(FormatMeasurementText(std::numeric_limits<double>::infinity(), 2).isEmpty());
}

TEST(PPEMeasurementText, ATypedCommaValueComesBackAsTheStoredFloatShowsIt)
{
    // "12,5" typed, stored as the raw data's float, shown again with two
    // decimals.
    const float stored = static_cast<float>(ReadMeasurementText(QStringLiteral("12,5")));
    EXPECT_EQ(FormatMeasurementText(stored, 2), QStringLiteral("12.50"));
}

} // namespace
