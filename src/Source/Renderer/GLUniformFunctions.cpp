/*
 * Forwards uniform and integer-attribute calls to OpenGL and keeps one process-wide count of the
 * uniform sends. The float, int and matrix calls go through the 2.1 function set fetched in the
 * constructor, so they need a valid object and its context still current. The unsigned and
 * integer-attribute calls do not use that pointer: each looks up its entry point by name in the
 * context current at that moment and answers false when the lookup finds nothing. The counter is
 * shared by all objects, whichever context they were made for.
 */
#include "Source/Renderer/GLUniformFunctions.h"

#include <atomic>

#include <QOpenGLContext>
#include <QOpenGLFunctions_2_1>

#include "Source/Renderer/GLFunctions.h"

namespace Quilvane {

namespace {

std::atomic<uint64_t> uniformCalls{0};

// Relaxed order is enough: the count guards no other data, and the atomic add by itself loses no
// increment when several threads send.
void Count()
{
    uniformCalls.fetch_add(1, std::memory_order_relaxed);
}

using Uniform1uiProc = void (*)(GLint, GLuint);
using Uniform2uiProc = void (*)(GLint, GLuint, GLuint);
using Uniform3uiProc = void (*)(GLint, GLuint, GLuint, GLuint);
using Uniform4uiProc = void (*)(GLint, GLuint, GLuint, GLuint, GLuint);
using UniformuivProc = void (*)(GLint, GLsizei, const GLuint*);
using GetUniformuivProc = void (*)(GLuint, GLint, GLuint*);
using VertexAttribIivProc = void (*)(GLuint, const GLint*);
using VertexAttribIuivProc = void (*)(GLuint, const GLuint*);
using ProgramParameteriProc = void (*)(GLuint, GLenum, GLint);

// The name tables are indexed by components - 1, so 3 components pick entry 2, glUniform3uiEXT. An
// extension table and its core table are read with the same index and must keep the same order.
constexpr const char* kUniformui[] = {"glUniform1uiEXT", "glUniform2uiEXT", "glUniform3uiEXT", "glUniform4uiEXT"};
constexpr const char* kUniformuiCore[] = {"glUniform1ui", "glUniform2ui", "glUniform3ui", "glUniform4ui"};
constexpr const char* kUniformuiv[] = {"glUniform1uivEXT", "glUniform2uivEXT", "glUniform3uivEXT", "glUniform4uivEXT"};
constexpr const char* kUniformuivCore[] = {"glUniform1uiv", "glUniform2uiv", "glUniform3uiv", "glUniform4uiv"};
constexpr const char* kAttribIiv[] = {"glVertexAttribI1ivEXT", "glVertexAttribI2ivEXT", "glVertexAttribI3ivEXT",
                                      "glVertexAttribI4ivEXT"};
constexpr const char* kAttribIivCore[] = {"glVertexAttribI1iv", "glVertexAttribI2iv", "glVertexAttribI3iv",
                                          "glVertexAttribI4iv"};
constexpr const char* kAttribIuiv[] = {"glVertexAttribI1uivEXT", "glVertexAttribI2uivEXT", "glVertexAttribI3uivEXT",
                                       "glVertexAttribI4uivEXT"};
constexpr const char* kAttribIuivCore[] = {"glVertexAttribI1uiv", "glVertexAttribI2uiv", "glVertexAttribI3uiv",
                                           "glVertexAttribI4uiv"};

// Guards the table lookups: 0 components would read entry -1, and 5 would read entry 4, one past
// the end.
bool ComponentsInRange(int components)
{
    return components >= 1 && components <= 4;
}

} // namespace

// The pointer is fetched once and not refreshed: an object made without a context stays invalid
// even if one becomes current later.
GLUniformFunctions::GLUniformFunctions() : gl(GetGLFunctions()) {}

// Tries the extension name first and the core name only when that gives null. Nothing is cached,
// so the address belongs to the context current now, which need not be the one of the constructor.
GLUniformFunctions::ProcedureAddress GLUniformFunctions::Resolve(const char* extensionName, const char* coreName) const
{
    QOpenGLContext* context = QOpenGLContext::currentContext();
    if (context == nullptr)
        return nullptr;
    ProcedureAddress address = context->getProcAddress(extensionName);
    if (address == nullptr && coreName != nullptr)
        address = context->getProcAddress(coreName);
    return address;
}

// Like the other fixed-function-set sends below, this does not test gl: callers check IsValid
// first. One call counts as one send, whatever its number of components.
void GLUniformFunctions::Uniform1f(int location, float v0)
{
    Count();
    gl->glUniform1f(location, v0);
}

void GLUniformFunctions::Uniform2f(int location, float v0, float v1)
{
    Count();
    gl->glUniform2f(location, v0, v1);
}

void GLUniformFunctions::Uniform3f(int location, float v0, float v1, float v2)
{
    Count();
    gl->glUniform3f(location, v0, v1, v2);
}

void GLUniformFunctions::Uniform4f(int location, float v0, float v1, float v2, float v3)
{
    Count();
    gl->glUniform4f(location, v0, v1, v2, v3);
}

void GLUniformFunctions::Uniform1i(int location, int v0)
{
    Count();
    gl->glUniform1i(location, v0);
}

void GLUniformFunctions::Uniform2i(int location, int v0, int v1)
{
    Count();
    gl->glUniform2i(location, v0, v1);
}

void GLUniformFunctions::Uniform3i(int location, int v0, int v1, int v2)
{
    Count();
    gl->glUniform3i(location, v0, v1, v2);
}

void GLUniformFunctions::Uniform4i(int location, int v0, int v1, int v2, int v3)
{
    Count();
    gl->glUniform4i(location, v0, v1, v2, v3);
}

// The count is in elements, not floats: 3 components with a count of 2 read 6 floats. The whole
// array adds one to the counter. Components are not checked here, and the default case stands for
// 4.
void GLUniformFunctions::Uniformfv(int components, int location, int count, const float* values)
{
    Count();
    switch (components) {
    case 1: gl->glUniform1fv(location, count, values); break;
    case 2: gl->glUniform2fv(location, count, values); break;
    case 3: gl->glUniform3fv(location, count, values); break;
    default: gl->glUniform4fv(location, count, values); break;
    }
}

void GLUniformFunctions::Uniformiv(int components, int location, int count, const int* values)
{
    Count();
    switch (components) {
    case 1: gl->glUniform1iv(location, count, values); break;
    case 2: gl->glUniform2iv(location, count, values); break;
    case 3: gl->glUniform3iv(location, count, values); break;
    default: gl->glUniform4iv(location, count, values); break;
    }
}

// Each matrix takes rows * rows floats, so 3 rows with a count of 2 read 18. OpenGL expects
// column-major values unless transpose is set.
void GLUniformFunctions::UniformMatrixfv(int rows, int location, int count, bool transpose, const float* values)
{
    Count();
    const GLboolean flag = transpose ? GL_TRUE : GL_FALSE;
    switch (rows) {
    case 2: gl->glUniformMatrix2fv(location, count, flag, values); break;
    case 3: gl->glUniformMatrix3fv(location, count, flag, values); break;
    default: gl->glUniformMatrix4fv(location, count, flag, values); break;
    }
}

bool GLUniformFunctions::Uniformui(int components, int location, const unsigned int* v)
{
    if (!ComponentsInRange(components))
        return false;
    ProcedureAddress address = Resolve(kUniformui[components - 1], kUniformuiCore[components - 1]);
    if (address == nullptr)
        return false;
    // Counted only once the entry point is known, so a false answer leaves the counter unchanged.
    Count();
    // The cast must match the component count, as each entry point takes a different number of
    // arguments.
    switch (components) {
    case 1: reinterpret_cast<Uniform1uiProc>(address)(location, v[0]); break;
    case 2: reinterpret_cast<Uniform2uiProc>(address)(location, v[0], v[1]); break;
    case 3: reinterpret_cast<Uniform3uiProc>(address)(location, v[0], v[1], v[2]); break;
    default: reinterpret_cast<Uniform4uiProc>(address)(location, v[0], v[1], v[2], v[3]); break;
    }
    return true;
}

bool GLUniformFunctions::Uniformuiv(int components, int location, int count, const unsigned int* values)
{
    if (!ComponentsInRange(components))
        return false;
    ProcedureAddress address = Resolve(kUniformuiv[components - 1], kUniformuivCore[components - 1]);
    if (address == nullptr)
        return false;
    Count();
    // The array forms share one signature for all four sizes, so a single cast serves them; 2
    // components with a count of 3 read 6 values.
    reinterpret_cast<UniformuivProc>(address)(location, count, values);
    return true;
}

// Reads a value back and sends none, so it is not counted. The caller's array must have room for
// the uniform's components, up to 4 for a uvec4.
bool GLUniformFunctions::GetUniformuiv(unsigned int program, int location, unsigned int* values)
{
    ProcedureAddress address = Resolve("glGetUniformuivEXT", "glGetUniformuiv");
    if (address == nullptr)
        return false;
    reinterpret_cast<GetUniformuivProc>(address)(program, location, values);
    return true;
}

// Sets the current value of one generic attribute from as many ints as there are components.
// Attributes are not uniforms and stay out of the count.
bool GLUniformFunctions::VertexAttribIi(int components, unsigned int index, const int* values)
{
    if (!ComponentsInRange(components))
        return false;
    ProcedureAddress address = Resolve(kAttribIiv[components - 1], kAttribIivCore[components - 1]);
    if (address == nullptr)
        return false;
    reinterpret_cast<VertexAttribIivProc>(address)(index, values);
    return true;
}

bool GLUniformFunctions::VertexAttribIui(int components, unsigned int index, const unsigned int* values)
{
    if (!ComponentsInRange(components))
        return false;
    ProcedureAddress address = Resolve(kAttribIuiv[components - 1], kAttribIuivCore[components - 1]);
    if (address == nullptr)
        return false;
    reinterpret_cast<VertexAttribIuivProc>(address)(index, values);
    return true;
}

bool GLUniformFunctions::ProgramParameteri(unsigned int program, unsigned int name, int value)
{
    // The fallback here is the ARB extension's name, passed in the place of a core name.
    ProcedureAddress address = Resolve("glProgramParameteriEXT", "glProgramParameteriARB");
    if (address == nullptr)
        return false;
    reinterpret_cast<ProgramParameteriProc>(address)(program, name, value);
    return true;
}

uint64_t GLUniformFunctions::GetUniformCallCount()
{
    return uniformCalls.load(std::memory_order_relaxed);
}

// Sends on other threads may land on either side of the reset, so a measurement needs them to be
// idle.
void GLUniformFunctions::ResetUniformCallCount()
{
    uniformCalls.store(0, std::memory_order_relaxed);
}

} // namespace Quilvane
