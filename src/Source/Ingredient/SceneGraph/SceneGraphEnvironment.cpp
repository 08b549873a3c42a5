// The environment file: wind, lights, ground and background of the scene
// as a small XML document, written and read in the C locale.
#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

#include <QFile>
#include <QSaveFile>
#include <QXmlStreamReader>

#include "Simulation/Base/MatrixMath.h"
#include "Source/Common/FileUtility.h"
#include "Source/Common/SaturatingCast.h"
#include "Source/GuiBase/MainFrameBase.h"
#include "Source/Ingredient/Animation/WindController.h"
#include "Source/Ingredient/Library/Library.h"
#include "Source/Ingredient/ModelLog.h"
#include "Source/Ingredient/SceneGraph/EnvironmentFileVersions.h"
#include "Source/Ingredient/SceneGraph/Light.h"
#include "Source/Ingredient/SceneGraph/SceneGraph.h"
#include "Source/Ingredient/Simulate/SimulationProperties.h"
#include "Source/Ingredient/Transform/Transformer3D.h"

namespace Quilvane {

namespace {

// "%f": six decimals, always with a point.
QString Number(float value)
{
    // 0.5 becomes 0.500000, and anything smaller than half a millionth is written as zero. A value
    // that is not finite gives a word instead of digits, which ReadFloat turns into 0.
    return QString::number(static_cast<double>(value), 'f', 6);
}

QString Word(bool value)
{
    return value ? QStringLiteral("true") : QStringLiteral("false");
}

// Maps 0 to 1 onto 0 to 255 without limiting the result to that range: 2.0 is written as 510, and
// ReadColor brings it back to 255. The saturating cast keeps huge values from overflowing the int.
int Channel(float value)
{
    return SaturatingCast<int>(value * 255.0f);
}

QString ColorAttributes(const vec4& color)
{
    return QStringLiteral("R=\"%1\" G=\"%2\" B=\"%3\" A=\"%4\"")
        .arg(Channel(color.x))
        .arg(Channel(color.y))
        .arg(Channel(color.z))
        .arg(Channel(color.w));
}

// The value goes in as it stands, without XML escaping, so callers must pass plain text such as
// the results of Word and Number.
QString ValueLine(const QString& indent, const char* element, const QString& value)
{
    return QStringLiteral("%1<%2 Value=\"%3\"/>\n").arg(indent, QLatin1String(element), value);
}

QString VectorLine(const char* element, const vec3& v)
{
    return QStringLiteral("  <%1 X=\"%2\" Y=\"%3\" Z=\"%4\"/>\n")
        .arg(QLatin1String(element), Number(v.x), Number(v.y), Number(v.z));
}

// One element of the document as read: its name and attributes, and for a
// Light element its children.
struct EnvironmentElement {
    QString name;
    // Held by value, so the element stays usable after the reader and the file that
    // ParseEnvironment opened are gone.
    QXmlStreamAttributes attributes;
    // ReadElement fills this for an element directly under the root; one level further down it
    // stays empty.
    std::vector<EnvironmentElement> children;
};

// Only the exact word "true" counts. "True", "1" or a missing Value attribute all read as false.
bool ReadBool(const QXmlStreamAttributes& attributes)
{
    return attributes.value(QStringLiteral("Value")) == QLatin1String("true");
}

// A missing, malformed or non-finite number reads as 0.
float ReadFloat(const QXmlStreamAttributes& attributes, const QString& name)
{
    bool ok = false;
    const float value = attributes.value(name).toFloat(&ok);
    return ok && std::isfinite(value) ? value : 0.0f;
}

// The axes are read on their own: with a broken Y the result is (x, 0, z), not a zero vector.
vec3 ReadVector(const QXmlStreamAttributes& attributes)
{
    return vec3(ReadFloat(attributes, QStringLiteral("X")), ReadFloat(attributes, QStringLiteral("Y")),
                ReadFloat(attributes, QStringLiteral("Z")));
}

// Channels are 0 to 255; a value outside is taken as the nearest end.
vec4 ReadColor(const QXmlStreamAttributes& attributes)
{
    // Whole numbers only: 51 gives 0.2, 300 is clamped to 255 and gives 1, while "127.5" does not
    // parse as an int and gives 0.
    const auto channel = [&](const char* name) {
        bool ok = false;
        const int value = attributes.value(QLatin1String(name)).toInt(&ok);
        return ok ? static_cast<float>(std::clamp(value, 0, 255)) / 255.0f : 0.0f;
    };
    // A missing A follows the same rule and gives an alpha of 0, not an opaque colour.
    return vec4(channel("R"), channel("G"), channel("B"), channel("A"));
}

// The element with its children down to the lights' children (deeper
// elements mean nothing and are skipped without recursion); false when the
// XML is broken.
bool ReadElement(QXmlStreamReader& reader, EnvironmentElement& element, int depth)
{
    // The reader must stand on the start of the element, and on success it is left on the matching
    // end. Name and attributes are copied first, because they belong to the current token and
    // change with the next read.
    element.name = reader.name().toString();
    element.attributes = reader.attributes();
    // ParseEnvironment calls with depth 1, so a light's children arrive with 2 and stop here.
    // However deeply a file is nested, the recursion goes no further.
    if (depth >= 2) {
        reader.skipCurrentElement();
        return !reader.hasError();
    }
    // Each child consumes its own end tag, in the recursion or in skipCurrentElement, so an end
    // tag seen by this loop belongs to this element.
    while (reader.readNext() != QXmlStreamReader::EndElement) {
        // A document cut off inside the element never delivers the end tag; without this test the
        // loop would not stop.
        if (reader.atEnd() || reader.hasError())
            return false;
        // Text and comments between the children fall through and are dropped.
        if (reader.isStartElement()) {
            EnvironmentElement child;
            if (!ReadElement(reader, child, depth + 1))
                return false;
            element.children.push_back(std::move(child));
        }
    }
    return true;
}

// The root element and its children. Light elements past the lights the
// renderer draws are skipped (counted in skippedLights), so a file of many
// lights neither fills the memory nor the scene. False for anything that is
// not a whole environment document.
bool ParseEnvironment(const QString& path, EnvironmentElement& root, int& skippedLights)
{
    skippedLights = 0;
    // Only a regular file: reading a FIFO or a device would block.
    if (!FileExists(path))
        return false;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        return false;
    QXmlStreamReader reader(&file);
    reader.setNamespaceProcessing(true);
    // The root must carry no namespace: an Environment element with an xmlns declaration is
    // refused although its name matches.
    if (!reader.readNextStartElement() || reader.name() != QLatin1String("Environment") ||
        !reader.namespaceUri().isEmpty())
        return false;
    root.name = reader.name().toString();
    root.attributes = reader.attributes();
    int lights = 0;
    // This loop ends at the root's end tag but also on an XML error; the check at the end of the
    // function tells the two apart.
    while (reader.readNextStartElement()) {
        const bool isLight = reader.name() == QLatin1String("Light");
        // Only lights that were read are counted, so the first kMaxDrawnLights in file order are
        // kept. Other elements after them are still read.
        if (isLight && lights == Light::kMaxDrawnLights) {
            ++skippedLights;
            reader.skipCurrentElement();
            continue;
        }
        // A local first, so an element that breaks off halfway is not added to the root.
        EnvironmentElement child;
        if (!ReadElement(reader, child, 1))
            return false;
        lights += isLight ? 1 : 0;
        root.children.push_back(std::move(child));
    }
    // A broken root, or anything but comments after it, refuses the file.
    while (!reader.atEnd() && !reader.hasError())
        reader.readNext();
    // Truncated input counts as an error as well, so true means that the reader reached the proper
    // end of the document.
    return !reader.hasError();
}

// Turns one Light element into a light of the simulation root. The values are gathered first and
// the light is built afterwards, because its class depends on flags that may stand anywhere among
// the children.
void ApplyLight(SceneGraph& scene, const EnvironmentElement& element, float version)
{
    // These defaults hold when a child element is absent. A child that is present without a Value
    // attribute reads as false instead, whatever the default.
    bool environment = false;
    bool directional = true;
    bool on = true;
    bool use = true;
    bool attachedOnCamera = true;
    bool shadow = true;
    bool haveMatrix = false;
    mat4 matrix = Mat4Identity();
    vec4 ambient(0.0f, 0.0f, 0.0f, 0.0f);
    vec4 diffuse(0.0f, 0.0f, 0.0f, 0.0f);
    vec4 specular(0.0f, 0.0f, 0.0f, 0.0f);
    for (const EnvironmentElement& child : element.children) {
        const QString& name = child.name;
        if (name == QLatin1String("IsEnvironmentLight"))
            environment = ReadBool(child.attributes);
        else if (name == QLatin1String("IsLightDirectional"))
            directional = ReadBool(child.attributes);
        else if (name == QLatin1String("IsLightOn"))
            on = ReadBool(child.attributes);
        else if (name == QLatin1String("Use"))
            use = ReadBool(child.attributes);
        else if (name == QLatin1String("IsLightAttachedOnCamera"))
            attachedOnCamera = ReadBool(child.attributes);
        else if (name == QLatin1String("IsLightShadow"))
            shadow = ReadBool(child.attributes);
        else if (name == QLatin1String("LightAmbient"))
            ambient = ReadColor(child.attributes);
        else if (name == QLatin1String("LightDiffuse"))
            diffuse = ReadColor(child.attributes);
        else if (name == QLatin1String("LightSpecular"))
            specular = ReadColor(child.attributes);
        else if (name == QLatin1String("LightMatrix")) {
            // Set by the element alone; any of the 16 entries that is missing or malformed becomes
            // 0, not the identity's value.
            haveMatrix = true;
            // The file counts rows and columns from 1, the array holds column after column: M14 is
            // row 0, column 3 and lands in matrix[12].
            for (int row = 0; row < 4; ++row) {
                for (int column = 0; column < 4; ++column)
                    matrix[column * 4 + row] =
                        ReadFloat(child.attributes, QStringLiteral("M%1%2").arg(row + 1).arg(column + 1));
            }
        }
    }
    // Replaces whatever colours the element held, so this has to follow the loop over the
    // children.
    if (version < kEnvironmentLightColorsVersion) {
        // Older files carry no usable colours: the grey rig of their time.
        if (attachedOnCamera) {
            ambient = vec4(140.0f / 255.0f, 140.0f / 255.0f, 140.0f / 255.0f, 1.0f);
            diffuse = vec4(210.0f / 255.0f, 210.0f / 255.0f, 210.0f / 255.0f, 1.0f);
            specular = vec4(70.0f / 255.0f, 70.0f / 255.0f, 70.0f / 255.0f, 1.0f);
            // Overrides the file: a camera light of such a version is switched out of use even if
            // its Use element says true.
            use = false;
        } else {
            ambient = vec4(140.0f / 255.0f, 140.0f / 255.0f, 140.0f / 255.0f, 1.0f);
            diffuse = vec4(150.0f / 255.0f, 150.0f / 255.0f, 150.0f / 255.0f, 1.0f);
            specular = vec4(60.0f / 255.0f, 60.0f / 255.0f, 60.0f / 255.0f, 1.0f);
        }
    }
    Light* light = nullptr;
    // Below the camera light version a light attached to the camera becomes an environment light.
    // As attachedOnCamera starts out true, that includes an old light without the element.
    if (environment || (version < kEnvironmentCameraLightVersion && attachedOnCamera)) {
        // The environment light takes none of the values read above; colours, matrix and switches
        // apply to the other branch only.
        light = new EnvironmentLight();
    } else {
        light = new Light(vec4(0.0f, 0.0f, 0.0f, 1.0f), ambient, diffuse, specular, attachedOnCamera, shadow);
        // Without a matrix the light stays at the origin.
        if (haveMatrix)
            light->SetLocalMatrix(matrix);
        light->SetOn(on);
        light->SetUse(use);
        light->SetDirectional(directional);
    }
    // The marker follows the window's show-lights toggle; without a window,
    // the scene's own flag (a batch render shows no markers by surprise).
    const MainFrameBase* mainFrame = Library::GetInstance()->GetMainFrame();
    light->SetVisible(mainFrame != nullptr ? mainFrame->IsShowLightsChecked() : scene.IsShowLights());
    // Added last, when its matrix, switches and visibility are set.
    scene.AddToSimulationRoot(light);
}

} // namespace

// Puts the whole document together in memory and touches the disk only at the end. A null scene
// graph or an empty path gives false.
bool WriteEnvironmentXml(SceneGraph* sceneGraph, const QString& path)
{
    if (sceneGraph == nullptr || path.isEmpty())
        return false;
    QString text;
    text += QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n");
    // One decimal is written, and LoadEnvironmentFile parses it back for the version tests in
    // ApplyLight.
    text += QStringLiteral("<Environment Version=\"%1\">\n").arg(kEnvironmentCameraLightVersion, 0, 'f', 1);
    Library* library = Library::GetInstance();
    // The cast gives null both for a missing controller and for one of another class; the wind
    // elements are then left out.
    if (const auto* wind = dynamic_cast<const WindController*>(library->GetWindController())) {
        const QString indent = QStringLiteral("  ");
        text += ValueLine(indent, "IsWindActivated", Word(wind->IsActivated()));
        text += ValueLine(indent, "IsWindPlanar", Word(wind->IsPlanar()));
        text += VectorLine("WindPosition", wind->GetWindPosition());
        text += VectorLine("WindDirection", wind->GetWindDirection());
        text += ValueLine(indent, "WindStrength", Number(wind->GetStrength()));
        text += ValueLine(indent, "WindDecay", Number(wind->GetDecay()));
        text += ValueLine(indent, "WindFrequency", Number(wind->GetFrequency()));
        text += ValueLine(indent, "WindTurbulence", Number(wind->GetTurbulence()));
        text += QLatin1Char('\n');
    }
    std::vector<Transformer*> lights;
    sceneGraph->CollectLights(lights);
    const QString lightIndent = QStringLiteral("    ");
    for (Transformer* node : lights) {
        // Nodes that are not a Light are passed over, since CollectLights hands out the general
        // Transformer type.
        const auto* light = dynamic_cast<Light*>(node);
        if (light == nullptr)
            continue;
        text += QStringLiteral("  <Light>\n");
        // Written from the class of the light, not from a flag. ApplyLight tests this element to
        // make the same class again.
        text +=
            ValueLine(lightIndent, "IsEnvironmentLight", Word(dynamic_cast<const EnvironmentLight*>(light) != nullptr));
        text += ValueLine(lightIndent, "IsLightDirectional", Word(light->IsDirectional()));
        text += ValueLine(lightIndent, "IsLightOn", Word(light->IsOn()));
        text += ValueLine(lightIndent, "Use", Word(light->IsUse()));
        text += ValueLine(lightIndent, "IsLightAttachedOnCamera", Word(light->IsAttachedOnCamera()));
        text += ValueLine(lightIndent, "IsLightShadow", Word(light->IsShadow()));
        const mat4& m = light->GetLocalMatrix();
        for (int row = 0; row < 4; ++row) {
            // The following rows are indented by 17 spaces, the length of the opening text with
            // its 4 spaces, so the columns line up.
            text += row == 0 ? QStringLiteral("    <LightMatrix ") : QString(17, QLatin1Char(' '));
            for (int column = 0; column < 4; ++column) {
                // The index has to match the one in ApplyLight; changing only one side would
                // transpose the matrix on loading.
                text += QStringLiteral("M%1%2=\"%3\"").arg(row + 1).arg(column + 1).arg(Number(m[column * 4 + row]));
                if (column < 3)
                    text += QLatin1Char(' ');
            }
            text += row == 3 ? QStringLiteral("/>\n") : QStringLiteral("\n");
        }
        // One colour: ambient and specular are written as copies of it.
        const QString color = ColorAttributes(light->GetColor().GetColor());
        text += QStringLiteral("    <LightAmbient %1/>\n").arg(color);
        text += QStringLiteral("    <LightDiffuse %1/>\n").arg(color);
        text += QStringLiteral("    <LightSpecular %1/>\n").arg(color);
        text += QStringLiteral("  </Light>\n\n");
    }
    const SimulationProperties& simulation = library->GetSimulationProperties();
    text += ValueLine(QStringLiteral("  "), "DoesHandleGroundCollision", Word(simulation.GetGroundCollision()));
    text += ValueLine(QStringLiteral("  "), "GroundHeight", Number(simulation.GetGroundHeight()));
    text += QLatin1Char('\n');
    text += ValueLine(QStringLiteral("  "), "IsBackgroundTextureShown", Word(sceneGraph->IsBackgroundImageShown()));
    text += QStringLiteral("  <BackgroundColor %1/>\n").arg(ColorAttributes(sceneGraph->GetBackgroundColor()));
    text += QStringLiteral("</Environment>");

    // QSaveFile writes to a temporary file and replaces the target on commit. Each early return
    // before that leaves an existing file at the path as it was.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    const QByteArray bytes = text.toUtf8();
    // The comparison is in UTF-8 bytes, not in characters of the text, and catches a short write
    // as well as an error.
    if (file.write(bytes) != bytes.size())
        return false;
    return file.commit();
}

// Applies the elements in file order, so a repeated setting takes its last value while lights add
// up. The result is false only when the document can't be read; unknown elements are ignored.
// Settings without an element keep their present value.
bool SceneGraph::LoadEnvironmentFile(const QString& path)
{
    if (path.isEmpty())
        return false;
    // The whole document is read first, so a broken one changes nothing.
    EnvironmentElement root;
    int skippedLights = 0;
    if (!ParseEnvironment(path, root, skippedLights))
        return false;
    if (skippedLights > 0)
        qCWarning(lcModel, "SceneGraph::LoadEnvironmentFile: %d lights past the %d the renderer draws are ignored (%s)",
                  skippedLights, Light::kMaxDrawnLights, qUtf8Printable(path));
    bool ok = false;
    // A missing or unreadable version becomes 0, which ranks below any positive version in the
    // tests of ApplyLight.
    float version = root.attributes.value(QStringLiteral("Version")).toFloat(&ok);
    if (!ok || !std::isfinite(version))
        version = 0.0f;

    Library* library = Library::GetInstance();
    bool lightsCleared = false;
    for (const EnvironmentElement& element : root.children) {
        // Fetched for each element, whatever its name: the first one makes a wind controller if
        // there is none, so even a file of lights alone creates one. A document without elements
        // does not.
        auto* wind = dynamic_cast<WindController*>(library->GetWindController());
        if (wind == nullptr) {
            wind = new WindController();
            library->AddController(wind);
            simulationRoot->AddSceneObject(wind);
        }
        const QString& name = element.name;
        const QXmlStreamAttributes& attributes = element.attributes;
        if (name == QLatin1String("IsWindActivated")) {
            wind->SetActivated(ReadBool(attributes));
        } else if (name == QLatin1String("IsWindPlanar")) {
            wind->SetPlanar(ReadBool(attributes));
        } else if (name == QLatin1String("WindPosition")) {
            wind->SetWindPosition(ReadVector(attributes));
            // Position and direction are each followed by a rebuild of the matrix, so it is up to
            // date even if the file holds only one of the two.
            wind->RebuildMatrix();
        } else if (name == QLatin1String("WindDirection")) {
            wind->SetWindDirection(ReadVector(attributes));
            wind->RebuildMatrix();
        } else if (name == QLatin1String("WindStrength")) {
            wind->SetStrength(ReadFloat(attributes, QStringLiteral("Value")));
        } else if (name == QLatin1String("WindDecay")) {
            wind->SetDecay(ReadFloat(attributes, QStringLiteral("Value")));
        } else if (name == QLatin1String("WindFrequency")) {
            wind->SetFrequency(ReadFloat(attributes, QStringLiteral("Value")));
        } else if (name == QLatin1String("WindTurbulence")) {
            wind->SetTurbulence(ReadFloat(attributes, QStringLiteral("Value")));
        } else if (name == QLatin1String("Light")) {
            // The old lights go at the first Light element and only then. A file without lights
            // keeps those of the scene, and the flag stops a second Light from removing the first
            // one just loaded.
            if (!lightsCleared) {
                RemoveLights();
                lightsCleared = true;
            }
            ApplyLight(*this, element, version);
        } else if (name == QLatin1String("DoesHandleGroundCollision")) {
            // Written straight into the solver parameters held by the Library's simulation
            // properties.
            library->GetSimulationProperties().GetSolverParameters().bGroundCollisionHandling = ReadBool(attributes);
        } else if (name == QLatin1String("GroundHeight")) {
            library->GetSimulationProperties().GetSolverParameters().fGroundHeight =
                ReadFloat(attributes, QStringLiteral("Value"));
        } else if (name == QLatin1String("IsBackgroundTextureShown")) {
            SetBackgroundImageShown(ReadBool(attributes));
        } else if (name == QLatin1String("BackgroundColor")) {
            SetBackgroundColors(ReadColor(attributes));
        }
    }
    return true;
}

} // namespace Quilvane
