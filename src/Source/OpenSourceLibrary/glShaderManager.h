#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include <QByteArray>
#include <QString>

#include "Simulation/Base/MathTypes.h"

class QOpenGLShader;
class QOpenGLShaderProgram;

namespace Quilvane {

class glShader;
class glShaderManager;

// --- Process-wide OpenGL shading state. ---
// Once per process, with a context current: prints the driver's vendor,
// renderer and version and decides whether GLSL can be used. False (and
// retried by the next call) when no context is current.
bool InitOpenGLExtensions();
// Whether GLSL programs can be used; decided at the first call with a
// context current and kept for the run. Every call asks the driver afresh
// for the geometry-shader and gpu-shader4 extensions.
bool HasGLSLSupport();
// GL_EXT_geometry_shader4 and GL_EXT_gpu_shader4 (unsigned-integer uniforms
// and integer vertex attributes) of the current context.
bool HasGeometryShaderSupport();
bool HasGPUShader4Support();
// Whether the current context offers OpenGL 2.0 or later.
bool HasOpenGL2Support();
// The one shader manager: made by CreateShaderManager, deleted with all its
// programs by DestroyShaderManager. GetShaderManager without one is a
// programming error: it is reported and null is answered, so every caller
// tests the answer and leaves its shader path out.
void CreateShaderManager();
void DestroyShaderManager();
glShaderManager* GetShaderManager();
// Whether the manager exists (no assertion).
bool HasShaderManager();
// Hook that render code calls after OpenGL calls with its own source file
// and line; it reports nothing and answers 0.
int CheckGLError(const char* sourceFile, int line);

// One shader stage: its source, read from a file or given as text, compiled
// into an OpenGL shader object. A program deletes the objects it owns.
class glShaderObject {
public:
    enum StageKind : int { PlainObject = 0, VertexStage = 1, FragmentStage = 2, GeometryStage = 3 };

    virtual ~glShaderObject();
    glShaderObject(const glShaderObject&) = delete;
    glShaderObject& operator=(const glShaderObject&) = delete;

    // 0 read; -1 the file cannot be opened; -2 it is empty or unreadable.
    int Load(const QString& fileName);
    // The text is copied, so the caller's buffer may go at once.
    void LoadFromMemory(const char* source);
    // False without GLSL, without a source or on a compile error.
    bool Compile();
    bool IsCompiled() const { return compiled; }
    // The compiler's log, or a fixed text saying why there is none.
    QByteArray GetCompilerLog() const;
    int GetStageKind() const { return stageKind; }
    QOpenGLShader* GetShader() const { return shader.get(); }

protected:
    explicit glShaderObject(int stageKind);

private:
    int stageKind;
    std::unique_ptr<QOpenGLShader> shader;
    QByteArray source;
    bool compiled = false;
};

class aVertexShader : public glShaderObject {
public:
    aVertexShader();
};

class aFragmentShader : public glShaderObject {
public:
    aFragmentShader();
};

// Made on the driver only when GL_EXT_geometry_shader4 is there.
class aGeometryShader : public glShaderObject {
public:
    aGeometryShader();
};

// The cached state of one material texture slot of a program: the locations
// of its in-use flag, sampler and texture-matrix uniforms (-1: the program
// has none) and the values last sent.
struct MaterialTextureSlot {
    int enableLocation = -1;
    int enableValue = 0;
    int samplerLocation = -1;
    int samplerUnit = -1;
    int matrixLocation = -1;
    mat4 matrix;
};

// One GLSL program: its stages, its link, a cache of uniform locations
// (names the program lacks cached as -1), the uniform setters the render
// code uses between Begin and End, and the table of the thirteen material
// texture slots whose values are sent only when they change.
class glShader {
public:
    static constexpr int kTextureSlotCount = 13;

    glShader();
    virtual ~glShader();
    glShader(const glShader&) = delete;
    glShader& operator=(const glShader&) = delete;

    // An object that is not compiled yet is compiled first; one that does
    // not compile is not added.
    void AddShader(glShaderObject* object);
    // Links the added stages (again, after detaching them, when already
    // linked) and resolves the texture slots. A program with a geometry stage
    // passes its primitive types and vertex count to the driver first.
    bool Link();
    void SetHasGeometryStage(bool on) { hasGeometryStage = on; }
    bool HasGeometryStage() const { return hasGeometryStage; }
    // Geometry-stage parameters (OpenGL primitive types, vertex count),
    // taken at the next link.
    void SetInputPrimitiveType(int type) { geometryInputType = type; }
    void SetOutputPrimitiveType(int type) { geometryOutputType = type; }
    void SetVerticesOut(int count) { geometryVerticesOut = count; }
    bool IsLinked() const { return linked; }
    QByteArray GetLinkerLog() const;
    // Makes the program current (only when linked); End makes none current.
    void Begin();
    void End();

