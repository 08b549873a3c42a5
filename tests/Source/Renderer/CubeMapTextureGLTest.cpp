// Cube maps from face images: the float map reader, the face order and
// orientation, the mip-level lists, and what a bad or missing face gives.
#include <array>
#include <cstring>
#include <functional>

#include <QFile>
#include <QImage>
#include <QOpenGLFunctions_2_1>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include "Source/Ingredient/SceneGraph/SceneGraph.h"
#include "Source/Renderer/CubeMapTexture.h"
#include "Source/Renderer/GLFunctions.h"
#include "Source/Renderer/OffscreenGLContext.h"
#include "support/layouts/FloatMapLayout.h"

using namespace Quilvane;

namespace {

// A colour float map whose pixel (x, row from the top) is given by value;
// the file stores the bottom row first.
bool WritePfm(const QString& path, int width, int height, bool littleEndian,
              const std::function<std::array<float, 3>(int, int)>& value)
{
    QFile file(path);
    const QByteArray data = QuilvanixTest::FloatMapBytes(width, height, littleEndian, value);
    // A short write counts as failure too. The file is closed when it goes out of scope, so a
    // caller can read it as soon as this returns.
    return file.open(QIODevice::WriteOnly) && file.write(data) == data.size();
}

std::array<float, 3> Uniform(float r, float g, float b)
{
    return {r, g, b};
}

class CubeMap : public ::testing::Test {
protected:
    // A fatal assertion here keeps the test body from running, so the tests can use the folder and
    // gl without checking them again.
    void SetUp() override
    {
        ASSERT_TRUE(folder.isValid());
        ASSERT_TRUE(context.Create()) << qPrintable(context.GetError());
        ASSERT_TRUE(context.MakeCurrent());
        // Fetched only after the context is current, because the functions belong to the current
        // context.
        gl = GetGLFunctions();
        ASSERT_NE(gl, nullptr);
    }

    // Six faces of size × size, face i filled with (i, 10 + i, 20 + i).
    std::vector<QString> WriteFaces(int size, const QString& prefix)
    {
        std::vector<QString> paths;
        for (int face = 0; face < 6; ++face) {
            // The prefix keeps sets of faces apart in the shared folder; a second set with the
            // same prefix would overwrite the first.
            const QString path = folder.filePath(prefix + QString::number(face) + QStringLiteral(".pfm"));
            const float f = static_cast<float>(face);
            // EXPECT is used since ASSERT needs a function that returns void. With f = 3 every
            // pixel of the face is (3, 13, 23).
            EXPECT_TRUE(WritePfm(path, size, size, true, [f](int, int) { return Uniform(f, 10 + f, 20 + f); }));
            paths.push_back(path);
        }
        return paths;
    }

    // Gives 0 for a level that has no image, which the tests use to tell a missing level from a
    // filled one.
    GLint LevelWidth(const CubeMapTexture& map, int face, int level)
    {
        map.Bind();
        // Stays -1 if GL rejects the query, so an error cannot pass for an empty level.
        GLint width = -1;
        gl->glGetTexLevelParameteriv(GL_TEXTURE_CUBE_MAP_POSITIVE_X + face, level, GL_TEXTURE_WIDTH, &width);
        return width;
    }

    // Returns three floats per pixel, in the row order in which the face was uploaded. The caller
    // must pass the level's real width as size: GL writes the whole image, and a larger level
    // would run past the buffer.
    std::vector<float> ReadFace(const CubeMapTexture& map, int face, int level, int size)
    {
        map.Bind();
        std::vector<float> rgb(static_cast<size_t>(size) * size * 3);
        // No padding between rows, as the buffer has room for exactly size × size × 3 floats.
        gl->glPixelStorei(GL_PACK_ALIGNMENT, 1);
        // The six face targets are consecutive numbers, so face 0 is positive X and face 1
        // negative X.
        gl->glGetTexImage(GL_TEXTURE_CUBE_MAP_POSITIVE_X + face, level, GL_RGB, GL_FLOAT, rgb.data());
        return rgb;
    }

    QTemporaryDir folder;
    // Maps made in a test body are destroyed before the fixture's members, so the context still
    // exists when they go.
    OffscreenGLContext context;
    QOpenGLFunctions_2_1* gl = nullptr;
};

} // namespace

// The image is 3 wide and 2 high, so that swapped dimensions would show as well as swapped rows.
TEST_F(CubeMap, FloatMapIsReadTopRowFirstInBothByteOrders)
{
    for (const bool littleEndian : {true, false}) {
        const QString path = folder.filePath(QStringLiteral("rows.pfm"));
        ASSERT_TRUE(
            WritePfm(path, 3, 2, littleEndian, [](int x, int row) { return Uniform(float(x), float(row), 1.5f); }));
        int width = 0, height = 0;
        std::vector<float> rgb;
        ASSERT_TRUE(CubeMapTexture::ReadPortableFloatMap(path, width, height, rgb));
        EXPECT_EQ(width, 3);
        EXPECT_EQ(height, 2);
        ASSERT_EQ(rgb.size(), 18u);
        // Pixel (2, bottom row).
        EXPECT_EQ(rgb[(1 * 3 + 2) * 3 + 0], 2.0f);
        // The pixel starts at (1 * 3 + 2) * 3 = 15. Its red is the column, 2, and its green, at
        // index 16, is the row, 1.
        EXPECT_EQ(rgb[(1 * 3 + 2) * 3 + 1], 1.0f);
        EXPECT_EQ(rgb[(1 * 3 + 2) * 3 + 2], 1.5f);
        // Green of the first pixel holds its row number; it would be 1 if the bottom row came
        // first.
        EXPECT_EQ(rgb[1], 0.0f) << "top row first";
    }
}

