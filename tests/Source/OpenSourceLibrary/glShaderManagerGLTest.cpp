/*
 * Runs the shader manager, its programs and the material binding against a real OpenGL context.
 * Programs are built from the short sources below, either directly from memory or through files in
 * a temporary folder. Each program keeps a table of texture slots with the values last sent, and a
 * request that matches the table costs no OpenGL call. The tests check this from two sides: they
 * read uniforms back from OpenGL, and they count sends through GLUniformFunctions. Uniform values
 * belong to the current program, so those checks run between Begin and End.
 */
#include <cmath>

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include "Simulation/Base/MatrixMath.h"
#include "Source/Ingredient/Element/RenderCapabilities.h"
#include "Source/Ingredient/Library/Library.h"
#include "Source/Ingredient/Material/Material.h"
#include "Source/Ingredient/Material/Texture.h"
#include "Source/OpenSourceLibrary/glShaderManager.h"
#include "Source/Renderer/GLUniformFunctions.h"
#include "support/WarningCapture.h"
#include "support/render/GLTestView.h"

using namespace Quilvane;
using namespace QuilvanixTest;

namespace {

// Hands on the first texture coordinate set, which the fragment stage multiplies by each slot's
// matrix.
const char* const kVertex =
    "#version 120\nvoid main() { gl_TexCoord[0] = gl_MultiTexCoord0; gl_Position = ftransform(); }\n";
// Each uniform feeds the output colour, because a linker may drop unused ones and their locations
// would then be -1. Only slot 0 (the Global names) and slot 4 (the Normal names) have uniforms
// here, which lets the tests use other slots as absent ones.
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
    // The view is checked before the manager is made, since building programs needs a working
    // context. FilesThatDoNotBuildLeaveNoProgram relies on starting with a program count of zero.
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
        // The file object closes when the function returns, so the text is on disk before a loader
        // opens the path.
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
    // Two programs share id 5 on purpose: lookup has to return the one loaded first.
    first->SetId(5);
    second->SetId(5);
    EXPECT_EQ(manager->FindShaderById(5), first);
    EXPECT_EQ(manager->FindShaderById(6), nullptr);
    // A program the manager did not load is refused, as is null.
    glShader stranger;
    EXPECT_FALSE(manager->Free(&stranger));
    EXPECT_FALSE(manager->Free(nullptr));
    // Removes just the first match, so the second program with id 5 becomes the one found and the
    // count falls from 2 to 1.
    EXPECT_TRUE(manager->FreeById(5));
    EXPECT_EQ(manager->FindShaderById(5), second);
    EXPECT_EQ(manager->GetProgramCount(), 1u);
}