    int GetId() const { return id; }
    void SetId(int value) { id = value; }
    void SetOwnsObjects(bool on) { ownsObjects = on; }
    // The Qt program behind this one, for drawing hooks that take it.
    QOpenGLShaderProgram* GetProgram() const { return program.get(); }
    unsigned int GetProgramHandle() const;

    // The location of the uniform, from the cache; -1 when the program has
    // no such uniform.
    int GetUniformLocation(const char* name);
    // Each sets a uniform of the current program: by name, or by the
    // location when the name is null. False without GLSL or for a uniform
    // the program does not have.
    bool SetUniform1f(const char* name, float v0, int location = -1);
    bool SetUniform2f(const char* name, float v0, float v1, int location = -1);
    bool SetUniform3f(const char* name, float v0, float v1, float v2, int location = -1);
    bool SetUniform4f(const char* name, float v0, float v1, float v2, float v3, int location = -1);
    bool SetUniform1i(const char* name, int v0, int location = -1);
    bool SetUniform2i(const char* name, int v0, int v1, int location = -1);
    bool SetUniform3i(const char* name, int v0, int v1, int v2, int location = -1);
    bool SetUniform4i(const char* name, int v0, int v1, int v2, int v3, int location = -1);
    // The unsigned forms also answer false without GL_EXT_gpu_shader4.
    bool SetUniform1ui(const char* name, unsigned int v0, int location = -1);
    bool SetUniform2ui(const char* name, unsigned int v0, unsigned int v1, int location = -1);
    bool SetUniform3ui(const char* name, unsigned int v0, unsigned int v1, unsigned int v2, int location = -1);
    bool SetUniform4ui(const char* name, unsigned int v0, unsigned int v1, unsigned int v2, unsigned int v3,
                       int location = -1);
    // Arrays of count elements of 1 to 4 components.
    bool SetUniform1fv(const char* name, int count, const float* values, int location = -1);
    bool SetUniform2fv(const char* name, int count, const float* values, int location = -1);
    bool SetUniform3fv(const char* name, int count, const float* values, int location = -1);
    bool SetUniform4fv(const char* name, int count, const float* values, int location = -1);
    bool SetUniform1iv(const char* name, int count, const int* values, int location = -1);
    bool SetUniform2iv(const char* name, int count, const int* values, int location = -1);
    bool SetUniform3iv(const char* name, int count, const int* values, int location = -1);
    bool SetUniform4iv(const char* name, int count, const int* values, int location = -1);
    bool SetUniform1uiv(const char* name, int count, const unsigned int* values, int location = -1);
    bool SetUniform2uiv(const char* name, int count, const unsigned int* values, int location = -1);
    bool SetUniform3uiv(const char* name, int count, const unsigned int* values, int location = -1);
    bool SetUniform4uiv(const char* name, int count, const unsigned int* values, int location = -1);
    // count column-major matrices (transposed when the flag is set).
    bool SetUniformMatrix2fv(const char* name, int count, bool transpose, const float* values, int location = -1);
    bool SetUniformMatrix3fv(const char* name, int count, bool transpose, const float* values, int location = -1);
    bool SetUniformMatrix4fv(const char* name, int count, bool transpose, const float* values, int location = -1);
    // The uniform's current value (when the program has it).
    void GetUniformfv(const char* name, float* values, int location = -1);
    void GetUniformiv(const char* name, int* values, int location = -1);
    void GetUniformuiv(const char* name, unsigned int* values, int location = -1);

    // Generic vertex attributes of the attribute index; false without GLSL
    // (the integer forms also without GL_EXT_gpu_shader4).
    bool SetVertexAttrib1d(unsigned int index, double v0);
    bool SetVertexAttrib2d(unsigned int index, double v0, double v1);
    bool SetVertexAttrib3d(unsigned int index, double v0, double v1, double v2);
    bool SetVertexAttrib4d(unsigned int index, double v0, double v1, double v2, double v3);
    bool SetVertexAttrib1f(unsigned int index, float v0);
    bool SetVertexAttrib2f(unsigned int index, float v0, float v1);
    bool SetVertexAttrib3f(unsigned int index, float v0, float v1, float v2);
    bool SetVertexAttrib4f(unsigned int index, float v0, float v1, float v2, float v3);
    bool SetVertexAttrib1s(unsigned int index, short v0);
    bool SetVertexAttrib2s(unsigned int index, short v0, short v1);
    bool SetVertexAttrib3s(unsigned int index, short v0, short v1, short v2);
    bool SetVertexAttrib4s(unsigned int index, short v0, short v1, short v2, short v3);
    bool SetVertexAttribI1i(unsigned int index, int v0);
    bool SetVertexAttribI2i(unsigned int index, int v0, int v1);
    bool SetVertexAttribI3i(unsigned int index, int v0, int v1, int v2);
    bool SetVertexAttribI4i(unsigned int index, int v0, int v1, int v2, int v3);
    bool SetVertexAttribI1ui(unsigned int index, unsigned int v0);
    bool SetVertexAttribI2ui(unsigned int index, unsigned int v0, unsigned int v1);
    bool SetVertexAttribI3ui(unsigned int index, unsigned int v0, unsigned int v1, unsigned int v2);
    bool SetVertexAttribI4ui(unsigned int index, unsigned int v0, unsigned int v1, unsigned int v2, unsigned int v3);
    // Four unsigned bytes, normalised to 0..1.
    bool SetVertexAttrib4Nub(unsigned int index, unsigned char v0, unsigned char v1, unsigned char v2,
                             unsigned char v3);
    // Takes effect at the next link.
    void BindAttribLocation(unsigned int index, const char* name);
    int GetAttribLocation(const char* name);