TEST_F(CubeMap, BrokenFloatMapsAreRefusedWithoutTouchingTheOutputs)
{
    // Sizes count 12 bytes per pixel. A 2 × 2 image needs 48, so "short data" lacks a single byte,
    // while "negative height" has the full 48 and can fail only by its sign. The "huge size"
    // header asks for 120,000,000,000 bytes, more than 32 bits can count.
    const struct {
        const char* name;
        QByteArray bytes;
    } cases[] = {
        {"wrong magic", QByteArray("P6\n1 1\n-1.0\n") + QByteArray(12, '\0')},
        {"short data", QByteArray("PF\n2 2\n-1.0\n") + QByteArray(47, '\0')},
        {"zero width", QByteArray("PF\n0 2\n-1.0\n")},
        {"negative height", QByteArray("PF\n2 -2\n-1.0\n") + QByteArray(48, '\0')},
        {"huge size", QByteArray("PF\n100000 100000\n-1.0\n") + QByteArray(48, '\0')},
        {"zero scale", QByteArray("PF\n1 1\n0\n") + QByteArray(12, '\0')},
        {"no header end", QByteArray("PF\n1 1")},
    };
    for (const auto& c : cases) {
        const QString path = folder.filePath(QStringLiteral("bad.pfm"));
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(c.bytes);
        // Closed before reading, as written bytes may still sit in the file's buffer.
        file.close();
        // Start values that occur in none of the headers above, so that any write to the outputs
        // shows.
        int width = 7, height = 9;
        std::vector<float> rgb{4.0f};
        EXPECT_FALSE(CubeMapTexture::ReadPortableFloatMap(path, width, height, rgb)) << c.name;
        EXPECT_EQ(width, 7) << c.name;
        EXPECT_EQ(height, 9) << c.name;
        EXPECT_EQ(rgb.size(), 1u) << c.name;
    }
    int width = 0, height = 0;
    std::vector<float> rgb;
    EXPECT_FALSE(
        CubeMapTexture::ReadPortableFloatMap(folder.filePath(QStringLiteral("missing.pfm")), width, height, rgb));
}

TEST_F(CubeMap, SixFacesGoUpAsFloatsInFaceOrderWithGeneratedLevels)
{
    const CubeMapTexture map(WriteFaces(4, QStringLiteral("face")));
    ASSERT_NE(map.GetTextureName(), 0u);
    for (int face = 0; face < 6; ++face) {
        map.Bind();
        GLint format = 0;
        gl->glGetTexLevelParameteriv(GL_TEXTURE_CUBE_MAP_POSITIVE_X + face, 0, GL_TEXTURE_INTERNAL_FORMAT, &format);
        // The float format matters for the values below: they go up to 25, and a normalized byte
        // format would clamp them to 1.
        EXPECT_EQ(format, GL_RGB32F);
        const std::vector<float> rgb = ReadFace(map, face, 0, 4);
        EXPECT_EQ(rgb[0], float(face));
        EXPECT_EQ(rgb[1], 10.0f + face);
        EXPECT_EQ(rgb[2], 20.0f + face);
        // Only level 0 has image files. From a width of 4 the chain runs 4, 2, 1, so level 2 is
        // one pixel wide.
        EXPECT_EQ(LevelWidth(map, face, 2), 1) << "mipmaps generated";
    }
    // GL keeps an error flag until it is read, so this also covers the upload and the queries in
    // the loop.
    EXPECT_EQ(gl->glGetError(), static_cast<GLenum>(GL_NO_ERROR));
}

