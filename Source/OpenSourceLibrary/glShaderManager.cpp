/*
 * Builds GLSL programs from vertex and fragment sources and feeds their uniforms. A load call
 * fills stage objects, Build compiles and links them into a glShader, and the finished program
 * stays in the manager's list until it is freed or the manager is destroyed. File-level variables
 * hold the shared state: whether a context has been seen, whether GLSL is usable, and the single
 * manager. A context must be current before stages or programs are constructed, because their
 * constructors create the Qt objects just once and skip that without GLSL. Uniform setters write
 * to the bound program, so they belong between Begin and End.
 */
#include "Source/OpenSourceLibrary/glShaderManager.h"

#include <algorithm>
#include <cstdio>

#include <QFile>
#include <QOpenGLContext>
#include <QOpenGLFunctions_2_1>
#include <QOpenGLShader>
#include <QOpenGLShaderProgram>

#include "Simulation/MatrixMath.h"
#include "Source/Common/KqAssert.h"
#include "Source/Ingredient/RenderCapabilities.h"
#include "Source/Renderer/GLFunctions.h"

namespace Quilvane {

namespace {

// Stays false after an attempt without GL functions, so that a later call tries again.
bool extensionsInitialised = false;
// True is final. False can mean "not asked yet" as well as "refused", so HasGLSLSupport does not
// take it as an answer by itself.
bool glslAvailable = false;
glShaderManager* manager = nullptr;

void Print(const char* text)
{
    std::fputs(text, stdout);
}

// Ties a material slot's index to the names of its three uniforms.
struct SlotNames {
    int slot;
    const char* enable;
    const char* sampler;
    const char* matrix;
};

// Slots without a row here, such as 1, keep locations of -1, which turns their setters into
// no-ops. A slot number must stay below kTextureSlotCount, since ResolveMaterialUniforms uses it
// as an array index unchecked; the highest is 12 of 13.
constexpr SlotNames kSlotNames[] = {
    {0, "bUseGlobal", "sGlobal", "matGlobal"},
    {4, "bUseNormal", "sNormal", "matNormal"},
    {6, "bUseTransparent", "sTransparent", "matTransparent"},
    {7, "bUseDiffuseOverlay", "sDiffuseOverlay", "matDiffuseOverlay"},
    {8, "bUseSpecularOverlay", "sSpecularOverlay", "matSpecularOverlay"},
    {11, "bUseGlossinessMap", "sGlossiness", "matGlossiness"},
    {12, "bUseMetalnessMap", "sMetalness", "matMetalness"},
};

// Compares exactly, without a tolerance, so the smallest change is sent. A NaN element differs
// even from itself, so a matrix holding one counts as changed.
bool SameMatrix(const mat4& a, const mat4& b)
{
    for (int i = 0; i < 16; ++i) {
        if (!(a[i] == b[i]))
            return false;
    }
    return true;
}

// Kinds other than vertex and geometry, PlainObject included, are reported as fragment, matching
// the shader type the glShaderObject constructor picks.
const char* StageName(int kind)
{
    return kind == glShaderObject::VertexStage ? "Vertex" : kind == glShaderObject::GeometryStage ? "Geometry"
                                                                                                  : "Fragment";
}

const char* StageNameLower(int kind)
{
    return kind == glShaderObject::VertexStage ? "vertex" : kind == glShaderObject::GeometryStage ? "geometry"
                                                                                                  : "fragment";
}

} // namespace

bool InitOpenGLExtensions()
{
    if (extensionsInitialised)
        return true;
    QOpenGLFunctions_2_1* gl = GetGLFunctions();
    if (gl == nullptr)
        return false;
    // Must be set before HasGLSLSupport runs below: that function calls back here while the flag
    // is false, and the two would recurse without end.
    extensionsInitialised = true;
    std::printf("OpenGL Vendor: %s\n", reinterpret_cast<const char*>(gl->glGetString(GL_VENDOR)));
    std::printf("OpenGL Renderer: %s\n", reinterpret_cast<const char*>(gl->glGetString(GL_RENDERER)));
    std::printf("OpenGL Version: %s\n\n", reinterpret_cast<const char*>(gl->glGetString(GL_VERSION)));
    HasGLSLSupport();
    return true;
}

bool HasGLSLSupport()
{
    if (glslAvailable)
        return true;
    if (!extensionsInitialised) {
        // The decision needs a current context; without one it falls later.
        if (!InitOpenGLExtensions())
            return false;
        // The successful initialisation has already made the nested call that decides, so the
        // result is read here without asking Qt and printing a second time.
        return glslAvailable;
    }
    glslAvailable = QOpenGLShaderProgram::hasOpenGLShaderPrograms();
    Print(glslAvailable ? "[OK] OpenGL Shading Language is available!\n\n"
                        : "[FAILED] OpenGL Shading Language is not available...\n\n");
    return glslAvailable;
}

void CreateShaderManager()
{
    if (manager == nullptr)
        manager = new glShaderManager();
}

// Deleting the manager deletes its programs, so pointers obtained from the load functions are
// dangling afterwards. The reset to null lets CreateShaderManager make a new one.
void DestroyShaderManager()
{
    delete manager;
    manager = nullptr;
}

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
    // Without GLSL the shader pointer stays null, which Compile and GetCompilerLog test for.
    // Nothing creates it later, so such an object remains unusable.
    if (!HasGLSLSupport())
        return;
    const QOpenGLShader::ShaderType type =
        kind == VertexStage ? QOpenGLShader::Vertex : kind == GeometryStage ? QOpenGLShader::Geometry
                                                                            : QOpenGLShader::Fragment;
    shader = std::make_unique<QOpenGLShader>(type);
}

