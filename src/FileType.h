#pragma once

#include <QString>

// The kinds of files the main window opens, imports, saves and exports,
// named by one int code, with their dialog filters and the settings keys
// (group "Path") of their last folders. Codes not named here name no kind;
// -1 is "no kind matched" where a kind is derived from text.

namespace Quilvane {

namespace FileType {
inline constexpr int None = -1;
inline constexpr int Garment = 0;
inline constexpr int Motion = 2;
inline constexpr int Pose = 3;
inline constexpr int Avatar = 4;
inline constexpr int Environment = 5;
inline constexpr int MorphTarget = 6;
inline constexpr int Collada = 7;
inline constexpr int Animation = 8;
inline constexpr int ArrangementBoundingVolume = 9;
inline constexpr int ArrangementPoint = 10;
inline constexpr int Measure = 11;
inline constexpr int Obj = 12;
inline constexpr int ObjToGarment = 13;
inline constexpr int Dxf = 15;
inline constexpr int AiPdf = 16;
inline constexpr int Myu = 17;
inline constexpr int Bvh = 18;
inline constexpr int ScreenCapture = 19;
inline constexpr int BackgroundImage = 20;
inline constexpr int ObjSequence = 21;
inline constexpr int MayaCache2009 = 22;
inline constexpr int MayaCache2010 = 23;
inline constexpr int MayaCacheMc = 24;
inline constexpr int MayaCacheMcx = 25;
inline constexpr int PointCache = 26;
inline constexpr int MddMayaMax = 27;
inline constexpr int MddLightWave = 28;
inline constexpr int Project = 29;
inline constexpr int ProjectWithMetaData = 30;
inline constexpr int ProjectWithOtherFiles = 31;
inline constexpr int GarmentWithMetaData = 32;
inline constexpr int PacWithTextures = 33;
inline constexpr int Vadi = 34;
inline constexpr int GarmentTextures = 35;
inline constexpr int Pacx = 36;
inline constexpr int Tco = 37;
inline constexpr int SimulationSettings = 39;
inline constexpr int AvatarSize = 40;
inline constexpr int CameraProjection = 41;
inline constexpr int CameraTransformation = 42;
inline constexpr int Gerber = 43;
inline constexpr int Lectra = 44;
inline constexpr int Optitex = 45;
inline constexpr int FromFilterList = 46;
inline constexpr int MultiViewCapture = 48;
inline constexpr int CapturePng = 49;
inline constexpr int Fab = 50;
inline constexpr int Zfab = 51;
inline constexpr int Stp = 52;
inline constexpr int Gstp = 53;
inline constexpr int Sap = 54;
inline constexpr int SewingStyle = 55;
inline constexpr int SelectedObj = 56;
inline constexpr int Fbx = 57;
inline constexpr int ButtonHead = 58;
inline constexpr int ButtonHole = 59;
inline constexpr int Lxo = 60;
inline constexpr int Html = 61;
inline constexpr int Accessory = 62;
inline constexpr int TopstitchStyle = 63;
inline constexpr int Rdp = 64;
inline constexpr int PuckeringStyle = 65;
inline constexpr int AlembicHdf5 = 66;
inline constexpr int AlembicOgawa = 67;
inline constexpr int PatternBlock = 68;
inline constexpr int Bom = 69;
inline constexpr int ModularStructure = 70;
inline constexpr int CameraSettings = 71;
inline constexpr int Configuration = 75;
inline constexpr int SansarZeru = 76;
inline constexpr int SansarSim = 77;
inline constexpr int PythonScript = 78;
inline constexpr int Trim = 79;
} // namespace FileType

// The kind a dialog filter names, compared without regard to case; -1 when
// no filter the program offers matches.
int GetFileTypeFromFilter(const QString& filter);

// The kind of a path by its extension (any case); -1 for an extension no
// kind has. A ".zip" that is a Gerber package is FileType::Gerber, any
// other ".zip" an OBJ archive.
int GetFileTypeFromPath(const QString& path);

// The filters offered to open and to save the kind ("" when the kind has no
// such side), and the "Path" key of its remembered folder on that side.
QString GetOpenFilterOfKind(int kind);
QString GetSaveFilterOfKind(int kind);
QString GetFolderKeyOfKind(int kind, bool save);

// Whether the feature switches allow the kind at all.
bool IsFileTypeEnabled(int kind);

// The kind after the user picked a filter in a dialog: the kind the filter
// names when the request was FileType::FromFilterList, or when the offered
// list's first filter is set and differs from the chosen one (ignoring
// case); otherwise the requested kind.
int CorrectKindFromChosenFilter(int requested, const QString& filterList, const QString& chosenFilter);

// The save dialog's filter list: the kind's own filter, then the program's
// other save filters that differ from it, one a line.
QString BuildSaveFilterList(const QString& ownFilter);

// The path with the kind's extension appended unless it already ends in
// one of the kind's suffixes (any case); other kinds and "" stay as they
// are.
QString EnsureExtensionForKind(int kind, const QString& path);

// A document is saved with a ".png" thumbnail beside it, and dialogs offer
// "*.png" to pick the document by its picture: a path ending in ".png"
// becomes the document of the kind with the same name (project "zprj",
// garment "pac", the zpac garments "vadi", block "zblc", structure
// "zmdr"). Other paths and kinds stay as they are.
QString ReplacePngWithDocument(int kind, const QString& path);

// Whether opening or saving the kind needs an avatar in the scene (motion,
// pose, morph target, the caches).
bool FileTypeNeedsAvatar(int kind);

// False, after "No Avatars found.", when the kind needs an avatar and the
// scene has none; true otherwise.
bool CheckAvatarForFileType(int kind);

} // namespace Quilvane