TEST_F(CubeMap, FaceRowsKeepTheImageOrientation)
{
    // Float maps go up top row first; other images bottom row first.
    std::vector<QString> paths;
    for (int face = 0; face < 6; ++face) {
        const QString path = folder.filePath(QStringLiteral("rows%1.pfm").arg(face));
        ASSERT_TRUE(WritePfm(path, 2, 2, true, [](int, int row) { return Uniform(row == 0 ? 1.0f : 0.0f, 0, 0); }));
        paths.push_back(path);
    }
    // The same picture as the float maps, red on top and black below, since row 0 of a QImage is
    // its top row.
    QImage picture(2, 2, QImage::Format_RGB32);
    picture.fill(Qt::black);
    picture.setPixel(0, 0, qRgb(255, 0, 0));
    picture.setPixel(1, 0, qRgb(255, 0, 0));
    // Replaces only face 1, so one map mixes float and byte faces. Each face is queried and read
    // by itself, so the differing formats do not disturb the checks.
    paths[1] = folder.filePath(QStringLiteral("picture.png"));
    ASSERT_TRUE(picture.save(paths[1]));
    const CubeMapTexture map(paths);
    const std::vector<float> floats = ReadFace(map, 0, 0, 2);
    EXPECT_EQ(floats[0], 1.0f) << "top row uploaded first";
    // Index 6 is the first pixel of the second row, after two pixels of three floats.
    EXPECT_EQ(floats[6], 0.0f);
    map.Bind();
    GLint format = 0;
    gl->glGetTexLevelParameteriv(GL_TEXTURE_CUBE_MAP_NEGATIVE_X, 0, GL_TEXTURE_INTERNAL_FORMAT, &format);
    EXPECT_EQ(format, GL_RGB8);
    const std::vector<float> bytes = ReadFace(map, 1, 0, 2);
    EXPECT_EQ(bytes[0], 0.0f) << "bottom row uploaded first";
    // Here the red top row comes second, the reverse of the float face.
    EXPECT_EQ(bytes[6], 1.0f);
}

TEST_F(CubeMap, MipListsGiveAsManyLevelsAsTheFirstList)
{
    // Indexed by face first and level second, whereas WriteFaces returns the six faces of one
    // level; the loop below turns the order round.
    std::vector<std::vector<QString>> levels(6);
    for (int level = 0; level < 3; ++level) {
        // Widths are 4, 2 and 1 for levels 0 to 2. The level in the prefix keeps the three sets
        // from overwriting each other.
        const std::vector<QString> faces = WriteFaces(4 >> level, QStringLiteral("l%1_").arg(level));
        for (int face = 0; face < 6; ++face)
            levels[face].push_back(faces[face]);
    }
    // A longer list adds nothing.
    levels[3].push_back(levels[3].front());
    const CubeMapTexture map(levels);
    ASSERT_NE(map.GetTextureName(), 0u);
    for (int face = 0; face < 6; ++face) {
        EXPECT_EQ(LevelWidth(map, face, 0), 4);
        EXPECT_EQ(LevelWidth(map, face, 2), 1);
        // Holds for face 3 too, although its list has a fourth path: the first list has three, so
        // level 3 gets no image.
        EXPECT_EQ(LevelWidth(map, face, 3), 0);
    }

    // A list shorter than the first, or not six lists, makes no cube map.
    auto shorter = levels;
    // List 5 now has two paths against three in the first list. Each bad set is a fresh copy, so
    // it fails for one reason only.
    shorter[5].pop_back();
    EXPECT_EQ(CubeMapTexture(shorter).GetTextureName(), 0u);
    auto five = levels;
    five.pop_back();
    EXPECT_EQ(CubeMapTexture(five).GetTextureName(), 0u);
    // The constructor for single paths wants six as well; a texture name of 0 means that no map
    // was made.
    EXPECT_EQ(CubeMapTexture(std::vector<QString>(5)).GetTextureName(), 0u);
}

TEST_F(CubeMap, UnreadableFaceLeavesAnEmptyLevel)
{
    std::vector<QString> paths = WriteFaces(2, QStringLiteral("face"));
    paths[4] = folder.filePath(QStringLiteral("missing.pfm"));
    const CubeMapTexture map(paths);
    // Unlike a wrong number of paths, a face that cannot be read does not cancel the map; its
    // level is left without an image and the other faces are still filled.
    ASSERT_NE(map.GetTextureName(), 0u);
    EXPECT_EQ(LevelWidth(map, 4, 0), 0);
    EXPECT_EQ(LevelWidth(map, 3, 0), 2);
}

TEST_F(CubeMap, DefaultEnvironmentImagesAreSixFacesAndFortyEightLevels)
{
    const std::vector<QString> faces = SceneGraph::GetEnvironmentMapPaths(QStringLiteral("/data/"));
    ASSERT_EQ(faces.size(), 6u);
    EXPECT_EQ(faces[0], QStringLiteral("/data/Preset/DefaultImage/Environment_c00.pfm"));
    EXPECT_EQ(faces[5], QStringLiteral("/data/Preset/DefaultImage/Environment_c05.pfm"));
    const std::vector<std::vector<QString>> levels =
        SceneGraph::GetPrefilteredEnvironmentMapPaths(QStringLiteral("/data/"));
    ASSERT_EQ(levels.size(), 6u);
    size_t count = 0;
    for (const auto& list : levels)
        count += list.size();
    // Over six faces, 48 paths come to an average of eight levels each.
    EXPECT_EQ(count, 48u);
    // The outer index is the face and the inner one the level, as the mip-list constructor
    // expects: [2][5] gives m05 and c02.
    EXPECT_EQ(levels[2][5], QStringLiteral("/data/Preset/DefaultImage/Environment_m05_c02.pfm"));
}