glShaderObject::~glShaderObject() = default;

int glShaderObject::Load(const QString& fileName)
{
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        return -1;
    QByteArray text = file.readAll();
    // A failed read also yields an empty array, hence one code for both cases. The earlier source
    // is kept on either error, because it is replaced only after this test.
    if (text.isEmpty())
        return -2;
    source = std::move(text);
    return 0;
}

void glShaderObject::LoadFromMemory(const char* text)
{
    // The text is copied, so the caller's buffer may go away. Null becomes an empty source, which
    // Compile refuses.
    source = QByteArray(text != nullptr ? text : "");
}

bool glShaderObject::Compile()
{
    if (!HasGLSLSupport() || shader == nullptr)
        return false;
    // Cleared first so that an empty source or a failed compile does not leave the result of an
    // earlier success standing.
    compiled = false;
    if (source.isEmpty())
        return false;
    compiled = shader->compileSourceCode(source);
    return compiled;
}

QByteArray glShaderObject::GetCompilerLog() const
{
    if (!HasGLSLSupport())
        return QByteArrayLiteral("[e00] GLSL is not available!");
    if (shader == nullptr || shader->shaderId() == 0)
        return QByteArrayLiteral("[e01] Not a valid program object!");
    const QString log = shader->log();
    // An empty log is normal after a compile without messages, so this text does not by itself
    // mean failure.
    if (log.isEmpty())
        return QByteArrayLiteral("[e06] Compiler log is not available!");
    return log.toUtf8();
}

aVertexShader::aVertexShader() : glShaderObject(VertexStage) {}

aFragmentShader::aFragmentShader() : glShaderObject(FragmentStage) {}

// --- glShader ---

glShader::glShader()
{
    InitOpenGLExtensions();
    // Identity is the neutral texture matrix, and the same value ResolveMaterialUniforms puts back
    // at link time.
    for (MaterialTextureSlot& slot : slots)
        slot.matrix = Mat4Identity();
    if (!HasGLSLSupport()) {
        Print("**ERROR: OpenGL Shading Language is NOT available!\n");
        return;
    }
    program = std::make_unique<QOpenGLShaderProgram>();
    program->create();
}