    // --- Material texture slots (0 base colour, 4 normal, 6 opacity,
    // 7 diffuse overlay, 8 specular overlay, 11 glossiness, 12 metalness; the
    // others have no uniforms). ---
    void ResolveMaterialUniforms();
    // Sends every slot's cached values (the program must be current).
    void ApplyTextureSlots();
    // Unit -1 switches the slot off; another unit switches it on there with
    // the texture matrix. Only changed values are sent.
    void SetTextureSlot(int slot, int unit, const mat4& matrix);
    void SetTextureSlotUnit(int slot, int unit);
    void SetTextureSlotEnabled(int slot, int value);
    void SetTextureSlotSampler(int slot, int unit);
    void SetTextureSlotMatrix(int slot, const mat4& matrix);
    // Switches off every slot that is on.
    void DisableTextureSlots();
    const MaterialTextureSlot* GetTextureSlots() const { return slots; }
    // The cached values (also written to the out argument); an unknown slot
    // answers 0, -1 and the identity.
    int GetTextureSlotEnabled(int slot, int& value) const;
    int GetTextureSlotSampler(int slot, int& unit) const;
    void GetTextureSlotMatrix(int slot, mat4& matrix) const;
    // "shadowMap" gets the shadow-map unit, "uShadowMapIndex" that unit when
    // on and -1 when off.
    void BindShadowMap(bool on);
    void SetPositionOffset(float offset);

private:
    // The uniform's location for a setter: -1 without GLSL or when the
    // program has none.
    int Where(const char* name, int location);

    std::map<std::string, int> uniformLocations;
    int id = -1;
    std::unique_ptr<QOpenGLShaderProgram> program;
    bool linked = false;
    std::vector<glShaderObject*> objects;
    bool ownsObjects = false;
    bool hasGeometryStage = false;
    int geometryInputType = 4;
    int geometryOutputType = 5;
    int geometryVerticesOut = 3;
    MaterialTextureSlot slots[kTextureSlotCount];
};

// Owns every GLSL program of the application, in load order, and finds them
// again by the ids their loaders give them.
class glShaderManager {
public:
    glShaderManager();
    virtual ~glShaderManager();
    glShaderManager(const glShaderManager&) = delete;
    glShaderManager& operator=(const glShaderManager&) = delete;

    // Builds a program from a vertex and a fragment file (either may be
    // empty: that stage is left out). Null, with the reason on standard
    // output, when a file cannot be read, a stage does not compile or the
    // link fails; nothing is kept then.
    glShader* LoadFromFile(const QString& vertexFile, const QString& fragmentFile);
    // The same, and on success the program gets the id.
    glShader* LoadFromFile(const QString& vertexFile, const QString& fragmentFile, int id);
    // With a geometry stage between them; any file may be empty.
    glShader* LoadFromFile(const QString& vertexFile, const QString& geometryFile, const QString& fragmentFile);
    // From texts (null: the stage is left out); compiler and linker logs are
    // printed.
    glShader* LoadFromMemory(const char* vertexSource, const char* fragmentSource);
    glShader* LoadFromMemory(const char* vertexSource, const char* geometrySource, const char* fragmentSource);
    // The first program with the id in load order; null when none.
    glShader* FindShaderById(int id) const;
    // The manager's program that wraps the Qt program; null when none does.
    glShader* FindShaderByProgram(const QOpenGLShaderProgram* program) const;
    // Removes and deletes the program; false (nothing deleted) when it is not
    // one of the manager's.
    bool Free(glShader* program);
    bool FreeById(int id);
    size_t GetProgramCount() const { return programs.size(); }
    // Geometry-stage defaults for later builds with a geometry stage.
    void SetInputPrimitiveType(int type) { geometryInputType = type; }
    void SetOutputPrimitiveType(int type) { geometryOutputType = type; }
    void SetVerticesOut(int count) { geometryVerticesOut = count; }

private:
    // How a build reports: the two-file loader prints errors only and sends
    // the texture slots' first values; the others print every log.
    enum class BuildKind { TwoFiles, WithLogs };
    glShader* Build(std::unique_ptr<glShaderObject> stages[3], bool withGeometry, BuildKind kind);

    std::vector<glShader*> programs;
    int geometryInputType = 4;
    int geometryOutputType = 5;
    int geometryVerticesOut = 3;
};

} // namespace Quilvane
