/*
 * Builds the stored text of a project's meta record for a chosen version, and also the body form,
 * the value-map bytes and a filled sample record. ProjectMetaText appends one labelled field after
 * another through small helpers for paths, links and rows of parameters. The version decides the
 * separator, which fields appear and how lists are written, so the order of the appends is itself
 * the format.
 */
#include "support/ProjectMetaText.h"

#include <cstdio>
#include <vector>

#include "Simulation/Base/KqVariantBytes.h"
#include "Source/Common/LocalText.h"

using namespace Quilvane;

namespace QuilvanixTest {

namespace {

// printf in the C locale's number form ("%f" never takes a decimal comma
// here: the program runs with the C numeric locale).
QByteArray Format(const char* format, double a)
{
    // Even the largest float fits: 39 digits, the point, six decimals and a sign make 47
    // characters.
    char buffer[64];
    std::snprintf(buffer, sizeof(buffer), format, a);
    return QByteArray(buffer);
}

// Eight values parted by spaces: the scale, the auto-scale flag, three axis numbers and three
// invert flags, with flags as 1 or 0. A scale of 10 with auto-scale on begins "10.000000 1".
QByteArray Parameters(const ProjectModelParameters& p)
{
    return Format("%f", p.scale) + ' ' + QByteArray::number(p.autoScale ? 1 : 0) + ' ' + QByteArray::number(p.toX) +
           ' ' + QByteArray::number(p.toY) + ' ' + QByteArray::number(p.toZ) + ' ' +
           QByteArray::number(p.invertX ? 1 : 0) + ' ' + QByteArray::number(p.invertY ? 1 : 0) + ' ' +
           QByteArray::number(p.invertZ ? 1 : 0);
}

// Nine values, or ten with the time scale at the end. The sample meta's row ends "1 24.000000" in
// the short form and "1 24.000000 2.000000" in the long one.
QByteArray Animation(const ProjectAnimationParameters& a, bool nineNumbers)
{
    QByteArray text = Format("%f", a.scale) + ' ' + QByteArray::number(a.toX) + ' ' + QByteArray::number(a.toY) + ' ' +
                      QByteArray::number(a.toZ) + ' ' + QByteArray::number(a.invertX ? 1 : 0) + ' ' +
                      QByteArray::number(a.invertY ? 1 : 0) + ' ' + QByteArray::number(a.invertZ ? 1 : 0) + ' ' +
                      QByteArray::number(a.createTransformAnimation ? 1 : 0) + ' ' + Format("%f", a.framesPerSecond);
    if (!nineNumbers)
        text += ' ' + Format("%f", a.timeScale);
    return text;
}

// Any negative value becomes 1, not just -1; zero and above pass unchanged.
int Link(int value)
{
    return value < 0 ? 1 : value;
}

} // namespace

// Versions up to 5 are finished inside the first branch, which returns. Later ones have no size,
// pose, pan or arrangement fields, and from 9 on the avatars and props are counted lists.
QByteArray ProjectMetaText(unsigned int version, const ProjectMeta& meta)
{
    // Version 5 is the odd one: it has the bar separator of the later versions but still the field
    // order of the earlier ones.
    const bool bars = version >= 5;
    const QByteArray sep = bars ? QByteArray("|^^|") : QByteArray("\n");
    const auto path = [&](const char* key, const QString& value) {
        return QByteArray(key) + ": " + ToLocal8Bit(value) + sep;
    };
    const auto link = [&](const char* key, int value) {
        return QByteArray(key) + " link: " + QByteArray::number(Link(value)) + sep;
    };
    QByteArray text = "OSW File Version: " + QByteArray::number(version) + (bars ? "|^^|" : "\n");
    // The forms before version 9 have room for one avatar, so the first is taken and the others
    // are left out.
    const QString avatar = meta.avatarPaths.isEmpty() ? QStringLiteral("NULL") : meta.avatarPaths.first();
    QStringList propNames;
    for (const ProjectSceneProp& prop : meta.sceneProps)
        propNames << prop.fileName;
    // The sample's two props become "chair.obj, table.obj".
    const QString joinedProps = propNames.isEmpty() ? QStringLiteral("NULL") : propNames.join(QStringLiteral(", "));
    // Without props the parameter row is still written, from default parameters.
    const ProjectModelParameters sharedProp =
        meta.sceneProps.empty() ? ProjectModelParameters() : meta.sceneProps.front().parameters;
    if (version <= 5) {
        if (version >= 4)
            text += link("Avatar", meta.avatarLink);
        text += path("AvatarModel", avatar);
        text += "AvatarModelParameter: " + Parameters(meta.avatarParameters) + sep;
        if (version >= 4)
            text += link("AvatarSize", meta.avatarSizeLink);
        text += path("AvatarSize", meta.avatarSizePath);
        // The pose path ends with version 3, and the link flags begin with version 4.
        if (version <= 3)
            text += path("AvatarPose", meta.posePath);
        if (version >= 4)
            text += link("Cloth", meta.clothLink);
        text += path("ClothModel", meta.clothPath);
        if (version >= 4)
            text += link("SceneProp", meta.scenePropLink);
        text += path("ScenePropModel", joinedProps);
        text += "ScenePropModelParameter: " + Parameters(sharedProp) + sep;
        if (version >= 4)
            text += link("Animation", meta.animationLink);
        text += path("Animation", meta.animationPath);
        // Up to version 2 the row stops before the time scale.
        text += "AnimationParameter: " + Animation(meta.animation, version <= 2) + sep;
        text += path("PointCacheShapeName", meta.pointCacheShapeName);
        if (version >= 4) {
            text += link("Pan", meta.panLink);
            text += path("Pan", meta.panPath);
            text += link("Arrangement point", meta.arrangementLink);
            text += path("Arrangement point", meta.arrangementPath);
        }
        return text;
    }
    text += link("Avatar", meta.avatarLink);
    if (version >= 9) {
        // The label has no space after it because each entry brings its own: two avatars give
        // "AvatarModel: shirt_0.avt|^^| shirt_1.avt|^^|".
        text += "Avatar Count: " + QByteArray::number(meta.avatarPaths.size()) + "|^^|AvatarModel:";
        if (meta.avatarPaths.isEmpty())
            text += " NULL|^^|";
        for (const QString& entry : meta.avatarPaths)
            text += ' ' + ToLocal8Bit(entry) + "|^^|";
    } else {
        text += path("AvatarModel", avatar);
    }
    text += link("Cloth", meta.clothLink);
    text += path("ClothModel", meta.clothPath);
    text += link("SceneProp", meta.scenePropLink);
    if (version >= 9) {
        text += "SceneProp Count: " + QByteArray::number(qsizetype(meta.sceneProps.size())) + "|^^|ScenePropModel:";
        if (meta.sceneProps.empty())
            text += " NULL|^^|";
        for (const ProjectSceneProp& prop : meta.sceneProps) {
            text += ' ' + ToLocal8Bit(prop.fileName) + "|^^|";
            // Elements 0, 4, 8 and 12 are written first, then 1, 5, 9 and 13, and so on; the
            // format supplies the space before each number.
            for (int row = 0; row < 4; ++row)
                for (int column = 0; column < 4; ++column)
                    text += Format(" %f", prop.transform[column * 4 + row]);
            // The separator in front closes the row of sixteen numbers, which ends without one.
            text += "|^^|ScenePropModelParameter: " + Parameters(prop.parameters) + "|^^|";
        }
    } else {
        text += path("ScenePropModel", joinedProps);
        text += "ScenePropModelParameter: " + Parameters(sharedProp) + sep;
    }
    text += link("Animation", meta.animationLink);
    text += path("Animation", meta.animationPath);
    text += "AnimationParameter: " + Animation(meta.animation, false) + sep;
    text += path("PointCacheShapeName", meta.pointCacheShapeName);
    // Version 10 alone has this field; 11 and 12 go without it.
    if (version == 10)
        text += "SavedInHDGarmentMode: " + QByteArray::number(meta.hdGarmentMode) + "|^^|";
    return text;
}

// There is no version line in front, and an empty argument still leaves its label and line break.
QByteArray ProjectMetaBodyText(const QString& body, const QString& motion, const QString& pose, const QString& skin,
                               const QString& cloth)
{
    return "body: " + ToLocal8Bit(body) + "\nmotion: " + ToLocal8Bit(motion) + "\npose: " + ToLocal8Bit(pose) +
           "\nskn: " + ToLocal8Bit(skin) + "\ncloth: " + ToLocal8Bit(cloth) + "\n";
}

// An empty result means that the map could not be turned into bytes. The returned array holds its
// own copy, so it outlives the vector.
QByteArray ProjectMetaMapBytes(const ProjectMeta& meta)
{
    KqVariantMap map;
    WriteProjectMetaMap(meta, map);
    std::vector<uint8_t> bytes;
    if (!KqVariantMapToByteVector(map, bytes))
        return QByteArray();
    return QByteArray(reinterpret_cast<const char*>(bytes.data()), qsizetype(bytes.size()));
}

// The link flags and hdGarmentMode are left as constructed, so a test that depends on them sets
// them itself.
ProjectMeta SampleProjectMeta()
{
    ProjectMeta meta;
    meta.avatarPaths = QStringList{QStringLiteral("shirt_0.avt"), QStringLiteral("shirt_1.avt")};
    meta.avatarParameters.scale = 10.0f;
    meta.avatarParameters.autoScale = true;
    meta.avatarParameters.toX = 2;
    meta.avatarParameters.toZ = 0;
    meta.avatarParameters.invertY = true;
    meta.avatarSizePath = QStringLiteral("body.avs");
    meta.posePath = QStringLiteral("stand.pos");
    meta.clothPath = QStringLiteral("shirt.vadi");
    ProjectSceneProp chair;
    chair.fileName = QStringLiteral("chair.obj");
    chair.transform = Mat4Translation(vec3(10.0f, 20.0f, -30.5f));
    chair.parameters.scale = 2.5f;
    chair.parameters.invertZ = true;
    ProjectSceneProp table;
    table.fileName = QStringLiteral("table.obj");
    table.parameters.toX = 1;
    table.parameters.toY = 0;
    // The order matters: versions before 9 write the first prop's parameters, here the chair's
    // scale of 2.5.
    meta.sceneProps = {chair, table};
    meta.animationPath = QStringLiteral("shirt.anm");
    meta.animation.scale = 0.5f;
    meta.animation.toY = 2;
    meta.animation.toZ = 1;
    meta.animation.invertX = true;
    meta.animation.createTransformAnimation = true;
    meta.animation.framesPerSecond = 24.0f;
    meta.animation.timeScale = 2.0f;
    meta.pointCacheShapeName = QStringLiteral("Body");
    meta.panPath = QStringLiteral("volumes.pan");
    meta.arrangementPath = QStringLiteral("points.arr");
    meta.windVisible = true;
    return meta;
}

} // namespace QuilvanixTest