glShader::~glShader()
{
    // The program goes first: it still refers to the stage objects.
    if (program != nullptr)
        program->removeAllShaders();
    program.reset();
    // Without ownership the stages are left alone, and whoever added them must delete them.
    if (ownsObjects) {
        for (glShaderObject* object : objects)
            delete object;
    }
    objects.clear();
}

// Zero, which GL reads as "no program", when GLSL was missing at construction.
unsigned int glShader::GetProgramHandle() const
{
    return program != nullptr ? program->programId() : 0u;
}

// Stores the pointer itself, so the object must outlive this program unless SetOwnsObjects hands
// it over.
void glShader::AddShader(glShaderObject* object)
{
    if (!HasGLSLSupport() || object == nullptr)
        return;
    if (!object->IsCompiled()) {
        Print("**warning** please compile program before adding object! trying to compile now...\n");
        if (!object->Compile()) {
            Print("...compile ERROR!\n");
            // The list is left as it was, so a later Link works with the other stages.
            return;
        }
        Print("...ok!\n");
    }
    objects.push_back(object);
}

bool glShader::Link()
{
    if (!HasGLSLSupport() || program == nullptr)
        return false;
    if (linked) {
        Print("**warning** Object is already linked, trying to link again\n");
        // Detaching first lets the loop below attach the present list from scratch, including
        // stages added since the last link.
        program->removeAllShaders();
    }
    for (glShaderObject* object : objects) {
        if (object->GetShader() != nullptr)
            program->addShader(object->GetShader());
    }
    if (!program->link()) {
        Print("**linker error**\n");
        return false;
    }
    // Locations are assigned by the linker, so the slots can be resolved only after a successful
    // link.
    ResolveMaterialUniforms();
    linked = true;
    return true;
}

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

// An unlinked program leaves the previously bound one current, and uniform calls that follow would
// go there.
void glShader::Begin()
{
    if (HasGLSLSupport() && program != nullptr && linked)
        program->bind();
}

void glShader::End()
{
    if (!HasGLSLSupport())
        return;
    // Unbinds whichever program is current, not just this one.
    if (QOpenGLFunctions_2_1* gl = GetGLFunctions())
        gl->glUseProgram(0);
}

int glShader::GetUniformLocation(const char* name)
{
    if (name == nullptr)
        return -1;
    const auto found = uniformLocations.find(name);
    if (found != uniformLocations.end())
        return found->second;
    int location = -1;
    QOpenGLFunctions_2_1* gl = GetGLFunctions();
    if (gl != nullptr && program != nullptr && linked)
        location = gl->glGetUniformLocation(program->programId(), name);
    // A miss is cached too, so a name the program lacks costs a single GL query. A lookup before
    // linking also stores -1, so ask for names after Link.
    uniformLocations.emplace(name, location);
    return location;
}

// Shared opening of the setters: it declares "where" and "gl" and returns false from the enclosing
// function when the value cannot be sent. A non-null name wins over the location: with a null name
// and location 5 the value goes to 5, while with a name the 5 is ignored. A null name with the
// default location gives -1 and so false.
#define QV_UNIFORM_PROLOGUE                                                           \
    if (!HasGLSLSupport())                                                            \
        return false;                                                                 \
    const int where = name != nullptr ? GetUniformLocation(name) : location;         \
    QOpenGLFunctions_2_1* gl = GetGLFunctions();                                      \
    if (where == -1 || gl == nullptr)                                                 \
        return false;

// The location comes from this program but glUniform writes to the bound one, so this program must
// be current. True means that the GL call was made, not that GL accepted it.
bool glShader::SetUniform1f(const char* name, float v0, int location)
{
    QV_UNIFORM_PROLOGUE
    gl->glUniform1f(where, v0);
    return true;
}

bool glShader::SetUniform2f(const char* name, float v0, float v1, int location)
{
    QV_UNIFORM_PROLOGUE
    gl->glUniform2f(where, v0, v1);
    return true;
}