TEST_F(ShaderManager, FilesThatDoNotBuildLeaveNoProgram)
{
    const QString vertex = Write("v", kVertex);
    const QString empty = Write("empty", "");
    const QString broken = Write("broken", "#version 120\nvoid main() { gl_FragColor = undefinedThing; }\n");
    QuilvanixTest::WarningCapture printed;
    // The three loads fail at different steps: a vertex file that is not there, a fragment file
    // with no text, and a fragment source that does not compile. Each leaves its own message in
    // the captured output, which is why the capture starts before them.
    EXPECT_EQ(manager->LoadFromFile(folder.filePath(QStringLiteral("missing")), vertex, 1), nullptr);
    EXPECT_EQ(manager->LoadFromFile(vertex, empty, 2), nullptr);
    EXPECT_EQ(manager->LoadFromFile(vertex, broken, 3), nullptr);
    const std::string out = printed.Printed();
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
    // Starts at -1 so that the 0 expected below must have been read from OpenGL.
    int enabled = -1;
    int unit = -1;
    float matrix[16] = {};
    program->GetUniformiv("bUseGlobal", &enabled);
    program->GetUniformiv("sGlobal", &unit);
    program->GetUniformfv("matGlobal", matrix);
    EXPECT_EQ(enabled, 0);
    EXPECT_EQ(unit, 0);
    // OpenGL sets uniforms to zero at link time, so a 1 on the diagonal shows that an identity
    // matrix was sent.
    EXPECT_EQ(matrix[0], 1.0f);
    EXPECT_EQ(matrix[1], 0.0f);

    mat4 scale = Mat4Identity();
    scale[0] = 2.0f;
    // The arguments are slot, texture unit and matrix; a negative unit turns the slot off.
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
    // Still 0, as the table holds the flag as 1 and takes the request for unchanged. Code that
    // sets a slot's uniforms directly therefore leaves the table out of step with OpenGL.
    program->GetUniformiv("bUseNormal", &enabled);
    EXPECT_EQ(enabled, 0);
    // Off keeps the sampler.
    program->SetTextureSlot(4, -1, scale);
    // Keeping unit 3 in the table is what lets a later switch back on send the flag alone.
    EXPECT_EQ(program->GetTextureSlots()[4].enableValue, 0);
    EXPECT_EQ(program->GetTextureSlots()[4].samplerUnit, 3);
    // Slots without uniforms never locate anything.
    EXPECT_EQ(program->GetTextureSlots()[1].enableLocation, -1);
    EXPECT_EQ(program->GetTextureSlots()[1].samplerUnit, -1);

    // An unknown name fails, and so does a missing name with location -1; a missing name with a
    // valid location works, as a later test shows.
    EXPECT_FALSE(program->SetUniform1i("noSuchUniform", 1));
    EXPECT_FALSE(program->SetUniform1i(nullptr, 1, -1));
    // Off is written as index -1, yet the sampler is still pointed at the shadow map unit. OpenGL
    // rejects draws in which samplers of different types share a unit, and shadowMap would
    // otherwise stay on unit 0 beside sGlobal.
    program->BindShadowMap(false);
    program->GetUniformiv("uShadowMapIndex", &enabled);
    program->GetUniformiv("shadowMap", &unit);
    EXPECT_EQ(enabled, -1);
    EXPECT_EQ(unit, RenderCapabilities::GetInstance()->GetShadowMapUnit());
    program->End();
}

// Uniform sends counted through the GL wrapper while the body runs.
template <typename Body>
uint64_t UniformSends(Body body)
{
    // Reset first, so that only sends made by the body count; a nested call would wipe the outer
    // count.
    GLUniformFunctions::ResetUniformCallCount();
    body();
    return GLUniformFunctions::GetUniformCallCount();
}

TEST_F(ShaderManager, ProgramLoadsByIdAndSlotsSendOnlyChanges)
{
    ASSERT_NE(manager->LoadFromFile(Write("v", kVertex), Write("f", kFragment), 7), nullptr);
    glShader* program = manager->FindShaderById(7);
    ASSERT_NE(program, nullptr);
    program->Begin();
    mat4 scale = Mat4Identity();
    scale[5] = 4.0f;
    // On: flag, sampler and matrix once; the same request again sends nothing.
    EXPECT_EQ(UniformSends([&] { program->SetTextureSlot(4, 3, scale); }), 3u);
    // The flag, unit 3 and the matrix all match the table now.
    EXPECT_EQ(UniformSends([&] { program->SetTextureSlot(4, 3, scale); }), 0u);
    // Off sends the flag only, and on again the flag only.
    EXPECT_EQ(UniformSends([&] { program->SetTextureSlot(4, -1, scale); }), 1u);
    // Unit and matrix were kept while the slot was off, so 1 send is enough instead of 3.
    EXPECT_EQ(UniformSends([&] { program->SetTextureSlot(4, 3, scale); }), 1u);
    // A new matrix alone.
    EXPECT_EQ(UniformSends([&] { program->SetTextureSlot(4, 3, Mat4Identity()); }), 1u);
    // Slots without uniforms and an out-of-range slot never reach OpenGL.
    EXPECT_EQ(UniformSends([&] {
                  for (int slot : {1, 2, 3, 5, 9, 10, -1, 13})
                      program->SetTextureSlot(slot, 2, scale);
              }),
              0u);
    // A NaN never compares equal, so such a matrix is sent every time.
    mat4 odd = Mat4Identity();
    odd[0] = std::nanf("");
    EXPECT_EQ(UniformSends([&] { program->SetTextureSlot(4, 3, odd); }), 1u);
    EXPECT_EQ(UniformSends([&] { program->SetTextureSlot(4, 3, odd); }), 1u);
    // Slot 4 is the only one on, which makes one flag to send; the second call finds none.
    EXPECT_EQ(UniformSends([&] { program->DisableTextureSlots(); }), 1u);
    EXPECT_EQ(UniformSends([&] { program->DisableTextureSlots(); }), 0u);
    int value = -2;
    // The getter reports the kept unit both as its result and through the argument, even though
    // the slot is off.
    EXPECT_EQ(program->GetTextureSlotSampler(4, value), 3);
    EXPECT_EQ(value, 3);
    EXPECT_EQ(program->GetTextureSlotEnabled(4, value), 0);
    // The shadow map is always sent, off included.
    EXPECT_EQ(UniformSends([&] { program->BindShadowMap(false); }), 2u);
    program->End();
}

