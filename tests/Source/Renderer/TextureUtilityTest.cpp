/*
 * Checks size arithmetic and code tables with plain calls, without creating a GL context. Valid
 * codes must map to their GL constants; codes outside the tables must give zero and raise an
 * assertion, which a guard counts.
 */
#include <gtest/gtest.h>

#include <QOpenGLContext>

#include "Source/Renderer/TextureUtility.h"
#include "Source/Renderer/TypeConverter.h"
#include "support/TestEnvironment.h"

using namespace Quilvane;

namespace {

TEST(TextureUtility, BlockSizesFollowFormatTypeAndAlignment)
{
    struct Case {
        int width, height, format, datatype, alignment;
        int64_t expected;
    };
    // A row is width * components * component size, rounded up to the alignment, and the block is
    // that times height: 5 BGRA float pixels take 5 * 4 * 4 = 80 bytes, so 3 rows take 240. A
    // width of 0 gives 0.
    const Case cases[] = {
        {5, 3, 8, 1, 4, 60}, // BGRA bytes
        {5, 3, 5, 1, 4, 48}, // RGB bytes: 15 rounded up to 16
        {5, 3, 8, 6, 4, 240}, // BGRA floats
        {5, 3, 5, 1, 1, 45},  {5, 3, 5, 1, 3, 45}, // not an alignment: counts as 1
        {3, 2, 7, 1, 4, 24},  {7, 1, 11, 20, 8, 56}, {0, 3, 8, 1, 4, 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(TextureUtility::GetBlockSize(c.width, c.height, c.format, c.datatype, c.alignment), c.expected)
            << c.width << "x" << c.height << " format " << c.format << " type " << c.datatype;
}

TEST(TextureUtility, TablesMapToOpenGLAndRefuseOtherCodes)
{
    EXPECT_EQ(TypeConverter::ToGLFormat(8), static_cast<uint32_t>(GL_BGRA));
    EXPECT_EQ(TypeConverter::ToGLFormat(18), static_cast<uint32_t>(GL_BGRA_INTEGER));
    EXPECT_EQ(TypeConverter::ToGLType(7), static_cast<uint32_t>(GL_HALF_FLOAT));
    EXPECT_EQ(TypeConverter::ToGLType(23), static_cast<uint32_t>(GL_FLOAT_32_UNSIGNED_INT_24_8_REV));
    EXPECT_EQ(TextureUtility::GetSamplerParameters(1).wrap, static_cast<uint32_t>(GL_CLAMP));
    EXPECT_EQ(TextureUtility::GetSamplerParameters(3).filter, static_cast<uint32_t>(GL_NEAREST));

    // The guard must exist before the refused calls; four of them make the count 4.
    QuilvanixTest::ExpectAssertions expected;
    EXPECT_EQ(TypeConverter::ToGLFormat(19), 0u);
    EXPECT_EQ(TypeConverter::ToGLType(-1), 0u);
    EXPECT_EQ(TextureUtility::GetComponentCount(40), 0);
    EXPECT_EQ(TextureUtility::GetSamplerParameters(5).filter, 0u);
    EXPECT_EQ(expected.Count(), 4);
}

} // namespace