bool glShader::SetUniform3f(const char* name, float v0, float v1, float v2, int location)
{
    QV_UNIFORM_PROLOGUE
    gl->glUniform3f(where, v0, v1, v2);
    return true;
}

bool glShader::SetUniform4f(const char* name, float v0, float v1, float v2, float v3, int location)
{
    QV_UNIFORM_PROLOGUE
    gl->glUniform4f(where, v0, v1, v2, v3);
    return true;
}

bool glShader::SetUniform1i(const char* name, int v0, int location)
{
    QV_UNIFORM_PROLOGUE
    gl->glUniform1i(where, v0);
    return true;
}

bool glShader::SetUniform2i(const char* name, int v0, int v1, int location)
{
    QV_UNIFORM_PROLOGUE
    gl->glUniform2i(where, v0, v1);
    return true;
}

// Reads count * 16 floats from values. GL expects column-major order unless transpose is set.
bool glShader::SetUniformMatrix4fv(const char* name, int count, bool transpose, const float* values, int location)
{
    QV_UNIFORM_PROLOGUE
    gl->glUniformMatrix4fv(where, count, transpose ? GL_TRUE : GL_FALSE, values);
    return true;
}

#undef QV_UNIFORM_PROLOGUE

// Names the program explicitly, so unlike the setters it needs no Begin. The output stays
// untouched when the uniform is missing, and it must have room for the whole uniform, for instance
// 16 floats for a mat4.
void glShader::GetUniformfv(const char* name, float* values, int location)
{
    const int where = name != nullptr ? GetUniformLocation(name) : location;
    QOpenGLFunctions_2_1* gl = GetGLFunctions();
    if (HasGLSLSupport() && where != -1 && gl != nullptr && program != nullptr)
        gl->glGetUniformfv(program->programId(), where, values);
}

void glShader::GetUniformiv(const char* name, int* values, int location)
{
    const int where = name != nullptr ? GetUniformLocation(name) : location;
    QOpenGLFunctions_2_1* gl = GetGLFunctions();
    if (HasGLSLSupport() && where != -1 && gl != nullptr && program != nullptr)
        gl->glGetUniformiv(program->programId(), where, values);
}

void glShader::ResolveMaterialUniforms()
{
    for (MaterialTextureSlot& slot : slots) {
        slot = MaterialTextureSlot();
        slot.matrix = Mat4Identity();
    }
    // Resolved from the freshly linked program (linked is not set yet).
    QOpenGLFunctions_2_1* gl = GetGLFunctions();
    // GetUniformLocation would answer and store -1 while linked is still false. Assigning through
    // the index also replaces an entry cached before the link, which emplace would keep.
    const auto locate = [&](const char* uniform) {
        const int location = gl != nullptr && program != nullptr
            ? gl->glGetUniformLocation(program->programId(), uniform) : -1;
        uniformLocations[uniform] = location;
        return location;
    };
    for (const SlotNames& names : kSlotNames) {
        MaterialTextureSlot& slot = slots[names.slot];
        slot.enableLocation = locate(names.enable);
        slot.samplerLocation = locate(names.sampler);
        slot.matrixLocation = locate(names.matrix);
        // Linking sets a sampler uniform to 0 unless the shader initialises it, so the cache
        // starts in agreement with GL.
        slot.samplerUnit = 0;
    }
}

// Sends without comparing, unlike the single-value setters, which is what brings GL in line with
// the cache after a link.
void glShader::ApplyTextureSlots()
{
    QOpenGLFunctions_2_1* gl = GetGLFunctions();
    if (gl == nullptr || !HasGLSLSupport())
        return;
    for (const MaterialTextureSlot& slot : slots) {
        if (slot.enableLocation != -1)
            gl->glUniform1i(slot.enableLocation, slot.enableValue);
        if (slot.samplerLocation != -1)
            gl->glUniform1i(slot.samplerLocation, slot.samplerUnit);
        if (slot.matrixLocation != -1)
            gl->glUniformMatrix4fv(slot.matrixLocation, 1, GL_FALSE, slot.matrix.m);
    }
}

