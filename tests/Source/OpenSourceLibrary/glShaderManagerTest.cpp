#include <string>

#include <gtest/gtest.h>

#include "Source/Common/KqAssert.h"
#include "Source/OpenSourceLibrary/glShaderManager.h"
#include "support/WarningCapture.h"

using namespace Quilvane;

namespace {

// Without an OpenGL context GLSL is unavailable: everything exists and
// reports that it did nothing.
TEST(ShaderManagerWithoutGL, LoadersAndSettersReportNothingDone)
{
    EXPECT_FALSE(HasGLSLSupport());
    glShaderManager manager;
    QuilvanixTest::WarningCapture printed;
    EXPECT_EQ(manager.LoadFromMemory("void main() {}", "void main() {}"), nullptr);
    const std::string out = printed.Printed();
    EXPECT_NE(out.find("***COMPILER ERROR (Vertex Shader):\n[e00] GLSL is not available!"), std::string::npos);
    EXPECT_EQ(manager.FindShaderById(0), nullptr);
    EXPECT_EQ(manager.GetProgramCount(), 0u);

    printed.Clear();
    glShader program;
    EXPECT_NE(printed.Printed().find("**ERROR: OpenGL Shading Language is NOT available!"), std::string::npos);
    EXPECT_EQ(program.GetProgramHandle(), 0u);
    EXPECT_FALSE(program.Link());
    EXPECT_FALSE(program.SetUniform1f("any", 1.0f));
    EXPECT_FALSE(program.SetUniform1i(nullptr, 1, 0));
    EXPECT_FALSE(program.SetVertexAttrib4f(0, 0.0f, 0.0f, 0.0f, 1.0f));
    EXPECT_EQ(program.GetLinkerLog(), QByteArray("[e00] GLSL is not available!"));
    // The slots are silent no-ops.
    program.SetTextureSlot(0, 1, mat4());
    EXPECT_EQ(program.GetTextureSlots()[0].enableValue, 0);
}

// A missing manager is a programming error; once it is reported the caller
// gets null and leaves its shader path out instead of going on.
TEST(ShaderManagerWithoutGL, MissingManagerIsReportedAndAnswersNull)
{
    DestroyShaderManager();
    int reports = 0;
    AssertHandler previous = SetAssertHandler([&](const char*, int, const QString&) {
        ++reports;
        return true;
    });
    EXPECT_EQ(GetShaderManager(), nullptr);
    SetAssertHandler(previous);
    EXPECT_EQ(reports, 1);
    EXPECT_FALSE(HasShaderManager());
}

} // namespace