TEST_F(ShaderManager, MaterialBindsItsTexturesIntoTheSlots)
{
    glShader* program = manager->LoadFromFile(Write("v", kVertex), Write("f", kFragment), 0);
    ASSERT_NE(program, nullptr);
    Material material;
    // The second argument is the texture's kind, which picks the slot. Kind 3 has no uniforms in
    // this shader, so it shows that such a texture does not disturb the others.
    auto* base = new Texture(QStringLiteral("base.png"), 0);
    base->SetSize(vec2(2.0f, 4.0f));
    auto* normal = new Texture(QStringLiteral("normal.png"), 4);
    auto* specular = new Texture(QStringLiteral("specular.png"), 3);
    for (Texture* texture : {base, normal, specular}) {
        Library::GetInstance()->AppendTexture(texture);
        material.AddTexture(texture);
    }
    program->Begin();
    material.BindTexturesForShader(program);
    int enabled = 0;
    int unit = -1;
    float matrix[16] = {};
    program->GetUniformiv("bUseGlobal", &enabled);
    program->GetUniformiv("sGlobal", &unit);
    program->GetUniformfv("matGlobal", matrix);
    EXPECT_EQ(enabled, 1);
    EXPECT_EQ(unit, 0);
    // The matrix scales by one over the texture's size: a size of 2 by 4 gives 1/2 and 1/4 on the
    // diagonal.
    EXPECT_FLOAT_EQ(matrix[0], 0.5f);
    EXPECT_FLOAT_EQ(matrix[5], 0.25f);
    program->GetUniformiv("bUseNormal", &enabled);
    program->GetUniformiv("sNormal", &unit);
    EXPECT_EQ(enabled, 1);
    // Kind 4 lands on unit 3, so a slot's number and its texture unit are separate values.
    EXPECT_EQ(unit, 3);
    // Binding the same material again costs no uniform send.
    EXPECT_EQ(UniformSends([&] { material.BindTexturesForShader(program); }), 0u);

    // An extra placement multiplies onto the slot's matrix.
    material.ApplyTextureTransform(0, 0.0f, vec2(0.0f, 0.0f), vec2(2.0f, 2.0f), program);
    // The texture's own 0.5 times the extra scale of 2 gives 1.
    program->GetUniformfv("matGlobal", matrix);
    EXPECT_FLOAT_EQ(matrix[0], 1.0f);
    // A kind the material lacks changes nothing.
    EXPECT_EQ(
        UniformSends([&] { material.ApplyTextureTransform(6, 30.0f, vec2(1.0f, 1.0f), vec2(2.0f, 2.0f), program); }),
        0u);

    // Without the normal map its slot goes off: the flag alone is sent (the
    // base matrix returns to the texture's own).
    material.RemoveTexturesByType(4);
    // Two sends: the flag of slot 4, and the matrix of slot 0 going from 1 back to 0.5 after the
    // extra placement above.
    EXPECT_EQ(UniformSends([&] { material.BindTexturesForShader(program); }), 2u);
    program->GetUniformiv("bUseNormal", &enabled);
    EXPECT_EQ(enabled, 0);

    // Textures off: every slot that is on goes off.
    material.Apply(0, 1.0f, false, false, program);
    program->GetUniformiv("bUseGlobal", &enabled);
    EXPECT_EQ(enabled, 0);
    program->End();
    // The material lives until the end of the test, so it has to let go of its textures first for
    // the purge to find them unreferenced.
    material.ClearTextures();
    Library::GetInstance()->PurgeUnreferencedTextures();
}