// On a freshly loaded program, slot 4 with unit 2 sends 1 to "bUseNormal", 2 to "sNormal" and then
// the matrix if it is not identity. Repeating the call sends nothing.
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
    // The sampler and matrix keep their cached values, so switching back on with the same unit
    // sends just the enable flag.
    if (unit == -1) {
        SetTextureSlotEnabled(slot, 0);
        return;
    }
    SetTextureSlotEnabled(slot, 1);
    SetTextureSlotSampler(slot, unit);
}

void glShader::SetTextureSlotEnabled(int slot, int value)
{
    if (slot < 0 || slot >= kTextureSlotCount)
        return;
    MaterialTextureSlot& entry = slots[slot];
    QOpenGLFunctions_2_1* gl = GetGLFunctions();
    if (entry.enableLocation == -1 || entry.enableValue == value || gl == nullptr)
        return;
    // The cache is updated together with the send, so it mirrors this program's uniform only if
    // this program is bound; with another one current, later calls would skip values GL never
    // received here.
    gl->glUniform1i(entry.enableLocation, value);
    entry.enableValue = value;
}

// The unit is the plain index that GL expects for a sampler, not a GL_TEXTURE0-based constant.
void glShader::SetTextureSlotSampler(int slot, int unit)
{
    if (slot < 0 || slot >= kTextureSlotCount)
        return;
    MaterialTextureSlot& entry = slots[slot];
    QOpenGLFunctions_2_1* gl = GetGLFunctions();
    if (entry.samplerLocation == -1 || entry.samplerUnit == unit || gl == nullptr)
        return;
    gl->glUniform1i(entry.samplerLocation, unit);
    entry.samplerUnit = unit;
}

void glShader::SetTextureSlotMatrix(int slot, const mat4& matrix)
{
    if (slot < 0 || slot >= kTextureSlotCount)
        return;
    MaterialTextureSlot& entry = slots[slot];
    QOpenGLFunctions_2_1* gl = GetGLFunctions();
    if (entry.matrixLocation == -1 || SameMatrix(entry.matrix, matrix) || gl == nullptr)
        return;
    gl->glUniformMatrix4fv(entry.matrixLocation, 1, GL_FALSE, matrix.m);
    entry.matrix = matrix;
}

void glShader::DisableTextureSlots()
{
    for (int slot = 0; slot < kTextureSlotCount; ++slot) {
        // A slot without an enable uniform keeps its flag at 0, so it is passed over here.
        if (slots[slot].enableValue == 1)
            SetTextureSlotEnabled(slot, 0);
    }
}

void glShader::BindShadowMap(bool on)
{
    if (!HasGLSLSupport())
        return;
    const int unit = RenderCapabilities::GetInstance()->GetShadowMapUnit();
    // The sampler gets the real unit even when shadows are off, because GL rejects -1 for a
    // sampler; the index uniform carries the switch. With unit 5 and on false, 5 and -1 are sent.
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
    // An early attempt; without a current context it has no effect and later calls repeat it.
    InitOpenGLExtensions();
}

glShaderManager::~glShaderManager()
{
    while (!programs.empty()) {
        glShader* program = programs.front();
        // Taken off the list before deletion, so the list holds no deleted pointer.
        programs.erase(programs.begin());
        delete program;
    }
}

glShader* glShaderManager::LoadFromFile(const QString& vertexFile, const QString& fragmentFile)
{
    auto vertex = std::make_unique<aVertexShader>();
    auto fragment = std::make_unique<aFragmentShader>();
    if (!vertexFile.isEmpty() && vertex->Load(vertexFile) != 0) {
        std::printf("error: can't load %s shader!\n", StageNameLower(glShaderObject::VertexStage));
        return nullptr;
    }
    if (!fragmentFile.isEmpty() && fragment->Load(fragmentFile) != 0) {
        std::printf("error: can't load %s shader!\n", StageNameLower(glShaderObject::FragmentStage));
        return nullptr;
    }
    // Build takes over the released stages. A stage whose file name was empty stays in its local
    // pointer and is deleted on return.
    return Build(vertexFile.isEmpty() ? nullptr : vertex.release(),
                 fragmentFile.isEmpty() ? nullptr : fragment.release(), true);
}

