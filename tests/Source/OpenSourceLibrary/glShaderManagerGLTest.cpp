#include <QTemporaryDir>
#include <QFile>
#include <gtest/gtest.h>

#include "Simulation/MatrixMath.h"
#include "Source/Ingredient/RenderCapabilities.h"
#include "Source/OpenSourceLibrary/glShaderManager.h"
#include "support/render/GLTestView.h"

using namespace Quilvane;
using namespace QuilvanixTest;

namespace {

const char* const kVertex = "#version 120\nvoid main() { gl_TexCoord[0] = gl_MultiTexCoord0; gl_Position = ftransform(); }\n";
const char* const kFragment =
    "#version 120\n"
    "uniform int bUseNormal; uniform sampler2D sNormal; uniform mat4 matNormal;\n"
    "uniform int bUseGlobal; uniform sampler2D sGlobal; uniform mat4 matGlobal;\n"
    "uniform sampler2DShadow shadowMap; uniform int uShadowMapIndex; uniform float positionOffset;\n"
    "void main() {\n"
    "  vec4 c = texture2D(sNormal, (matNormal * gl_TexCoord[0]).xy) * float(bUseNormal);\n"
    "  c += texture2D(sGlobal, (matGlobal * gl_TexCoord[0]).xy) * float(bUseGlobal);\n"
    "  c += shadow2D(shadowMap, gl_TexCoord[0].xyz) * float(uShadowMapIndex) + vec4(positionOffset);\n"
    "  gl_FragColor = c;\n"
    "}\n";

class ShaderManager : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(view.IsValid()) << qPrintable(view.GetError());
        ASSERT_TRUE(folder.isValid());
        CreateShaderManager();
        manager = GetShaderManager();
    }

    QString Write(const char* name, const char* text)
    {
        const QString path = folder.filePath(QLatin1String(name));
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(text);
        return path;
    }

    GLTestView view;
    QTemporaryDir folder;
    glShaderManager* manager = nullptr;
};

TEST_F(ShaderManager, ProgramsAreFoundByIdInLoadOrder)
{
    glShader* first = manager->LoadFromMemory(kVertex, kFragment);
    glShader* second = manager->LoadFromMemory(kVertex, kFragment);
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    first->SetId(5);
    second->SetId(5);
    EXPECT_EQ(manager->FindShaderById(5), first);
    EXPECT_EQ(manager->FindShaderById(6), nullptr);
    glShader stranger;
    EXPECT_FALSE(manager->Free(&stranger));
    EXPECT_FALSE(manager->Free(nullptr));
    EXPECT_TRUE(manager->FreeById(5));
    EXPECT_EQ(manager->FindShaderById(5), second);
    EXPECT_EQ(manager->GetProgramCount(), 1u);
}

TEST_F(ShaderManager, FilesThatDoNotBuildLeaveNoProgram)
{
    const QString vertex = Write("v", kVertex);
    const QString empty = Write("empty", "");
    const QString broken = Write("broken", "#version 120\nvoid main() { gl_FragColor = undefinedThing; }\n");
    testing::internal::CaptureStdout();
    EXPECT_EQ(manager->LoadFromFile(folder.filePath(QStringLiteral("missing")), vertex, 1), nullptr);
    EXPECT_EQ(manager->LoadFromFile(vertex, empty, 2), nullptr);
    EXPECT_EQ(manager->LoadFromFile(vertex, broken, 3), nullptr);
    const std::string out = testing::internal::GetCapturedStdout();
    EXPECT_NE(out.find("error: can't load vertex shader!"), std::string::npos);
    EXPECT_NE(out.find("error: can't load fragment shader!"), std::string::npos);
    EXPECT_NE(out.find("***COMPILER ERROR (Fragment Shader):"), std::string::npos);
    EXPECT_EQ(manager->GetProgramCount(), 0u);
    // A vertex stage alone still makes a program.
    EXPECT_NE(manager->LoadFromFile(vertex, QString(), 4), nullptr);
}

TEST_F(ShaderManager, TextureSlotsStartOffAndSendOnlyChanges)
{
    glShader* program = manager->LoadFromFile(Write("v", kVertex), Write("f", kFragment), 0);
    ASSERT_NE(program, nullptr);
    program->Begin();
    int enabled = -1;
    int unit = -1;
    float matrix[16] = {};
    program->GetUniformiv("bUseGlobal", &enabled);
    program->GetUniformiv("sGlobal", &unit);
    program->GetUniformfv("matGlobal", matrix);
    EXPECT_EQ(enabled, 0);
    EXPECT_EQ(unit, 0);
    EXPECT_EQ(matrix[0], 1.0f);
    EXPECT_EQ(matrix[1], 0.0f);

    mat4 scale = Mat4Identity();
    scale[0] = 2.0f;
    program->SetTextureSlot(4, 3, scale);
    program->GetUniformiv("bUseNormal", &enabled);
    program->GetUniformiv("sNormal", &unit);
    program->GetUniformfv("matNormal", matrix);
    EXPECT_EQ(enabled, 1);
    EXPECT_EQ(unit, 3);
    EXPECT_EQ(matrix[0], 2.0f);
    // Changed behind the table's back: an unchanged request sends nothing.
    EXPECT_TRUE(program->SetUniform1i("bUseNormal", 0));
    program->SetTextureSlot(4, 3, scale);
    program->GetUniformiv("bUseNormal", &enabled);
    EXPECT_EQ(enabled, 0);
    // Off keeps the sampler.
    program->SetTextureSlot(4, -1, scale);
    EXPECT_EQ(program->GetTextureSlots()[4].enableValue, 0);
    EXPECT_EQ(program->GetTextureSlots()[4].samplerUnit, 3);
    // Slots without uniforms never locate anything.
    EXPECT_EQ(program->GetTextureSlots()[1].enableLocation, -1);
    EXPECT_EQ(program->GetTextureSlots()[1].samplerUnit, -1);

    EXPECT_FALSE(program->SetUniform1i("noSuchUniform", 1));
    EXPECT_FALSE(program->SetUniform1i(nullptr, 1, -1));
    program->BindShadowMap(false);
    program->GetUniformiv("uShadowMapIndex", &enabled);
    program->GetUniformiv("shadowMap", &unit);
    EXPECT_EQ(enabled, -1);
    EXPECT_EQ(unit, RenderCapabilities::GetInstance()->GetShadowMapUnit());
    program->End();
}

} // namespace
