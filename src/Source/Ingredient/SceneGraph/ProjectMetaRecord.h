#pragma once

// The meta member of a project package (".osw"): which members hold the
// avatars, the garment, the animation and the scene props, with their import
// parameters. The program writes the value-map form (version 12); it reads
// that form and the two older text forms ("body: ..." and
// "OSW File Version: n").

#include <vector>

#include <QByteArray>
#include <QString>
#include <QStringList>

#include "Simulation/Base/KqVariantMap.h"
#include "Simulation/Base/MathTypes.h"
#include "Simulation/Base/MatrixMath.h"
#include "Source/Ingredient/SceneGraph/ProjectFileVersions.h"

namespace Quilvane {

// Path fields of the text forms hold at most this many bytes as stored;
// those of the value map at most this many characters (its UTF-8 may take
// more bytes for the same path). A longer field is refused with its message.
inline constexpr int kProjectMetaMaxPathBytes = 2047;

// How a model file is mapped into the scene: scale, automatic scale, the
// source axis of each scene axis and the inversions.
struct ProjectModelParameters {
    float scale = 1.0f;
    bool autoScale = false;
    int toX = 0;
    int toY = 1;
    int toZ = 2;
    bool invertX = false;
    bool invertY = false;
    bool invertZ = false;
};

struct ProjectSceneProp {
    QString fileName;
    mat4 transform = Mat4Identity();
    ProjectModelParameters parameters;
};

struct ProjectAnimationParameters {
    float scale = 1.0f;
    int toX = 0;
    int toY = 1;
    int toZ = 2;
    bool invertX = false;
    bool invertY = false;
    bool invertZ = false;
    bool createTransformAnimation = false;
    float framesPerSecond = 30.0f;
    float timeScale = 1.0f;
};

struct ProjectMeta {
    unsigned version = kProjectMetaVersion;
    // Link flags (a linked path names a package member); -1 where the file
    // does not say.
    int avatarLink = -1;
    int avatarSizeLink = -1;
    int clothLink = -1;
    int scenePropLink = -1;
    int animationLink = -1;
    int panLink = -1;
    int arrangementLink = -1;
    QStringList avatarPaths;
    ProjectModelParameters avatarParameters; // text forms up to version 5
    QString avatarSizePath = QStringLiteral("NULL");
    QString posePath = QStringLiteral("NULL");
    QString skinPath = QStringLiteral("NULL");
    QString clothPath = QStringLiteral("NULL");
    // The single prop path of a map without a prop list, or the ", "-joined
    // text of versions before 9.
    QString scenePropPath = QStringLiteral("NULL");
    std::vector<ProjectSceneProp> sceneProps;
    QString animationPath = QStringLiteral("NULL");
    ProjectAnimationParameters animation;
    QString pointCacheShapeName;
    QString panPath = QStringLiteral("NULL");
    QString arrangementPath = QStringLiteral("NULL");
    int hdGarmentMode = 0; // version 10: 1 selects the second ".smp" member
    bool windVisible = false;
    std::vector<KqVariantMap> resGarmentItems;
    std::vector<KqVariantMap> customViewItems;
    bool hasBackground2D = false;
    KqVariantMap background2D;
};

// The value map the writer stores (keys of version 12).
void WriteProjectMetaMap(const ProjectMeta& meta, KqVariantMap& map);
// Writes the value-map form to the path; false when it cannot be written.
bool WriteProjectMetaFile(const ProjectMeta& meta, const QString& path);
// Reads any form. False with the user's message in failure (the meta left
// partly filled) when a required field is missing, a path field is longer
// than kProjectMetaMaxPathBytes, or the text form is of a higher version;
// path is named in the message for bytes that are no form at all.
// "\r\n" reads as "\n". Every count is bounded by the bytes, so no input
// makes the reader allocate more than it holds.
bool ReadProjectMeta(const QByteArray& bytes, ProjectMeta& meta, QString& failure, const QString& path = QString());

// The messages of the reader that the loader and tests name.
inline constexpr const char* kProjectMetaHigherVersion =
    "Failed to load the Project file. The file was created in a higher version.";
inline constexpr const char* kProjectFileUnreadable = "Failed to read the Project file - ";

} // namespace Quilvane
