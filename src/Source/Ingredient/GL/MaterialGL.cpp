/*
 * Turns a material's stored look into OpenGL state: fixed-function colours, texture bindings and,
 * when a program is given, its uniforms. Apply starts from the material's own values, lets the
 * display state override them, then either binds the textures or switches texturing off.
 * BindTexturesForShader fills the program's texture slots, and ApplyTextureTransform multiplies a
 * further placement onto a slot, so it has to come after the binding. The bake passes ignore
 * display states and send the plain colour, roughness, metalness or normal inputs. Without a
 * program, only the drawing texture and the fixed-function texture matrix are used.
 */
#include <cmath>

#include <QOpenGLFunctions_2_1>

#include "Simulation/Base/MatrixMath.h"
#include "Simulation/Base/RotationMath.h"
#include "Source/Ingredient/Material/Material.h"
#include "Source/Ingredient/Material/Texture.h"
#include "Source/Ingredient/SceneGraph/GraphicOption.h"
#include "Source/OpenSourceLibrary/glShaderManager.h"
#include "Source/Renderer/GLFunctions.h"

namespace Quilvane {

namespace {

constexpr int kSlotCount = glShader::kTextureSlotCount;
// The plain solid-colour program sets its own blending.
constexpr int kSolidColorProgram = 12;
constexpr float kAmbientShare = 0.25713187f;

void SetMaterialColor(QOpenGLFunctions_2_1* gl, GLenum parameter, const vec4& color)
{
    const float values[] = {color.x, color.y, color.z, color.w};
    gl->glMaterialfv(GL_FRONT_AND_BACK, parameter, values);
}

// The placement S × R × T of a texture transform: scale, rotation by
// −angle about z, translation by −translation.
mat4 PlacementMatrix(float angle, const vec2& translation, const vec2& scale)
{
    // Read right to left, the translation acts on the coordinate first: with scale 2, no rotation
    // and translation 0.25, u = 0.5 becomes (0.5 − 0.25) × 2 = 0.5.
    mat4 s = Mat4Identity();
    s[0] = scale.x;
    s[5] = scale.y;
    mat4 r = Mat4Identity();
    Mat4SetRotationAxisAngle(r, -angle * 3.1415927f / 180.0f, vec3(0.0f, 0.0f, 1.0f));
    const mat4 t = Mat4Translation(vec3(-translation.x, -translation.y, 0.0f));
    return Mat4Multiply(Mat4Multiply(s, r), t);
}

} // namespace

// The overrides work on local copies, so the material's members stay unchanged and the next call
// starts afresh. States with no branch, such as 2, show the material's own values. The alpha
// argument is read only in states 4 and 6, reinforced only in states 0 and 5.
void Material::Apply(int displayState, float alpha, bool reinforced, bool useTextures, glShader* shader)
{
    QOpenGLFunctions_2_1* gl = GetGLFunctions();
    if (gl == nullptr)
        return;
    vec4 color = v4Color;
    float glossiness = fGlossiness;
    float reflection = fReflectionIntensity;
    float metalness = fMetalness;
    int roughnessUIType = iRoughnessUIType;
    float environmentLight = fEnvironmentLightIntensity;
    float cameraLight = fCameraLightIntensity;
    if (iMaterialType == 6) {
        environmentLight = 0.0f;
        cameraLight = 0.7f;
    }
    // From here to the end of the method this flag hides the member list textures, which
    // BindTexturesForShader walks.
    bool textures = useTextures;
    const bool solidProgram = shader != nullptr && shader->GetId() == kSolidColorProgram;
    // Sets the blend factors only and leaves GL_BLEND as the caller has it. Premultiplied colour
    // already contains its alpha, so its source factor is GL_ONE; multiplying by alpha again would
    // darken it.
    const auto setBlend = [&] {
        const GraphicOption* options = GraphicOption::GetInstance();
        if (options->GetUseShader() && options->GetUsePremultipliedAlpha())
            gl->glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
        else
            gl->glBlendFunc(uiBlendFuncSrc, uiBlendFuncDst);
    };
    // Replaces the look by one flat colour: metalness, roughness type and textures are switched
    // off together, so that no map shows through.
    const auto plain = [&](const vec4& value, float gloss) {
        color = value;
        glossiness = gloss;
        metalness = 0.0f;
        roughnessUIType = 0;
        textures = false;
    };

    if (displayState == 1) {
        plain(vec4(0.0f, 0.0f, 0.7f, 0.4f), 0.1f);
    } else if (displayState == 3) {
        plain(vec4(200.0f / 255.0f, 240.0f / 255.0f, 1.0f, 1.0f), 0.7f);
        reflection = 1.0f;
    } else if (displayState == 4 || displayState == 6) {
        if (!solidProgram)
            setBlend();
        if (displayState == 6)
            color = vec4(130.0f / 255.0f, 130.0f / 255.0f, 130.0f / 255.0f, 1.0f);
        // Comes after the grey of state 6, whose alpha of 1 would otherwise replace the caller's.
        color.w = alpha;
    } else if (displayState == 0 || displayState == 5) {
        if (reinforced) {
            plain(vec4(1.0f, 186.0f / 255.0f, 103.0f / 255.0f, 1.0f), 0.8f);
            reflection = 0.4f;
        } else if (IsTransparent() && !solidProgram) {
            setBlend();
        }
    }

    if (shader != nullptr) {
        const Texture* roughness = FindTextureByType(11);
        shader->SetUniform1i("m_bUseMetalnessRoughnessPBR", bUseMetalnessRoughnessPBR ? 1 : 0);
        shader->SetUniform1f("m_Glossiness", glossiness);
        shader->SetUniform1i("m_RoughnessUIType", roughnessUIType);
        shader->SetUniform1i("m_bInvertGlossinessMap", roughness != nullptr && roughness->IsColorInverted() ? 1 : 0);
        shader->SetUniform1f("m_GlossinessMapIntensity", GetRoughnessMapIntensity());
        shader->SetUniform1f("m_EnvironmentLightIntensity", environmentLight);
        shader->SetUniform1f("m_CameraLightIntensity", cameraLight);
        shader->SetUniform1f("m_Metalness", metalness);
        shader->SetUniform1f("m_ReflectionIntensity", reflection);
        shader->SetUniform1f("m_FrontColorMult", fFrontColorMult);
        shader->SetUniform1f("m_SideColorMult", fSideColorMult);
    }

    // Satin without the metalness/roughness shading keeps the older
    // diffuse share and a specular tinted by its own colour.
    const bool oldSatin = iMaterialType == 5 && !bUseMetalnessRoughnessPBR;
    SetMaterialColor(
        gl, GL_AMBIENT,
        vec4(color.x * kAmbientShare, color.y * kAmbientShare, color.z * kAmbientShare, color.w * kAmbientShare));
    SetMaterialColor(gl, GL_DIFFUSE, oldSatin ? vec4(color.x * 0.8f, color.y * 0.8f, color.z * 0.8f, color.w) : color);
    SetMaterialColor(gl, GL_SPECULAR,
                     oldSatin
                         ? vec4(fReflectionIntensity * (v4Color.x + 0.1f), fReflectionIntensity * (v4Color.y + 0.1f),
                                fReflectionIntensity * (v4Color.z + 0.1f), 1.0f)
                         : vec4(59.0f, 59.0f, 59.0f, 1.0f));
    // The exponent doubles for each 0.13 of glossiness: 0 gives 2, 0.7 gives about 84, and from
    // 0.78 the result reaches 128, the largest GL_SHININESS the fixed pipeline accepts.
    gl->glMaterialf(GL_FRONT_AND_BACK, GL_SHININESS,
                    std::min(std::pow(2.0f, glossiness * 10.0f / 1.3f + 1.0f), 128.0f));

    if (textures) {
        BindTexturesForShader(shader);
        return;
    }
    if (shader != nullptr)
        shader->DisableTextureSlots();
    gl->glActiveTexture(GL_TEXTURE0);
    gl->glDisable(GL_TEXTURE_2D);
}

// Without a program there is a single texture, the drawing one, on unit 0. With one, every slot is
// rewritten on each call, so nothing of the previous material survives in a slot.
void Material::BindTexturesForShader(glShader* shader)
{
    if (shader == nullptr) {
        if (Texture* drawing = GetDrawingTexture())
            drawing->Bind(0, nullptr);
        return;
    }
    Texture* bound[kSlotCount] = {};
    mat4 matrices[kSlotCount];
    for (mat4& matrix : matrices)
        matrix = Mat4Identity();
    // A later texture of the same kind wins; the diffuse overlay keeps the
    // identity, since its coordinates are already the overlay's own.
    for (Texture* texture : textures) {
        if (texture == nullptr)
            continue;
        const int type = texture->GetTextureType();
        if (type < 0 || type >= kSlotCount)
            continue;
        bound[type] = texture;
        matrices[type] = type == 7 ? Mat4Identity() : texture->GetTextureMatrix();
    }
    for (int type = 0; type < kSlotCount; ++type) {
        const int unit = GetTextureUnitForType(type);
        if (bound[type] != nullptr && unit != -1) {
            bound[type]->Bind(unit, shader);
            shader->SetTextureSlot(type, unit, matrices[type]);
        } else {
            // Covers both an absent texture and a type for which GetTextureUnitForType has no
            // unit; −1 takes the place of the unit.
            shader->SetTextureSlot(type, -1, matrices[type]);
        }
    }
    shader->SetUniform1f("normalMapIntensityInPercentage", static_cast<float>(iNormalIntensityInPercentage));
}

// Multiplies onto the matrix already in place, so a second call adds to the first rather than
// replacing it; with a program, BindTexturesForShader resets the slots between uses.
void Material::ApplyTextureTransform(int type, float angle, const vec2& translation, const vec2& scale,
                                     glShader* shader)
{
    if (shader != nullptr) {
        if (type < 0 || type >= kSlotCount || FindTextureByType(type) == nullptr)
            return;
        int enabled = 0;
        if (shader->GetTextureSlotEnabled(type, enabled) == 0)
            return;
        mat4 matrix;
        shader->GetTextureSlotMatrix(type, matrix);
        shader->SetTextureSlot(type, GetTextureUnitForType(type),
                               Mat4Multiply(matrix, PlacementMatrix(angle, translation, scale)));
        return;
    }
    // The fixed pipeline has only the drawing texture, so a transform for another type is ignored.
    const Texture* drawing = GetDrawingTexture();
    QOpenGLFunctions_2_1* gl = GetGLFunctions();
    if (drawing == nullptr || drawing->GetTextureType() != type || gl == nullptr)
        return;
    gl->glMatrixMode(GL_TEXTURE);
    // OpenGL multiplies each call on the right, so scale, rotate, translate builds the same S × R
    // × T as PlacementMatrix. The stack is not pushed, and the change stays on the active unit's
    // texture matrix.
    gl->glScalef(scale.x, scale.y, 1.0f);
    gl->glRotatef(-angle, 0.0f, 0.0f, 1.0f);
    gl->glTranslatef(-translation.x, -translation.y, 0.0f);
    gl->glMatrixMode(GL_MODELVIEW);
}

void Material::BindTextureOfKind(int type, float angle, const vec2& translation, const vec2& scale, glShader* shader)
{
    if (textures.empty())
        return;
    // Nothing is bound here: the placement lands on what BindTexturesForShader has bound before.
    ApplyTextureTransform(type, angle, translation, scale, shader);
}

void Material::ApplyBaseColorBakePass(glShader* shader)
{
    QOpenGLFunctions_2_1* gl = GetGLFunctions();
    if (gl == nullptr)
        return;
    const bool hasBase = GetBaseColorTexture() != nullptr;
    if (shader != nullptr)
        shader->SetUniform1i("bUseTexture", hasBase ? 1 : 0);
    if (hasBase) {
        gl->glEnable(GL_LIGHTING);
        // A flat normal towards +z, used for vertices that bring no normal of their own.
        gl->glNormal3f(0.0f, 0.0f, 1.0f);
        gl->glEnable(GL_TEXTURE_2D);
        gl->glPolygonMode(GL_FRONT, GL_FILL);
    } else {
        gl->glActiveTexture(GL_TEXTURE0);
        gl->glDisable(GL_TEXTURE_2D);
        gl->glEnable(GL_LIGHTING);
        gl->glNormal3f(0.0f, 0.0f, 1.0f);
    }
    SetMaterialColor(gl, GL_AMBIENT,
                     vec4(v4Color.x * kAmbientShare, v4Color.y * kAmbientShare, v4Color.z * kAmbientShare, 1.0f));
    SetMaterialColor(gl, GL_DIFFUSE, v4Color);
    if (shader != nullptr)
        gl->glColor4f(v4Color.x, v4Color.y, v4Color.z, v4Color.w);
    if (hasBase)
        BindTexturesForShader(shader);
}

void Material::ApplyRoughnessBakePass(glShader* shader)
{
    if (shader == nullptr)
        return;
    BindTexturesForShader(shader);
    const Texture* roughness = FindTextureByType(11);
    if (roughness != nullptr) {
        shader->SetUniform1i("bUseTexture", 1);
        shader->SetUniform1i("bRoughnessMap", roughness->IsColorInverted() ? 1 : 0);
    } else {
        shader->SetUniform1i("bUseTexture", 0);
        // Roughness is the complement of glossiness: 0.3 gives 0.7.
        shader->SetUniform1f("fRoughnessValue", 1.0f - fGlossiness);
    }
    shader->SetUniform1f("fRoughnessIntensity", roughness != nullptr ? roughness->GetIntensity() : 1.0f);
}

void Material::ApplyMetalnessBakePass(glShader* shader)
{
    if (shader == nullptr)
        return;
    BindTexturesForShader(shader);
    // The pass takes the scalar for the whole surface, even when the material has textures bound.
    shader->SetUniform1i("bUseTexture", 0);
    shader->SetUniform1f("fMetalnessValue", fMetalness);
    shader->SetUniform1f("fMetalnessIntensity", 1.0f);
}

void Material::ApplyNormalBakePass(glShader* shader)
{
    if (shader == nullptr)
        return;
    BindTexturesForShader(shader);
    shader->SetUniform1i("bUseTexture", FindTextureByType(4) != nullptr ? 1 : 0);
}

} // namespace Quilvane
