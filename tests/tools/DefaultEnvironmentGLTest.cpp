// The shipped environment images as the scene defaults put them on the
// graphics card: complete cube maps, each face as its file holds it.
#include <QFile>
#include <QOpenGLFunctions_2_1>
#include <gtest/gtest.h>

#include "Source/Common/PortableFloatMap.h"
#include "Source/Ingredient/SceneGraph/SceneGraph.h"
#include "Source/Renderer/CubeMapTexture.h"
#include "Source/Renderer/GLFunctions.h"
#include "Source/Renderer/OffscreenGLContext.h"

using namespace Quilvane;

namespace {

const QString kDataFolder = QStringLiteral(QV_TEST_DATA_DIR "/../../data/");

// Needs a current context. The six face targets have consecutive values from positive X on, so
// face is simply added. Width starts at -1, so a query that writes nothing cannot pass for a size.
GLint LevelWidth(QOpenGLFunctions_2_1* gl, const CubeMapTexture& map, int face, int level)
{
    map.Bind();
    GLint width = -1;
    gl->glGetTexLevelParameteriv(GL_TEXTURE_CUBE_MAP_POSITIVE_X + face, level, GL_TEXTURE_WIDTH, &width);
    return width;
}

} // namespace

TEST(DefaultEnvironmentCubeMaps, EveryFaceAndLevelGoesUpAsItsFileHoldsIt)
{
    // Declared before the cube maps, so it is destroyed after them and their textures go while the
    // context still exists.
    OffscreenGLContext context;
    ASSERT_TRUE(context.Create()) << qPrintable(context.GetError());
    ASSERT_TRUE(context.MakeCurrent());
    QOpenGLFunctions_2_1* gl = GetGLFunctions();
    ASSERT_NE(gl, nullptr);

    const CubeMapTexture diffuse(SceneGraph::GetEnvironmentMapPaths(kDataFolder));
    const auto levels = SceneGraph::GetPrefilteredEnvironmentMapPaths(kDataFolder);
    const CubeMapTexture glossy(levels);
    ASSERT_NE(diffuse.GetTextureName(), 0u);
    ASSERT_NE(glossy.GetTextureName(), 0u);
    for (int face = 0; face < 6; ++face) {
        SCOPED_TRACE(face);
        // A width of 32 halves five times to reach 1, which is why level 5 is the last one
        // checked.
        EXPECT_EQ(LevelWidth(gl, diffuse, face, 0), 32);
        // The generated chain of the diffuse map reaches 1 × 1.
        EXPECT_EQ(LevelWidth(gl, diffuse, face, 5), 1);
        for (int level = 0; level < 8; ++level)
            EXPECT_EQ(LevelWidth(gl, glossy, face, level), 128 >> level) << "level " << level;

        // Level 2 read back is the file's image, top row first.
        QFile file(levels[size_t(face)][2]);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        int width = 0, height = 0;
        std::vector<float> expected;
        ASSERT_TRUE(ParsePortableFloatMap(file.readAll(), width, height, expected));
        // Sized from the file's image: level 2 is 32 × 32 with three channels, so 3072 floats are
        // read back.
        std::vector<float> read(expected.size());
        glossy.Bind();
        gl->glPixelStorei(GL_PACK_ALIGNMENT, 1);
        gl->glGetTexImage(GL_TEXTURE_CUBE_MAP_POSITIVE_X + face, 2, GL_RGB, GL_FLOAT, read.data());
        // Compared exactly, so the texture has to give back the file's floats without rounding
        // them.
        EXPECT_EQ(read, expected);
    }
    // OpenGL keeps an error flag until it is asked for, so this one check also covers the calls
    // made earlier in the test.
    EXPECT_EQ(gl->glGetError(), static_cast<GLenum>(GL_NO_ERROR));
}
