/*
 * Wraps OpenGL shader stages and programs over Qt's classes and keeps the built programs in one
 * manager. A load call fills up to three stage objects, and Build compiles them, hands them to a
 * glShader, links it and stores it in the manager's list, which owns it. Linking also looks up the
 * uniforms of the material texture slots, whose last sent values are cached so that repeated
 * settings cost no GL call. Nearly everything first asks HasGLSLSupport, which decides once per
 * run and needs a current context for that. Uniform setters write to the program in use, so Begin
 * must come before them.
 */
#include "Source/OpenSourceLibrary/glShaderManager.h"

#include <algorithm>
#include <cstdio>

#include <QFile>
#include <QOpenGLContext>
#include <QOpenGLFunctions_2_1>
#include <QOpenGLShader>
#include <QOpenGLShaderProgram>

#include "Simulation/Base/MatrixMath.h"
#include "Source/Common/KqAssert.h"
#include "Source/Ingredient/Element/RenderCapabilities.h"
#include "Source/Renderer/GLFunctions.h"
#include "Source/Renderer/GLUniformFunctions.h"
#include "Source/Renderer/RenderLog.h"

namespace Quilvane {

namespace {

// Set once GL functions have been obtained and not cleared again, so the start-up logging and the
// GLSL decision happen once per run, even if another context becomes current later.
bool extensionsInitialised = false;
// Whether the GLSL question has been answered for this run, and the answer.
bool glslDecided = false;
bool glslAvailable = false;
// Unlike the GLSL answer, these two flags are refreshed by every HasGLSLSupport call from the
// context current at that moment, and are false when there is none.
bool geometryShaderSupported = false;
bool gpuShader4Supported = false;
glShaderManager* manager = nullptr;

// Ties a material texture slot to the shader names of its on/off switch, its sampler and its
// texture matrix.
struct SlotNames {
    int slot;
    const char* enable;
    const char* sampler;
    const char* matrix;
};

// The slot numbers index glShader's slots array without a range check in ResolveMaterialUniforms,
// so each must stay below kTextureSlotCount. Slots that are not listed here, such as 1 or 5, get
// no uniform locations looked up.
constexpr SlotNames kSlotNames[] = {
    {0, "bUseGlobal", "sGlobal", "matGlobal"},
    {4, "bUseNormal", "sNormal", "matNormal"},
    {6, "bUseTransparent", "sTransparent", "matTransparent"},
    {7, "bUseDiffuseOverlay", "sDiffuseOverlay", "matDiffuseOverlay"},
    {8, "bUseSpecularOverlay", "sSpecularOverlay", "matSpecularOverlay"},
    {11, "bUseGlossinessMap", "sGlossiness", "matGlossiness"},
    {12, "bUseMetalnessMap", "sMetalness", "matMetalness"},
};

// Compares exactly, without a tolerance. An element that is NaN never equals itself, so a matrix
// holding one counts as changed each time and is sent again.
bool SameMatrix(const mat4& a, const mat4& b)
{
    for (int i = 0; i < 16; ++i) {
        if (!(a[i] == b[i]))
            return false;
    }
    return true;
}

// Any kind other than vertex or geometry is named as fragment, as in StageNameLower.
const char* StageName(int kind)
{
    return kind == glShaderObject::VertexStage     ? "Vertex"
           : kind == glShaderObject::GeometryStage ? "Geometry"
                                                   : "Fragment";
}

const char* StageNameLower(int kind)
{
    return kind == glShaderObject::VertexStage     ? "vertex"
           : kind == glShaderObject::GeometryStage ? "geometry"
                                                   : "fragment";
}

bool HasExtension(const char* name)
{
    QOpenGLContext* context = QOpenGLContext::currentContext();
    return context != nullptr && context->hasExtension(QByteArray(name));
}

// The context's OpenGL version as major * 10 + minor (21 for 2.1).
int ContextVersion()
{
    QOpenGLContext* context = QOpenGLContext::currentContext();
    // Version 0 fails every minimum it is compared with, so having no context reads as having no
    // support.
    if (context == nullptr)
        return 0;
    const QPair<int, int> version = context->format().version();
    // The minor number is capped at 9 so that it cannot spill into the tens: a version 1.12 would
    // give 19, not 22, and stay below kOpenGL20.
    return version.first * 10 + std::min(version.second, 9);
}

// The context version that brings the shading language this manager uses.
constexpr int kOpenGL20 = 20;

void PrintOpenGLLevel()
{
    // Context versions (ContextVersion) from the highest down.
    static const struct {
        int least;
        const char* line;
    } kLevels[] = {
        {21, "OpenGL 2.1 (or higher) is available!"},    {kOpenGL20, "OpenGL 2.0 is available!"},
        {15, "OpenGL 1.5 core functions are available"}, {14, "OpenGL 1.4 core functions are available"},
        {13, "OpenGL 1.3 core functions are available"}, {12, "OpenGL 1.2 core functions are available"},
    };
    const int version = ContextVersion();
    // The table runs from high to low and the first match ends the search, so 3.3 (33) logs only
    // the 2.1 line. Reordering the rows would report too low a level. Below 12 nothing is logged.
    for (const auto& level : kLevels) {
        if (version >= level.least) {
            qCInfo(lcRender, "%s", level.line);
            return;
        }
    }
}

} // namespace

// Returns false while there are no GL functions and changes nothing in that case, so a later call
// can try again. After the first success it returns true at once.
bool InitOpenGLExtensions()
{
    if (extensionsInitialised)
        return true;
    QOpenGLFunctions_2_1* gl = GetGLFunctions();
    if (gl == nullptr)
        return false;
    // Must be set before HasGLSLSupport is called below. That function calls back here while the
    // flag is false, so setting it later would make the two call each other without end.
    extensionsInitialised = true;
    qCInfo(lcRender, "OpenGL Vendor: %s", reinterpret_cast<const char*>(gl->glGetString(GL_VENDOR)));
    qCInfo(lcRender, "OpenGL Renderer: %s", reinterpret_cast<const char*>(gl->glGetString(GL_RENDERER)));
    qCInfo(lcRender, "OpenGL Version: %s", reinterpret_cast<const char*>(gl->glGetString(GL_VERSION)));
    // The result is not needed here; the call makes the GLSL decision now, while the GL functions
    // are known to be available.
    HasGLSLSupport();
    return true;
}

// Answers whether shaders can be used. The first call that finds GL functions makes the decision
// and logs it; later calls return the stored answer. A false answer given before that is not
// stored, so it can still turn into true.
bool HasGLSLSupport()
{
    // Refreshed ahead of the early return below, so callers can read the two flags right after
    // this call and get the state of the current context.
    geometryShaderSupported = HasExtension("GL_EXT_geometry_shader4");
    gpuShader4Supported = HasExtension("GL_EXT_gpu_shader4");
    if (glslDecided)
        return glslAvailable;
    // InitOpenGLExtensions calls this function again with its flag set, and that inner call runs
    // the decision below. Back here only the stored result is read; glslDecided is still false if
    // no GL functions were found.
    if (!extensionsInitialised) {
        // The decision needs a current context; without one it falls later.
        InitOpenGLExtensions();
        return glslDecided && glslAvailable;
    }
    glslDecided = true;
    glslAvailable = true;
    PrintOpenGLLevel();
    // Each missing extension gets its own warning instead of stopping at the first, so the log
    // shows everything the context lacks.
    if (!HasExtension("GL_ARB_fragment_shader")) {
        qCWarning(lcRender, "GL_ARB_fragment_shader extension is not available!");
        glslAvailable = false;
    }
    if (!HasExtension("GL_ARB_vertex_shader")) {
        qCWarning(lcRender, "GL_ARB_vertex_shader extension is not available!");
        glslAvailable = false;
    }
    if (!HasExtension("GL_ARB_shader_objects")) {
        qCWarning(lcRender, "GL_ARB_shader_objects extension is not available!");
        glslAvailable = false;
    }
    // Qt must also be able to build programs on this context.
    if (glslAvailable && !QOpenGLShaderProgram::hasOpenGLShaderPrograms())
        glslAvailable = false;
    if (glslAvailable)
        qCInfo(lcRender, "[OK] OpenGL Shading Language is available!");
    else
        qCWarning(lcRender, "[FAILED] OpenGL Shading Language is not available...");
    return glslAvailable;
}

// Asks the current context directly and does not touch the cached flag, so it works before any
// initialisation and returns false without a context.
bool HasGeometryShaderSupport()
{
    return HasExtension("GL_EXT_geometry_shader4");
}

bool HasGPUShader4Support()
{
    return HasExtension("GL_EXT_gpu_shader4");
}

// The initialisation result is ignored because the version test covers it: without a context
// ContextVersion is 0 and the answer is false.
bool HasOpenGL2Support()
{
    InitOpenGLExtensions();
    return ContextVersion() >= kOpenGL20;
}

// A second call keeps the existing manager and its programs.
void CreateShaderManager()
{
    if (manager == nullptr)
        manager = new glShaderManager();
}

// Deletes every program still in the manager's list, so glShader pointers obtained from it are
// invalid afterwards. Calling it without a manager does nothing, and CreateShaderManager may
// follow to start afresh.
void DestroyShaderManager()
{
    delete manager;
    manager = nullptr;
}

// The manager must have been created first. Code that may run before that, or after
// DestroyShaderManager, has to ask HasShaderManager.
glShaderManager* GetShaderManager()
{
    KQ_ASSERT(manager != nullptr);
    return manager;
}

bool HasShaderManager()
{
    return manager != nullptr;
}

int CheckGLError(const char*, int)
{
    return 0;
}

// --- glShaderObject ---

glShaderObject::glShaderObject(int kind) : stageKind(kind)
{
    InitOpenGLExtensions();
    if (!HasGLSLSupport())
        return;
    // The flag was refreshed by the HasGLSLSupport call just above. Without support shader stays
    // null, so Compile returns false and the build of the whole program fails there.
    if (kind == GeometryStage && !geometryShaderSupported)
        return;
    const QOpenGLShader::ShaderType type = kind == VertexStage     ? QOpenGLShader::Vertex
                                           : kind == GeometryStage ? QOpenGLShader::Geometry
                                                                   : QOpenGLShader::Fragment;
    shader = std::make_unique<QOpenGLShader>(type);
}

glShaderObject::~glShaderObject() = default;

// Returns 0 on success, -1 when the file cannot be opened and -2 when it is empty. On failure the
// source held before stays in place. Nothing is compiled yet.
int glShaderObject::Load(const QString& fileName)
{
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        return -1;
    QByteArray text = file.readAll();
    if (text.isEmpty())
        return -2;
    source = std::move(text);
    return 0;
}

// A null text is stored as an empty source, which Compile refuses.
void glShaderObject::LoadFromMemory(const char* text)
{
    source = QByteArray(text != nullptr ? text : "");
}

// Compiles the source stored by Load or LoadFromMemory, so one of them must come first. It may be
// called again after a new source has been loaded.
bool glShaderObject::Compile()
{
    if (!HasGLSLSupport())
        return false;
    // Cleared before the checks below, so a failed second attempt does not leave the result of an
    // earlier success standing.
    compiled = false;
    if (shader == nullptr || source.isEmpty())
        return false;
    compiled = shader->compileSourceCode(source);
    return compiled;
}

// Returns text in every case, for direct use in a log line. An empty log also gives a bracketed
// message, e06, so such a message does not by itself mean that compiling failed.
QByteArray glShaderObject::GetCompilerLog() const
{
    if (!HasGLSLSupport())
        return QByteArrayLiteral("[e00] GLSL is not available!");
    if (shader == nullptr || shader->shaderId() == 0)
        return QByteArrayLiteral("[e01] Not a valid program object!");
    const QString log = shader->log();
    if (log.isEmpty())
        return QByteArrayLiteral("[e06] Compiler log is not available!");
    return log.toUtf8();
}

aVertexShader::aVertexShader() : glShaderObject(VertexStage) {}

aFragmentShader::aFragmentShader() : glShaderObject(FragmentStage) {}

aGeometryShader::aGeometryShader() : glShaderObject(GeometryStage) {}

// --- glShader ---

glShader::glShader()
{
    InitOpenGLExtensions();
    for (MaterialTextureSlot& slot : slots)
        slot.matrix = Mat4Identity();
    // Without GLSL program stays null and the object is an empty shell: its methods test for that
    // and do nothing or return false, -1 or 0.
    if (!HasGLSLSupport()) {
        qCWarning(lcRender, "**ERROR: OpenGL Shading Language is NOT available!");
        return;
    }
    program = std::make_unique<QOpenGLShaderProgram>();
    // Creates the GL program object now instead of at the first added stage, so that attribute
    // locations and geometry parameters can be set on its id before linking.
    program->create();
}

// Stage objects are deleted only if SetOwnsObjects(true) was called; otherwise the caller that
// added them must delete them, and must keep them alive as long as Link may still use them.
glShader::~glShader()
{
    // The program goes first: it still refers to the stage objects.
    if (program != nullptr)
        program->removeAllShaders();
    program.reset();
    if (ownsObjects) {
        for (glShaderObject* object : objects)
            delete object;
    }
    objects.clear();
}

// 0 stands for no program, which is also OpenGL's own value for it.
unsigned int glShader::GetProgramHandle() const
{
    return program != nullptr ? program->programId() : 0u;
}

// Only records the stage; Link attaches it. A stage that is not compiled yet is compiled here, and
// if that fails it is left out with only a warning, so the caller gets no result to test.
// Ownership does not change by adding.
void glShader::AddShader(glShaderObject* object)
{
    if (!HasGLSLSupport() || object == nullptr)
        return;
    if (!object->IsCompiled()) {
        qCWarning(lcRender, "**warning** please compile program before adding object! trying to compile now...");
        if (!object->Compile()) {
            qCWarning(lcRender, "...compile ERROR!");
            return;
        }
        qCInfo(lcRender, "...ok!");
    }
    objects.push_back(object);
}

// Attaches the recorded stages and links them, then looks up the material slots. A failure returns
// false and leaves the reason in GetLinkerLog.
bool glShader::Link()
{
    if (!HasGLSLSupport() || program == nullptr)
        return false;
    // OpenGL reads the geometry input type, output type and vertex limit at link time, so they
    // must be set before program->link(); changing them later needs another Link.
    if (hasGeometryStage) {
        GLUniformFunctions calls;
        calls.ProgramParameteri(program->programId(), GL_GEOMETRY_INPUT_TYPE_EXT, geometryInputType);
        calls.ProgramParameteri(program->programId(), GL_GEOMETRY_OUTPUT_TYPE_EXT, geometryOutputType);
        calls.ProgramParameteri(program->programId(), GL_GEOMETRY_VERTICES_OUT_EXT, geometryVerticesOut);
    }
    // The stages attached by the earlier link are detached first, so the loop below attaches the
    // current list from scratch.
    if (linked) {
        qCWarning(lcRender, "**warning** Object is already linked, trying to link again");
        program->removeAllShaders();
    }
    for (glShaderObject* object : objects) {
        if (object->GetShader() != nullptr)
            program->addShader(object->GetShader());
    }
    if (!program->link()) {
        qCWarning(lcRender, "**linker error**");
        return false;
    }
    // Set first, so that the slot locations come through the cache.
    linked = true;
    ResolveMaterialUniforms();
    return true;
}

// Like the compiler log, it replaces an empty log with a bracketed message, here e05, which can
// also appear after a successful link.
QByteArray glShader::GetLinkerLog() const
{
    if (!HasGLSLSupport())
        return QByteArrayLiteral("[e00] GLSL is not available!");
    if (program == nullptr || program->programId() == 0)
        return QByteArrayLiteral("[e02] Not a valid object!");
    const QString log = program->log();
    if (log.isEmpty())
        return QByteArrayLiteral("[e05] Linker log is not available!");
    return log.toUtf8();
}

// Makes the program current for the uniform setters and for drawing. It does nothing until Link
// has succeeded, and whatever program was in use before then stays in use.
void glShader::Begin()
{
    if (HasGLSLSupport() && program != nullptr && linked)
        program->bind();
}

// Takes whichever program is in use out of use, not just this one, and does not restore an earlier
// program. Nested Begin and End pairs therefore leave no program bound after the inner End.
void glShader::End()
{
    if (!HasGLSLSupport())
        return;
    if (QOpenGLFunctions_2_1* gl = GetGLFunctions())
        gl->glUseProgram(0);
}

// Looks the name up once per program and then answers from the cache. A name that the linked
// program lacks is cached as -1 too, so asking for it again costs no GL call.
int glShader::GetUniformLocation(const char* name)
{
    if (name == nullptr)
        return -1;
    const auto found = uniformLocations.find(name);
    if (found != uniformLocations.end())
        return found->second;
    // An unlinked program has no locations yet; nothing is cached for it.
    QOpenGLFunctions_2_1* gl = GetGLFunctions();
    if (gl == nullptr || program == nullptr || !linked)
        return -1;
    const int location = gl->glGetUniformLocation(program->programId(), name);
    uniformLocations.emplace(name, location);
    return location;
}

// Picks the location for the uniform setters and getters. A name takes precedence and location is
// then ignored; a null name uses location as given. -1 means that there is nothing to send to.
int glShader::Where(const char* name, int location)
{
    if (!HasGLSLSupport() || GetGLFunctions() == nullptr)
        return -1;
    return name != nullptr ? GetUniformLocation(name) : location;
}

// Each setter: the location, then the call; false when there is none.
#define QV_SEND_UNIFORM(call)                                                                                          \
    const int where = Where(name, location);                                                                           \
    if (where == -1)                                                                                                   \
        return false;                                                                                                  \
    GLUniformFunctions calls;                                                                                          \
    calls.call;                                                                                                        \
    return true;

// The unsigned forms need GL_EXT_gpu_shader4 as well.
#define QV_SEND_UNSIGNED_UNIFORM(call)                                                                                 \
    if (!HasGLSLSupport() || !gpuShader4Supported)                                                                     \
        return false;                                                                                                  \
    const int where = Where(name, location);                                                                           \
    if (where == -1)                                                                                                   \
        return false;                                                                                                  \
    GLUniformFunctions calls;                                                                                          \
    return calls.call;

// This and the setters after it return false when the location is -1, for instance for a uniform
// the linker removed because no stage uses it. true means that the call was made, not that OpenGL
// accepted the value. OpenGL writes to the program in use, so call Begin on this object first.
bool glShader::SetUniform1f(const char* name, float v0, int location)
{
    QV_SEND_UNIFORM(Uniform1f(where, v0))
}
bool glShader::SetUniform2f(const char* name, float v0, float v1, int location)
{
    QV_SEND_UNIFORM(Uniform2f(where, v0, v1))
}
bool glShader::SetUniform3f(const char* name, float v0, float v1, float v2, int location)
{
    QV_SEND_UNIFORM(Uniform3f(where, v0, v1, v2))
}
bool glShader::SetUniform4f(const char* name, float v0, float v1, float v2, float v3, int location)
{
    QV_SEND_UNIFORM(Uniform4f(where, v0, v1, v2, v3))
}
bool glShader::SetUniform1i(const char* name, int v0, int location)
{
    QV_SEND_UNIFORM(Uniform1i(where, v0))
}
bool glShader::SetUniform2i(const char* name, int v0, int v1, int location)
{
    QV_SEND_UNIFORM(Uniform2i(where, v0, v1))
}
bool glShader::SetUniform3i(const char* name, int v0, int v1, int v2, int location)
{
    QV_SEND_UNIFORM(Uniform3i(where, v0, v1, v2))
}
bool glShader::SetUniform4i(const char* name, int v0, int v1, int v2, int v3, int location)
{
    QV_SEND_UNIFORM(Uniform4i(where, v0, v1, v2, v3))
}
// The unsigned setters pass an array plus its component count to one shared call. Unlike the
// setters above, they return the result of that call.
bool glShader::SetUniform1ui(const char* name, unsigned int v0, int location)
{
    const unsigned int values[] = {v0};
    QV_SEND_UNSIGNED_UNIFORM(Uniformui(1, where, values))
}
bool glShader::SetUniform2ui(const char* name, unsigned int v0, unsigned int v1, int location)
{
    const unsigned int values[] = {v0, v1};
    QV_SEND_UNSIGNED_UNIFORM(Uniformui(2, where, values))
}
bool glShader::SetUniform3ui(const char* name, unsigned int v0, unsigned int v1, unsigned int v2, int location)
{
    const unsigned int values[] = {v0, v1, v2};
    QV_SEND_UNSIGNED_UNIFORM(Uniformui(3, where, values))
}
bool glShader::SetUniform4ui(const char* name, unsigned int v0, unsigned int v1, unsigned int v2, unsigned int v3,
                             int location)
{
    const unsigned int values[] = {v0, v1, v2, v3};
    QV_SEND_UNSIGNED_UNIFORM(Uniformui(4, where, values))
}
// In the array setters count is the number of uniform elements, not of single numbers:
// SetUniform3fv with count 2 reads 6 floats, so values must hold that many.
bool glShader::SetUniform1fv(const char* name, int count, const float* values, int location)
{
    QV_SEND_UNIFORM(Uniformfv(1, where, count, values))
}
bool glShader::SetUniform2fv(const char* name, int count, const float* values, int location)
{
    QV_SEND_UNIFORM(Uniformfv(2, where, count, values))
}
bool glShader::SetUniform3fv(const char* name, int count, const float* values, int location)
{
    QV_SEND_UNIFORM(Uniformfv(3, where, count, values))
}
bool glShader::SetUniform4fv(const char* name, int count, const float* values, int location)
{
    QV_SEND_UNIFORM(Uniformfv(4, where, count, values))
}
bool glShader::SetUniform1iv(const char* name, int count, const int* values, int location)
{
    QV_SEND_UNIFORM(Uniformiv(1, where, count, values))
}
bool glShader::SetUniform2iv(const char* name, int count, const int* values, int location)
{
    QV_SEND_UNIFORM(Uniformiv(2, where, count, values))
}
bool glShader::SetUniform3iv(const char* name, int count, const int* values, int location)
{
    QV_SEND_UNIFORM(Uniformiv(3, where, count, values))
}
bool glShader::SetUniform4iv(const char* name, int count, const int* values, int location)
{
    QV_SEND_UNIFORM(Uniformiv(4, where, count, values))
}
bool glShader::SetUniform1uiv(const char* name, int count, const unsigned int* values, int location)
{
    QV_SEND_UNSIGNED_UNIFORM(Uniformuiv(1, where, count, values))
}
bool glShader::SetUniform2uiv(const char* name, int count, const unsigned int* values, int location)
{
    QV_SEND_UNSIGNED_UNIFORM(Uniformuiv(2, where, count, values))
}
bool glShader::SetUniform3uiv(const char* name, int count, const unsigned int* values, int location)
{
    QV_SEND_UNSIGNED_UNIFORM(Uniformuiv(3, where, count, values))
}
bool glShader::SetUniform4uiv(const char* name, int count, const unsigned int* values, int location)
{
    QV_SEND_UNSIGNED_UNIFORM(Uniformuiv(4, where, count, values))
}
// count is the number of matrices: SetUniformMatrix4fv with count 2 reads 32 floats. With
// transpose false the values are taken column by column, which is how the slot matrices are sent.
bool glShader::SetUniformMatrix2fv(const char* name, int count, bool transpose, const float* values, int location)
{
    QV_SEND_UNIFORM(UniformMatrixfv(2, where, count, transpose, values))
}
bool glShader::SetUniformMatrix3fv(const char* name, int count, bool transpose, const float* values, int location)
{
    QV_SEND_UNIFORM(UniformMatrixfv(3, where, count, transpose, values))
}
bool glShader::SetUniformMatrix4fv(const char* name, int count, bool transpose, const float* values, int location)
{
    QV_SEND_UNIFORM(UniformMatrixfv(4, where, count, transpose, values))
}

#undef QV_SEND_UNIFORM
#undef QV_SEND_UNSIGNED_UNIFORM

// Reads from this program by its id, so it need not be in use. Without a location values is left
// untouched, so the caller should initialise it.
void glShader::GetUniformfv(const char* name, float* values, int location)
{
    const int where = Where(name, location);
    // Where returns -1 when there are no GL functions, so the pointer used on the next line is not
    // null.
    if (where != -1 && program != nullptr)
        GetGLFunctions()->glGetUniformfv(program->programId(), where, values);
}

void glShader::GetUniformiv(const char* name, int* values, int location)
{
    const int where = Where(name, location);
    if (where != -1 && program != nullptr)
        GetGLFunctions()->glGetUniformiv(program->programId(), where, values);
}

void glShader::GetUniformuiv(const char* name, unsigned int* values, int location)
{
    const int where = Where(name, location);
    // The extension flag is current here because Where has just gone through HasGLSLSupport.
    if (where != -1 && program != nullptr && gpuShader4Supported)
        GLUniformFunctions().GetUniformuiv(program->programId(), where, values);
}

// Each attribute setter: false without GLSL, else the call.
#define QV_SEND_ATTRIBUTE(call)                                                                                        \
    QOpenGLFunctions_2_1* gl = GetGLFunctions();                                                                       \
    if (!HasGLSLSupport() || gl == nullptr)                                                                            \
        return false;                                                                                                  \
    gl->call;                                                                                                          \
    return true;

// HasGLSLSupport has to stand first in the test, since it refreshes gpuShader4Supported. The
// arguments after function become the array, and their number must equal components: 3 goes with
// v0, v1, v2.
#define QV_SEND_INTEGER_ATTRIBUTE(components, type, function, ...)                                                     \
    if (!HasGLSLSupport() || !gpuShader4Supported)                                                                     \
        return false;                                                                                                  \
    const type values[] = {__VA_ARGS__};                                                                               \
    return GLUniformFunctions().function(components, index, values);

// The attribute setters give the constant value that OpenGL uses for an attribute while no array
// is enabled for its index. They do not depend on this object's program. false means that GLSL or
// the GL functions are not available.
bool glShader::SetVertexAttrib1d(unsigned int index, double v0)
{
    QV_SEND_ATTRIBUTE(glVertexAttrib1d(index, v0))
}
bool glShader::SetVertexAttrib2d(unsigned int index, double v0, double v1)
{
    QV_SEND_ATTRIBUTE(glVertexAttrib2d(index, v0, v1))
}
bool glShader::SetVertexAttrib3d(unsigned int index, double v0, double v1, double v2)
{
    QV_SEND_ATTRIBUTE(glVertexAttrib3d(index, v0, v1, v2))
}
bool glShader::SetVertexAttrib4d(unsigned int index, double v0, double v1, double v2, double v3)
{
    QV_SEND_ATTRIBUTE(glVertexAttrib4d(index, v0, v1, v2, v3))
}
bool glShader::SetVertexAttrib1f(unsigned int index, float v0)
{
    QV_SEND_ATTRIBUTE(glVertexAttrib1f(index, v0))
}
bool glShader::SetVertexAttrib2f(unsigned int index, float v0, float v1)
{
    QV_SEND_ATTRIBUTE(glVertexAttrib2f(index, v0, v1))
}
bool glShader::SetVertexAttrib3f(unsigned int index, float v0, float v1, float v2)
{
    QV_SEND_ATTRIBUTE(glVertexAttrib3f(index, v0, v1, v2))
}
bool glShader::SetVertexAttrib4f(unsigned int index, float v0, float v1, float v2, float v3)
{
    QV_SEND_ATTRIBUTE(glVertexAttrib4f(index, v0, v1, v2, v3))
}
bool glShader::SetVertexAttrib1s(unsigned int index, short v0)
{
    QV_SEND_ATTRIBUTE(glVertexAttrib1s(index, v0))
}
bool glShader::SetVertexAttrib2s(unsigned int index, short v0, short v1)
{
    QV_SEND_ATTRIBUTE(glVertexAttrib2s(index, v0, v1))
}
bool glShader::SetVertexAttrib3s(unsigned int index, short v0, short v1, short v2)
{
    QV_SEND_ATTRIBUTE(glVertexAttrib3s(index, v0, v1, v2))
}
bool glShader::SetVertexAttrib4s(unsigned int index, short v0, short v1, short v2, short v3)
{
    QV_SEND_ATTRIBUTE(glVertexAttrib4s(index, v0, v1, v2, v3))
}
bool glShader::SetVertexAttrib4Nub(unsigned int index, unsigned char v0, unsigned char v1, unsigned char v2,
                                   unsigned char v3)
{
    QV_SEND_ATTRIBUTE(glVertexAttrib4Nub(index, v0, v1, v2, v3))
}
bool glShader::SetVertexAttribI1i(unsigned int index, int v0)
{
    QV_SEND_INTEGER_ATTRIBUTE(1, int, VertexAttribIi, v0)
}
bool glShader::SetVertexAttribI2i(unsigned int index, int v0, int v1)
{
    QV_SEND_INTEGER_ATTRIBUTE(2, int, VertexAttribIi, v0, v1)
}
bool glShader::SetVertexAttribI3i(unsigned int index, int v0, int v1, int v2)
{
    QV_SEND_INTEGER_ATTRIBUTE(3, int, VertexAttribIi, v0, v1, v2)
}
bool glShader::SetVertexAttribI4i(unsigned int index, int v0, int v1, int v2, int v3)
{
    QV_SEND_INTEGER_ATTRIBUTE(4, int, VertexAttribIi, v0, v1, v2, v3)
}
bool glShader::SetVertexAttribI1ui(unsigned int index, unsigned int v0)
{
    QV_SEND_INTEGER_ATTRIBUTE(1, unsigned int, VertexAttribIui, v0)
}
bool glShader::SetVertexAttribI2ui(unsigned int index, unsigned int v0, unsigned int v1)
{
    QV_SEND_INTEGER_ATTRIBUTE(2, unsigned int, VertexAttribIui, v0, v1)
}
bool glShader::SetVertexAttribI3ui(unsigned int index, unsigned int v0, unsigned int v1, unsigned int v2)
{
    QV_SEND_INTEGER_ATTRIBUTE(3, unsigned int, VertexAttribIui, v0, v1, v2)
}
bool glShader::SetVertexAttribI4ui(unsigned int index, unsigned int v0, unsigned int v1, unsigned int v2,
                                   unsigned int v3)
{
    QV_SEND_INTEGER_ATTRIBUTE(4, unsigned int, VertexAttribIui, v0, v1, v2, v3)
}

#undef QV_SEND_ATTRIBUTE
#undef QV_SEND_INTEGER_ATTRIBUTE

// The binding takes effect at the next link, so call it before Link; on a linked program it
// changes nothing until Link runs again.
void glShader::BindAttribLocation(unsigned int index, const char* name)
{
    QOpenGLFunctions_2_1* gl = GetGLFunctions();
    if (HasGLSLSupport() && gl != nullptr && program != nullptr && name != nullptr)
        gl->glBindAttribLocation(program->programId(), index, name);
}

// Gives a meaningful answer only after a successful link. Unlike uniform locations the result is
// not cached, so each call asks OpenGL. -1 also stands for an attribute that the program does not
// use.
int glShader::GetAttribLocation(const char* name)
{
    QOpenGLFunctions_2_1* gl = GetGLFunctions();
    if (!HasGLSLSupport() || gl == nullptr || program == nullptr || name == nullptr)
        return -1;
    return gl->glGetAttribLocation(program->programId(), name);
}

// Run by Link once the program is linked. It forgets all cached slot values and looks up the
// locations anew, since both belong to one linked state of the program.
void glShader::ResolveMaterialUniforms()
{
    for (MaterialTextureSlot& slot : slots) {
        slot = MaterialTextureSlot();
        slot.matrix = Mat4Identity();
    }
    for (const SlotNames& names : kSlotNames) {
        MaterialTextureSlot& slot = slots[names.slot];
        // A uniform that the program lacks gives -1, which makes the matching slot setter return
        // without sending. A shader can therefore support just some of the slots.
        slot.enableLocation = GetUniformLocation(names.enable);
        slot.samplerLocation = GetUniformLocation(names.sampler);
        slot.matrixLocation = GetUniformLocation(names.matrix);
        slot.samplerUnit = 0;
    }
}

// Sends the cached value of every slot without comparing first. After a link OpenGL holds zero in
// all uniforms, while the cache starts with identity matrices, so sending them once brings the
// program in line with the cache. The program must be in use.
void glShader::ApplyTextureSlots()
{
    GLUniformFunctions calls;
    if (!calls.IsValid() || !HasGLSLSupport())
        return;
    for (const MaterialTextureSlot& slot : slots) {
        if (slot.enableLocation != -1)
            calls.Uniform1i(slot.enableLocation, slot.enableValue);
        if (slot.samplerLocation != -1)
            calls.Uniform1i(slot.samplerLocation, slot.samplerUnit);
        if (slot.matrixLocation != -1)
            calls.UniformMatrixfv(4, slot.matrixLocation, 1, false, slot.matrix.m);
    }
}

// Sets a whole slot: unit 2 switches it on, points its sampler at texture unit 2 and sends the
// matrix. Unit -1 switches it off and leaves the matrix alone, as the shader has no use for it
// then.
void glShader::SetTextureSlot(int slot, int unit, const mat4& matrix)
{
    if (slot < 0 || slot >= kTextureSlotCount)
        return;
    SetTextureSlotUnit(slot, unit);
    if (unit != -1)
        SetTextureSlotMatrix(slot, matrix);
}

void glShader::SetTextureSlotUnit(int slot, int unit)
{
    if (slot < 0 || slot >= kTextureSlotCount)
        return;
    // Switching off keeps the cached sampler unit, so switching on again with the same unit sends
    // only the enable value.
    if (unit == -1) {
        SetTextureSlotEnabled(slot, 0);
        return;
    }
    SetTextureSlotEnabled(slot, 1);
    SetTextureSlotSampler(slot, unit);
}

// The cache mirrors what this program holds, so an equal value is skipped. That is right only
// while the program is in use during the call; otherwise the value reaches another program and the
// cache records it here, and later calls with it are skipped.
void glShader::SetTextureSlotEnabled(int slot, int value)
{
    if (slot < 0 || slot >= kTextureSlotCount)
        return;
    MaterialTextureSlot& entry = slots[slot];
    if (entry.enableLocation == -1 || entry.enableValue == value)
        return;
    GLUniformFunctions calls;
    if (!calls.IsValid())
        return;
    calls.Uniform1i(entry.enableLocation, value);
    // Stored only after sending, so that a call that returned early does not mark the value as
    // sent.
    entry.enableValue = value;
}

// Changes the texture unit without touching the enable value, under the same rules as
// SetTextureSlotEnabled. It does not bind a texture to the unit; that is up to the caller.
void glShader::SetTextureSlotSampler(int slot, int unit)
{
    if (slot < 0 || slot >= kTextureSlotCount)
        return;
    MaterialTextureSlot& entry = slots[slot];
    if (entry.samplerLocation == -1 || entry.samplerUnit == unit)
        return;
    GLUniformFunctions calls;
    if (!calls.IsValid())
        return;
    calls.Uniform1i(entry.samplerLocation, unit);
    entry.samplerUnit = unit;
}

void glShader::SetTextureSlotMatrix(int slot, const mat4& matrix)
{
    if (slot < 0 || slot >= kTextureSlotCount)
        return;
    MaterialTextureSlot& entry = slots[slot];
    if (entry.matrixLocation == -1 || SameMatrix(entry.matrix, matrix))
        return;
    GLUniformFunctions calls;
    if (!calls.IsValid())
        return;
    // The matrix is sent untransposed, as in ApplyTextureSlots; the two must agree, or a slot's
    // matrix would depend on which of them sent it.
    calls.UniformMatrixfv(4, entry.matrixLocation, 1, false, matrix.m);
    entry.matrix = matrix;
}

// Goes through SetTextureSlotEnabled so that the cache follows, and touches only slots whose value
// is 1. Units and matrices stay for the next use. The program must be in use.
void glShader::DisableTextureSlots()
{
    for (int slot = 0; slot < kTextureSlotCount; ++slot) {
        if (slots[slot].enableValue == 1)
            SetTextureSlotEnabled(slot, 0);
    }
}

// Reads the cache, not OpenGL, and gives the value both ways. A slot out of range reads as 0, that
// is, off.
int glShader::GetTextureSlotEnabled(int slot, int& value) const
{
    value = slot >= 0 && slot < kTextureSlotCount ? slots[slot].enableValue : 0;
    return value;
}

// Reads the cache. -1 marks a slot out of range, which differs from unit 0, the value a slot has
// after linking.
int glShader::GetTextureSlotSampler(int slot, int& unit) const
{
    unit = slot >= 0 && slot < kTextureSlotCount ? slots[slot].samplerUnit : -1;
    return unit;
}

void glShader::GetTextureSlotMatrix(int slot, mat4& matrix) const
{
    matrix = slot >= 0 && slot < kTextureSlotCount ? slots[slot].matrix : Mat4Identity();
}

// The sampler gets the shadow map's unit in both cases and only the index tells on from off: with
// unit 5, on sends 5 and 5, off sends 5 and -1. A shader without one of the names skips it. Call
// it while the program is in use.
void glShader::BindShadowMap(bool on)
{
    if (!HasGLSLSupport())
        return;
    const int unit = RenderCapabilities::GetInstance()->GetShadowMapUnit();
    SetUniform1i("shadowMap", unit);
    SetUniform1i("uShadowMapIndex", on ? unit : -1);
}

void glShader::SetPositionOffset(float offset)
{
    if (HasGLSLSupport())
        SetUniform1f("positionOffset", offset);
}

// --- glShaderManager ---

glShaderManager::glShaderManager()
{
    InitOpenGLExtensions();
}

glShaderManager::~glShaderManager()
{
    // Each program leaves the list before it is deleted, so the list holds no dangling pointer
    // while a destructor runs.
    while (!programs.empty()) {
        glShader* program = programs.front();
        programs.erase(programs.begin());
        delete program;
    }
}

// Builds a program from a vertex and a fragment file. An empty file name leaves that stage out,
// whereas a file that cannot be read, or is empty, fails the whole load with null. The manager
// owns the result.
glShader* glShaderManager::LoadFromFile(const QString& vertexFile, const QString& fragmentFile)
{
    std::unique_ptr<glShaderObject> stages[3] = {std::make_unique<aVertexShader>(), nullptr,
                                                 std::make_unique<aFragmentShader>()};
    const QString* files[3] = {&vertexFile, nullptr, &fragmentFile};
    // Visits only the vertex and fragment places; place 1, the geometry stage, has a null file
    // pointer here that must not be dereferenced.
    for (int stage : {0, 2}) {
        if (files[stage]->isEmpty()) {
            stages[stage].reset();
        } else if (stages[stage]->Load(*files[stage]) != 0) {
            qCWarning(lcRender, "error: can't load %s shader!", StageNameLower(stages[stage]->GetStageKind()));
            return nullptr;
        }
    }
    return Build(stages, false, BuildKind::TwoFiles);
}

// The id is set after the build and is not checked against other programs, so the caller has to
// keep ids distinct for FindShaderById.
glShader* glShaderManager::LoadFromFile(const QString& vertexFile, const QString& fragmentFile, int id)
{
    glShader* program = LoadFromFile(vertexFile, fragmentFile);
    if (program != nullptr)
        program->SetId(id);
    return program;
}

// The geometry settings come from the manager's own fields, which Build copies, so set them on the
// manager before this call. The program is treated as having a geometry stage even if that file
// name is empty.
glShader* glShaderManager::LoadFromFile(const QString& vertexFile, const QString& geometryFile,
                                        const QString& fragmentFile)
{
    std::unique_ptr<glShaderObject> stages[3] = {std::make_unique<aVertexShader>(), std::make_unique<aGeometryShader>(),
                                                 std::make_unique<aFragmentShader>()};
    const QString* files[3] = {&vertexFile, &geometryFile, &fragmentFile};
    for (int stage = 0; stage < 3; ++stage) {
        if (files[stage]->isEmpty()) {
            stages[stage].reset();
        } else if (stages[stage]->Load(*files[stage]) != 0) {
            qCWarning(lcRender, "error: can't load %s shader!", StageNameLower(stages[stage]->GetStageKind()));
            return nullptr;
        }
    }
    return Build(stages, true, BuildKind::WithLogs);
}

// A null source leaves its stage out, but an empty text makes a stage that cannot compile, so the
// load returns null. Nothing sends the initial slot values here, as only the two-file load does
// that.
glShader* glShaderManager::LoadFromMemory(const char* vertexSource, const char* fragmentSource)
{
    std::unique_ptr<glShaderObject> stages[3];
    if (vertexSource != nullptr) {
        stages[0] = std::make_unique<aVertexShader>();
        stages[0]->LoadFromMemory(vertexSource);
    }
    if (fragmentSource != nullptr) {
        stages[2] = std::make_unique<aFragmentShader>();
        stages[2]->LoadFromMemory(fragmentSource);
    }
    return Build(stages, false, BuildKind::WithLogs);
}

glShader* glShaderManager::LoadFromMemory(const char* vertexSource, const char* geometrySource,
                                          const char* fragmentSource)
{
    std::unique_ptr<glShaderObject> stages[3];
    const char* sources[3] = {vertexSource, geometrySource, fragmentSource};
    for (int stage = 0; stage < 3; ++stage) {
        if (sources[stage] == nullptr)
            continue;
        if (stage == 0)
            stages[stage] = std::make_unique<aVertexShader>();
        else if (stage == 1)
            stages[stage] = std::make_unique<aGeometryShader>();
        else
            stages[stage] = std::make_unique<aFragmentShader>();
        stages[stage]->LoadFromMemory(sources[stage]);
    }
    return Build(stages, true, BuildKind::WithLogs);
}

// Turns the filled stages into a linked program and returns null on any failure, having logged the
// reason. Places are vertex, geometry, fragment, and a null place is skipped. Ownership moves in
// one step: until the stages are released the caller's array deletes them, after that the program
// does.
glShader* glShaderManager::Build(std::unique_ptr<glShaderObject> stages[3], bool withGeometry, BuildKind kind)
{
    auto program = std::make_unique<glShader>();
    if (withGeometry) {
        program->SetHasGeometryStage(true);
        program->SetInputPrimitiveType(geometryInputType);
        program->SetOutputPrimitiveType(geometryOutputType);
        program->SetVerticesOut(geometryVerticesOut);
    }
    for (int stage = 0; stage < 3; ++stage) {
        glShaderObject* object = stages[stage].get();
        if (object == nullptr)
            continue;
        // All stages are compiled before any is added, so a return here leaves the program without
        // stages and the caller's array frees them.
        if (!object->Compile()) {
            qCWarning(lcRender, "***COMPILER ERROR (%s Shader):\n%s", StageName(object->GetStageKind()),
                      object->GetCompilerLog().constData());
            return nullptr;
        }
        if (kind == BuildKind::WithLogs) {
            qCDebug(lcRender, "***GLSL Compiler Log (%s Shader):\n%s", StageName(object->GetStageKind()),
                    object->GetCompilerLog().constData());
        }
    }
    for (int stage = 0; stage < 3; ++stage) {
        if (stages[stage] != nullptr)
            program->AddShader(stages[stage].get());
    }
    // From here on the program deletes the stages, whatever happens.
    program->SetOwnsObjects(true);
    // Without the release both the array and the program would delete each stage.
    for (int stage = 0; stage < 3; ++stage)
        stages[stage].release();
    if (!program->Link()) {
        qCWarning(lcRender, "**LINKER ERROR\n%s", program->GetLinkerLog().constData());
        // The local pointer still holds the program, so returning destroys it together with its
        // stages. It has not entered the list yet.
        return nullptr;
    }
    if (kind == BuildKind::WithLogs)
        qCDebug(lcRender, "***GLSL Linker Log:\n%s", program->GetLinkerLog().constData());
    if (kind == BuildKind::TwoFiles) {
        // A fresh program starts with every slot off, every sampler on unit 0
        // and identity matrices.
        program->Begin();
        // Needs Begin before it, because the values go to the program in use. End afterwards
        // leaves no program in use, even if one was when loading began.
        program->ApplyTextureSlots();
        program->End();
    }
    // The list keeps the owning pointer and the caller gets a borrowed one, to be given back
    // through Free or FreeById and not deleted directly.
    programs.push_back(program.get());
    return program.release();
}

// Searches in the order of building, so among equal ids the program built first is found.
glShader* glShaderManager::FindShaderById(int id) const
{
    for (glShader* program : programs) {
        if (program->GetId() == id)
            return program;
    }
    return nullptr;
}

// Finds the wrapper of a Qt program by pointer identity; a null program is answered with null
// without searching.
glShader* glShaderManager::FindShaderByProgram(const QOpenGLShaderProgram* program) const
{
    if (program == nullptr)
        return nullptr;
    for (glShader* shader : programs) {
        if (shader->GetProgram() == program)
            return shader;
    }
    return nullptr;
}

// Deletes a program and its stages if it is in the list. The search compares addresses only, so a
// foreign or already freed pointer is not dereferenced and gives false.
bool glShaderManager::Free(glShader* program)
{
    const auto found = std::find(programs.begin(), programs.end(), program);
    if (program == nullptr || found == programs.end())
        return false;
    programs.erase(found);
    delete program;
    return true;
}

// An unknown id makes the search return null, which Free turns into false. With duplicate ids one
// call frees one program, the first built.
bool glShaderManager::FreeById(int id)
{
    return Free(FindShaderById(id));
}

} // namespace Quilvane
