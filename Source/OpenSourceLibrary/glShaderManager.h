#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include <QByteArray>
#include <QString>

#include "Simulation/MathTypes.h"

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
// context current and kept for the run.
bool HasGLSLSupport();
// The one shader manager: made by CreateShaderManager, deleted with all its
// programs by DestroyShaderManager. GetShaderManager without one is a
// programming error and answers null.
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
    // linked) and resolves the texture slots.
    bool Link();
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
    bool SetUniformMatrix4fv(const char* name, int count, bool transpose, const float* values, int location = -1);
    // The uniform's current value (when the program has it).
    void GetUniformfv(const char* name, float* values, int location = -1);
    void GetUniformiv(const char* name, int* values, int location = -1);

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
    // "shadowMap" gets the shadow-map unit, "uShadowMapIndex" that unit when
    // on and -1 when off.
    void BindShadowMap(bool on);
    void SetPositionOffset(float offset);

private:
    std::map<std::string, int> uniformLocations;
    int id = -1;
    std::unique_ptr<QOpenGLShaderProgram> program;
    bool linked = false;
    std::vector<glShaderObject*> objects;
    bool ownsObjects = false;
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
    glShader* LoadFromMemory(const char* vertexSource, const char* fragmentSource);
    // The first program with the id in load order; null when none.
    glShader* FindShaderById(int id) const;
    // Removes and deletes the program; false (nothing deleted) when it is not
    // one of the manager's.
    bool Free(glShader* program);
    bool FreeById(int id);
    size_t GetProgramCount() const { return programs.size(); }

private:
    glShader* Build(aVertexShader* vertex, aFragmentShader* fragment, bool applySlots);

    std::vector<glShader*> programs;
};

} // namespace Quilvane