glShader* glShaderManager::LoadFromFile(const QString& vertexFile, const QString& fragmentFile, int id)
{
    glShader* program = LoadFromFile(vertexFile, fragmentFile);
    // Ids are not checked for duplicates; FindShaderById answers with the earliest program.
    if (program != nullptr)
        program->SetId(id);
    return program;
}

// Null leaves a stage out, whereas an empty string creates one that fails to compile, so the whole
// load returns null.
glShader* glShaderManager::LoadFromMemory(const char* vertexSource, const char* fragmentSource)
{
    aVertexShader* vertex = nullptr;
    aFragmentShader* fragment = nullptr;
    if (vertexSource != nullptr) {
        vertex = new aVertexShader();
        vertex->LoadFromMemory(vertexSource);
    }
    if (fragmentSource != nullptr) {
        fragment = new aFragmentShader();
        fragment->LoadFromMemory(fragmentSource);
    }
    return Build(vertex, fragment, false);
}

glShader* glShaderManager::Build(aVertexShader* vertexStage, aFragmentShader* fragmentStage, bool applySlots)
{
    // Ownership is taken at once, so that the early return on a compile error frees both stages.
    std::unique_ptr<aVertexShader> vertex(vertexStage);
    std::unique_ptr<aFragmentShader> fragment(fragmentStage);
    auto program = std::make_unique<glShader>();
    for (glShaderObject* stage : {static_cast<glShaderObject*>(vertex.get()), static_cast<glShaderObject*>(fragment.get())}) {
        // Compiling here gives access to the log and spares AddShader its warning. The first
        // failure ends the build, so a vertex error hides fragment errors.
        if (stage != nullptr && !stage->Compile()) {
            std::printf("***COMPILER ERROR (%s Shader):\n%s\n", StageName(stage->GetStageKind()),
                        stage->GetCompilerLog().constData());
            return nullptr;
        }
    }
    if (vertex != nullptr)
        program->AddShader(vertex.get());
    if (fragment != nullptr)
        program->AddShader(fragment.get());
    // From here on the program deletes the stages, whatever happens.
    program->SetOwnsObjects(true);
    vertex.release();
    fragment.release();
    if (!program->Link()) {
        std::printf("**LINKER ERROR\n%s\n", program->GetLinkerLog().constData());
        return nullptr;
    }
    // After linking, a matrix uniform without an initialiser is zero while the cache says
    // identity, and the setter would skip an identity matrix as unchanged. Sending the cache once
    // removes that difference.
    if (applySlots) {
        program->Begin();
        program->ApplyTextureSlots();
        program->End();
    }
    // Listed before release, so the program is still freed if the list cannot grow. The caller
    // gets a pointer it must not delete; Free does that.
    programs.push_back(program.get());
    return program.release();
}

// Programs that were given no id carry -1, so searching for -1 finds the first of those.
glShader* glShaderManager::FindShaderById(int id) const
{
    for (glShader* program : programs) {
        if (program->GetId() == id)
            return program;
    }
    return nullptr;
}

bool glShaderManager::Free(glShader* program)
{
    // Looks the pointer up by address without reading through it, so a foreign pointer is refused
    // rather than deleted.
    const auto found = std::find(programs.begin(), programs.end(), program);
    if (program == nullptr || found == programs.end())
        return false;
    programs.erase(found);
    delete program;
    return true;
}

bool glShaderManager::FreeById(int id)
{
    // An unknown id becomes null, which Free answers with false.
    return Free(FindShaderById(id));
}

} // namespace Quilvane
