#pragma once

#include <cstdint>

class QOpenGLFunctions_2_1;

namespace Quilvane {

// The GLSL calls that send uniform values and generic vertex attributes,
// for the current context. Every uniform send goes through here and is
// counted, so that checks can show that a repeated bind of an unchanged
// material sends nothing. The unsigned-integer and integer-attribute calls
// of GL_EXT_gpu_shader4 are not in the 2.1 function set; they are resolved
// through the context and are null where the driver lacks them.
class GLUniformFunctions {
public:
    // Null functions when no context is current.
    GLUniformFunctions();

    bool IsValid() const { return gl != nullptr; }
    QOpenGLFunctions_2_1* GetFunctions() const { return gl; }

    void Uniform1f(int location, float v0);
    void Uniform2f(int location, float v0, float v1);
    void Uniform3f(int location, float v0, float v1, float v2);
    void Uniform4f(int location, float v0, float v1, float v2, float v3);
    void Uniform1i(int location, int v0);
    void Uniform2i(int location, int v0, int v1);
    void Uniform3i(int location, int v0, int v1, int v2);
    void Uniform4i(int location, int v0, int v1, int v2, int v3);
    // Components per element 1 to 4.
    void Uniformfv(int components, int location, int count, const float* values);
    void Uniformiv(int components, int location, int count, const int* values);
    // Rows (and columns) 2 to 4.
    void UniformMatrixfv(int rows, int location, int count, bool transpose, const float* values);
    // False (nothing sent) when the driver has no unsigned-integer uniforms.
    bool Uniformui(int components, int location, const unsigned int* values);
    bool Uniformuiv(int components, int location, int count, const unsigned int* values);
    bool GetUniformuiv(unsigned int program, int location, unsigned int* values);
    // Integer vertex attributes; false when the driver has none.
    bool VertexAttribIi(int components, unsigned int index, const int* values);
    bool VertexAttribIui(int components, unsigned int index, const unsigned int* values);
    // glProgramParameteriEXT of the geometry-shader extension; false without it.
    bool ProgramParameteri(unsigned int program, unsigned int name, int value);

    // Uniform sends since the process started (or the last reset).
    static uint64_t GetUniformCallCount();
    static void ResetUniformCallCount();

private:
    using ProcedureAddress = void (*)();
    ProcedureAddress Resolve(const char* extensionName, const char* coreName) const;

    QOpenGLFunctions_2_1* gl = nullptr;
};

} // namespace Quilvane