TEST_F(ShaderManager, MemoryLoadsPrintLogsAndRelinkKeepsTheCache)
{
    QuilvanixTest::WarningCapture printed;
    glShader* program = manager->LoadFromMemory(kVertex, kFragment);
    const std::string out = printed.Printed();
    ASSERT_NE(program, nullptr);
    // The logs are printed for a successful build too, so output alone is no sign of failure.
    EXPECT_NE(out.find("***GLSL Compiler Log (Vertex Shader):"), std::string::npos);
    EXPECT_NE(out.find("***GLSL Linker Log:"), std::string::npos);
    const int location = program->GetUniformLocation("bUseNormal");
    EXPECT_NE(location, -1);
    EXPECT_EQ(program->GetUniformLocation("noSuchUniform"), -1);

    printed.Clear();
    // Linking again only warns and reports success, and the location looked up before stays valid.
    EXPECT_TRUE(program->Link());
    EXPECT_NE(printed.Printed().find("**warning** Object is already linked"), std::string::npos);
    EXPECT_EQ(program->GetUniformLocation("bUseNormal"), location);

    // The unsigned setters need GL_EXT_gpu_shader4, whatever the program has.
    program->Begin();
    // Checked only where the extension is missing; with it, the result is left open.
    if (!HasGPUShader4Support())
        EXPECT_FALSE(program->SetUniform1ui("bUseNormal", 1u));
    // With a valid location the name is not needed.
    EXPECT_TRUE(program->SetUniform1i(nullptr, 1, location));
    EXPECT_TRUE(program->SetVertexAttrib4f(1, 0.0f, 0.0f, 0.0f, 1.0f));
    program->End();

    // A fragment stage that does not link with its vertex stage leaves no
    // program, and a program whose link failed is never made current.
    const size_t before = manager->GetProgramCount();
    printed.Clear();
    // Each stage compiles by itself; the failure comes at the link, because the fragment stage
    // reads a varying the vertex stage does not declare.
    EXPECT_EQ(manager->LoadFromMemory("#version 120\nvarying vec3 missing; void main() { gl_Position = vec4(0.0); }\n",
                                      "#version 120\nvarying vec4 needed; void main() { gl_FragColor = needed; }\n"),
              nullptr);
    // The failed program is not kept in the manager's list.
    EXPECT_EQ(manager->GetProgramCount(), before);
}

TEST_F(ShaderManager, GeometryStageBuildsOnlyWithTheExtension)
{
    const char* geometry =
        "#version 120\n#extension GL_EXT_geometry_shader4 : enable\n"
        "void main() { for (int i = 0; i < gl_VerticesIn; ++i) { gl_Position = gl_PositionIn[i]; EmitVertex(); } }\n";
    QuilvanixTest::WarningCapture printed;
    // With three sources the geometry stage stands between vertex and fragment.
    glShader* program = manager->LoadFromMemory(kVertex, geometry, kFragment);
    const std::string out = printed.Printed();
    // Support depends on the driver, so both outcomes are covered: a program that reports its
    // geometry stage, or null with a compile error naming that stage.
    if (HasGeometryShaderSupport()) {
        ASSERT_NE(program, nullptr);
        EXPECT_TRUE(program->HasGeometryStage());
    } else {
        EXPECT_EQ(program, nullptr);
        EXPECT_NE(out.find("***COMPILER ERROR (Geometry Shader):"), std::string::npos);
    }
}

} // namespace
