/*
 * Turns file kinds, held as int codes, into dialog filters and settings keys, and turns a filter
 * text or a path back into a kind. The lookups scan constant tables from the top and stop at the
 * first match. Around a save dialog the functions build on one another: BuildSaveFilterList puts
 * the kind's own filter first, CorrectKindFromChosenFilter relies on that first line to see
 * whether the user switched to another kind, and EnsureExtensionForKind and ReplacePngWithDocument
 * fit the chosen path to the kind. IsFileTypeEnabled and CheckAvatarForFileType are gates that ask
 * the Library for feature switches and avatars.
 */
#include "FileType.h"

#include <initializer_list>

#include <QObject>

#include "Source/Common/MessageBoxHelpers.h"
#include "Source/Common/PathUtility.h"
#include "Source/Common/ZipPackage.h"
#include "Source/Ingredient/Avatar/AvatarManagerBase.h"
#include "Source/Ingredient/Library/Library.h"

namespace Quilvane {

namespace {

// Kept as one constant because it is both offered by GetOpenFilterOfKind and compared in
// GetFileTypeFromFilter. The comparison takes the whole text, so the two uses must keep the same
// spelling down to the last suffix.
const QString kBackgroundImageFilter = QStringLiteral(
    "Image File (*.jpg *.jpeg *.png *.bmp *.wbmp *.psd *.ico *.tga *.tif *.tiff *.gif *.mng *.jng *.dds *.hdr *.koa "
    "*.lbm *.iff *.pbm *.pcd *.pcx *.pgm *.ppm *.ras *.cut *.xmb *.xpm *.sgi *.g3 *.exr *.j2k *.jp2 *.pfm *.pict "
    "*.pct)");

// The filter and the key of a side are independent of each other: PatternBlock has filters but no
// keys, Gstp a save key but no filter. Both nullptr and "" reach the caller as an empty string.
struct KindRow {
    int kind;
    const char* openFilter;
    const char* saveFilter;
    // Kinds that name the same key share one remembered folder, as the three project kinds do with
    // "CurrentProjectFilePath". The two sides of one kind may also differ: the MDD kinds open with
    // "CurrentMddCacheFilePath" and save with "CurrentMDDFilePath".
    const char* openKey;
    const char* saveKey;
};

// One row per kind; nullptr where the kind has no such side.
const KindRow kKindRows[] = {
    {FileType::Garment, "Garment File (*.vadi *.pac *.png)", "Garment File (*.pac *.png)", "CurrentPacFilePath",
     "CurrentPacFilePath"},
    {FileType::Motion, "Motion File (*.mtn)", "Motion File (*.mtn)", "CurrentMotionFilePath", "CurrentMotionFilePath"},
    {FileType::Pose, "Pose File (*.pos)", "Pose File (*.pos)", "CurrentPoseFilePath", "CurrentPoseFilePath"},
    {FileType::Avatar, "Avatar File (*.dae *.obj *.avt *.zip)", "Avatar File (*.avt)", "CurrentAvatarFilePath",
     "CurrentAvatarFilePath"},
    {FileType::Environment, "Environment File (*.dae *.obj *.zip)", nullptr, "CurrentEnvironmentFilePath", nullptr},
    {FileType::MorphTarget, "Morph Target File (*.avt *.obj *.zip)", nullptr, "CurrentMorphTargetFilePath", nullptr},
    {FileType::Collada, "Collada File (*.dae)", nullptr, "CurrentColladaFilePath", nullptr},
    {FileType::Animation, "Animation File (*.anm)", "Animation File (*.anm)", "CurrentAnimationFilePath",
     "CurrentAnimationFilePath"},
    {FileType::ArrangementBoundingVolume, "Arrangement Bounding Volume File (*.pan)",
     "Arrangement Bounding Volume File (*.pan)", "CurrentBoardFilePath", "CurrentBoardFilePath"},
    {FileType::ArrangementPoint, "Arrangement Point File (*.arr)", "Arrangement Point File (*.arr)",
     "CurrentPlacementFilePath", "CurrentPlacementFilePath"},
    {FileType::Measure, "Measure File (*.mea)", "Measure File (*.mea)", "CurrentMeasureFilePath",
     "CurrentMeasureFilePath"},
    {FileType::Obj, "OBJ File (*.obj *.zip)", "OBJ File (*.obj)", "CurrentOBJFilePath", "CurrentOBJFilePath"},
    {FileType::ObjToGarment, "OBJ to Garment File (*.obj *.zip)", nullptr, "CurrentOBJFilePath", nullptr},
    {FileType::Dxf, "DXF File (*.dxf *.aam *.aama)", "DXF File (*.dxf)", "CurrentDxfFilePath", "CurrentDxfFilePath"},
    {FileType::AiPdf, "AI File (*.ai *.pdf)", "AI File (*.pdf)", "CurrentAIFilePath", "CurrentAIFilePath"},
    {FileType::Myu, "MYU File (*.amx)", nullptr, "CurrentDxfFilePath", nullptr},
    {FileType::ScreenCapture, nullptr, "PNG File (*.png)", nullptr, "CurrentScreenCaptureFilePath"},
    {FileType::ObjSequence, nullptr, "OBJ Sequence (*.obj)", nullptr, "CurrentOBJAnimationFilePath"},
    {FileType::MayaCache2009, "Maya Cache File (*.mc)", nullptr, "CurrentMayaCacheFilePath", nullptr},
    {FileType::MayaCache2010, "Maya Cache File (*.mc)", "Maya Cache File (*.mc)", "CurrentMayaCacheFilePath",
     "CurrentMayaCacheFilePath"},
    {FileType::MayaCacheMc, "Maya Cache File (*.mc)", nullptr, "CurrentMayaCacheFilePath", nullptr},
    {FileType::MayaCacheMcx, "Maya Cache File (*.mcx)", "Maya Cache File (*.mcx)", "CurrentMayaCacheFilePath",
     "CurrentMayaCacheFilePath"},
    {FileType::PointCache, "Point Cache File (*.pc2)", "Point Cache File (*.pc2)", "CurrentPointCacheFilePath",
     "CurrentPointCacheFilePath"},
    {FileType::MddMayaMax, "MDD Cache File (*.mdd)", "MDD Cache File (*.mdd)", "CurrentMddCacheFilePath",
     "CurrentMDDFilePath"},
    {FileType::MddLightWave, "MDD Cache File (*.mdd)", "MDD Cache File (*.mdd)", "CurrentMddCacheFilePath",
     "CurrentMDDFilePath"},
    {FileType::Project, "Project File (*.Zprj *.png)", "Project File (*.Zprj *.png)", "CurrentProjectFilePath",
     "CurrentProjectFilePath"},
    {FileType::ProjectWithMetaData, nullptr, "Project File (*.Zprj *.png)", nullptr, "CurrentProjectFilePath"},
    {FileType::ProjectWithOtherFiles, nullptr, "Project File (*.Zprj *.png)", nullptr, "CurrentProjectFilePath"},
    {FileType::GarmentWithMetaData, nullptr, "Garment File (*.vadi *.png)", nullptr, "CurrentPacFilePath"},
    {FileType::PacWithTextures, nullptr, "Garment File (*.pac *.png)", nullptr, "CurrentPacFilePath"},
    {FileType::Vadi, nullptr, "Garment File (*.vadi *.png)", nullptr, "CurrentPacFilePath"},
    {FileType::GarmentTextures, nullptr, "Texture Folder", nullptr, "LastSurfaceTexturePath"},
    {FileType::Pacx, "Pattern File (*.pacx)", "Pattern File (*.pacx)", "CurrentPacxFilePath", "CurrentPacxFilePath"},
    {FileType::Tco, "TCO File (*.tco)", "TCO File (*.tco)", "CurrentTCOFilePath", "CurrentTCOFilePath"},
    {FileType::AvatarSize, nullptr, "Avatar Size File (*.avs)", nullptr, "LastAvatarSizingFilePath"},
    {FileType::CameraProjection, "Camera Projection File (*.cmp)", "Camera Projection File (*.cmp)",
     "CurrentCameraProjectionFilePath", "CurrentCameraProjectionFilePath"},
    {FileType::CameraTransformation, "Camera Transformation File (*.cmt)", "Camera Transformation File (*.cmt)",
     "CurrentCameraTransformationFilePath", "CurrentCameraTransformationFilePath"},
    {FileType::Gerber, "Gerber File (*.zip)", nullptr, "CurrentGerberFilePath", nullptr},
    {FileType::Lectra, "Lectra File (*.mdl)", nullptr, "CurrentLectraFilePath", nullptr},
    {FileType::Optitex, "", nullptr, "CurrentOptitexFilePath", nullptr},
    {FileType::FromFilterList, nullptr, nullptr, "LastFilePath", "LastFilePath"},
    {FileType::MultiViewCapture, nullptr, "PNG File (*.png)", nullptr, "CurrentScreenCaptureFilePath"},
    {FileType::CapturePng, nullptr, "PNG File (*.png)", nullptr, "CurrentScreenCaptureFilePath"},
    {FileType::Zfab, nullptr, "Fabric Files (*.zfab)", nullptr, "CurrentFabricFilePath"},
    {FileType::Gstp, nullptr, nullptr, nullptr, "LastFilePath"},
    {FileType::SewingStyle, nullptr, "Sewing Style Preset Files (*.sew)", nullptr, "CurrentSEWFilePath"},
    {FileType::SelectedObj, nullptr, "OBJ File (*.obj)", nullptr, "CurrentOBJFilePath"},
    {FileType::Fbx, "FBX File (*.fbx)", "FBX File (*.fbx)", "CurrentFbxFilePath", "CurrentFbxFilePath"},
    {FileType::ButtonHead, nullptr, "BTN Files (*.btn)", nullptr, "CurrentBTNFilePath"},
    {FileType::ButtonHole, nullptr, "BTH Files (*.bth)", nullptr, "CurrentBTHFilePath"},
    {FileType::Lxo, "LXO File(*.lxo)", "LXO File (*.lxo)", "CurrentLXOFilePath", "CurrentLXOFilePath"},
    {FileType::Html, nullptr, "Html File (*.html)", nullptr, "CurrentHtmlFilePath"},
    {FileType::Accessory, "Accessory File (*.zacs)", "Accessory File (*.zacs)", "CurrentAccessoryFilePath",
     "CurrentAccessoryFilePath"},
    {FileType::TopstitchStyle, nullptr, "Topstitch Style Preset Files (*.sst)", nullptr, "CurrentSSTFilePath"},
    {FileType::PuckeringStyle, nullptr, "Puckering sTyle Preset Files (*.ptp)", nullptr, "CurrentPTPFilePath"},
    {FileType::AlembicHdf5, "Alembic File (HDF5) (*.abc)", "Alembic File (HDF5) (*.abc)", "CurrentAlembicFilePath",
     "CurrentAlembicFilePath"},
    {FileType::AlembicOgawa, "Alembic File (HDF5) (*.abc)", "Alembic File (OGAWA) (*.abc)", "CurrentAlembicFilePath",
     "CurrentAlembicFilePath"},
    {FileType::PatternBlock, "Pattern-Block File (*.zblc *.png)", "Pattern-Block File (*.zblc *.png)", nullptr,
     nullptr},
    {FileType::Bom, nullptr, nullptr, nullptr, "CurrentBOMFilePath"},
    {FileType::ModularStructure, "Modular Structure File (*.zmdr)", "Modular Structure File (*.zmdr)", nullptr,
     nullptr},
    {FileType::Configuration, "Configuration File (*.cfg)", "Configuration File (*.cfg)", "UserSettingsFilePath",
     "UserSettingsFilePath"},
    {FileType::SansarZeru, "Sansar File (*.zeru *.sim)", "Sansar File (*.zeru)", "CurrentPacFilePath",
     "CurrentZeruFilePath"},
    {FileType::SansarSim, "Sansar File (*.zeru *.sim)", nullptr, "CurrentPacFilePath", "CurrentZeruFilePath"},
    {FileType::PythonScript, "Python Script File (*.py)", nullptr, "PythonScritFile", nullptr},
    {FileType::Trim, "Trim File (*.trm)", "Trim File (*.trm)", "CurrentTrimFilePath", "CurrentTrimFilePath"},
};

// Gives a pointer into the static table, so it stays valid and the caller must not free it. Codes
// without a row, such as BackgroundImage and Bvh, give nullptr, which each caller tests before
// reading a field.
const KindRow* FindRow(int kind)
{
    for (const KindRow& row : kKindRows)
        if (row.kind == kind)
            return &row;
    return nullptr;
}

// Lets the table use nullptr for a missing side while callers get a plain empty string.
QString TextOrEmpty(const char* text)
{
    return text != nullptr ? QString::fromLatin1(text) : QString();
}

// The kind is written as a bare number that must equal the matching FileType constant, for example
// 36 for Pacx. Renumbering a constant means changing this table and kExtensionRows as well. A
// nullptr filter stands for kBackgroundImageFilter.
struct FilterRow {
    const char* filter;
    int kind;
};

// In the order they are tried: the first match wins (several filters of
// the open and the save side name the same kind).
const FilterRow kFilterRows[] = {
    {"Motion File (*.mtn)", 2},
    {"Avatar File (*.avt)", 4},
    {"Avatar File (*.dae *.obj *.avt *.zip)", 4},
    {"Environment File (*.dae *.obj)", 5},
    {"Morph Target File (*.obj)", 6},
    {"Pose File (*.pos)", 3},
    {"Collada File (*.dae)", 7},
    {"Animation File (*.anm)", 8},
    {"Garment File (*.vadi *.pac *.png)", 0},
    // The open dialog preselects this spelling for a list of several kinds.
    {"Garment File (*.pac *.vadi *.png)", 0},
    {"Pattern File (*.pacx)", 36},
    {"TCO File (*.tco)", 37},
    {"Arrangement Bounding Volume File (*.pan)", 9},
    {"Arrangement Point File (*.arr)", 10},
    {"OBJ File (*.obj *.zip)", 12},
    {"OBJ to Garment File (*.obj *.zip)", 13},
    {"BVH File (*.bvh)", 18},
    {nullptr, 20}, // the background image filter
    {"DXF File (*.dxf *.aam *.aama)", 15},
    {"MYU File (*.amx)", 17},
    {"Maya Cache File (*.mc)", 24},
    {"Maya Cache File (*.mcx)", 25},
    {"Point Cache File (*.pc2)", 26},
    {"MDD Cache File (*.mdd)", 27},
    {"Project File (*.Zprj *.png)", 29},
    {"Vadi file (*.vadi)", 34},
    {"Pac file with texture (*.pac *.png)", 33},
    {"Pac file (*.pac)", 0},
    {"Avatar Style (*.avt)", 4},
    {"Maya Cache File(2009 and Below) (*.mc)", 22},
    {"Maya Cache File(2010 and Above) (*.mc)", 23},
    {"OBJ Sequence (*.obj)", 21},
    {"PNG File (*.png)", 19},
    {"FBX File (*.fbx)", 57},
    {"LXO File(*.lxo)", 60},
    {"Alembic File (HDF5) (*.abc)", 66},
    {"Alembic File(OGAWA) (*.abc)", 67},
    {"AI File (*.ai *.pdf)", 16},
    {"Accessory File (*.zacs)", 62},
    {"Camera Projection File (*.cmp)", 41},
    {"Camera Transformation File (*.cmt)", 42},
    {"Garment File (*.pac *.png)", 0},
    {"Garment File (*.vadi *.png)", 34},
    {"DXF File (*.dxf)", 15},
    {"AI File (*.pdf)", 16},
    {"OBJ File (*.obj)", 12},
    {"LXO File (*.lxo)", 60},
    {"Python Script File (*.py)", 78},
    {"Trim File (*.trm)", 79},
    // The save side's own spelling of the Ogawa filter, which the row above
    // (without the space) would miss: the save dialog offers this one.
    {"Alembic File (OGAWA) (*.abc)", 67},
};

// The extension is written in lower case and without its dot, because GetFileTypeFromPath
// lower-cases what it looks for and then compares exactly. A row with a capital letter would not
// match.
struct ExtensionRow {
    const char* extension;
    int kind;
};

// An extension can name just one kind here, even where several kinds write it: "abc" gives
// AlembicHdf5 and "mdd" gives MddMayaMax, whichever variant the file holds. "vadi" gives Garment
// (0), while the filter "Garment File (*.vadi *.png)" gives Vadi (34). "zip" has no row because
// GetFileTypeFromPath settles it beforehand.
const ExtensionRow kExtensionRows[] = {
    {"mtn", 2},   {"dae", 7},   {"avt", 4},   {"obj", 12},  {"pos", 3},  {"anm", 8},  {"pac", 0},   {"vadi", 0},
    {"pacx", 36}, {"tco", 37},  {"pan", 9},   {"arr", 10},  {"bvh", 18}, {"dxf", 15}, {"aam", 15},  {"aama", 15},
    {"ai", 16},   {"pdf", 16},  {"amx", 17},  {"mc", 24},   {"mcx", 25}, {"pc2", 26}, {"mdd", 27},  {"zprj", 29},
    {"cmp", 41},  {"cmt", 42},  {"stp", 52},  {"sap", 54},  {"sew", 55}, {"sst", 63}, {"btn", 58},  {"bth", 59},
    {"fbx", 57},  {"zacs", 62}, {"fab", 50},  {"zfab", 51}, {"avs", 40}, {"mea", 11}, {"smp", 39},  {"rdp", 64},
    {"ptp", 65},  {"abc", 66},  {"zblc", 68}, {"zmdr", 70}, {"cpt", 71}, {"cfg", 75}, {"zeru", 76}, {"sim", 77},
    {"py", 78},   {"trm", 79},
};

// The save filters that follow a kind's own filter in the save dialog.
const char* const kSaveFilterTail[] = {
    "Project File (*.Zprj *.png)",
    "Garment File (*.vadi *.png)",
    "Pattern File (*.pacx)",
    "Avatar File (*.avt)",
    "Accessory File (*.zacs)",
    "Pose File (*.pos)",
    "Motion File (*.mtn)",
    "Camera Projection File (*.cmp)",
    "Camera Transformation File (*.cmt)",
    "Configuration File (*.cfg)",
    "DXF File (*.dxf)",
    "AI File (*.pdf)",
    "OBJ File (*.obj)",
    "Collada File (*.dae)",
    "FBX File (*.fbx)",
    "LXO File (*.lxo)",
    "Alembic File (HDF5) (*.abc)",
    "Alembic File (OGAWA) (*.abc)",
    "Maya Cache File (*.mc)",
    "Maya Cache File (*.mcx)",
    "Point Cache File (*.pc2)",
    "MDD Cache File (*.mdd)",
    "OBJ Sequence (*.obj)",
    "Trim File (*.trm)",
};

// Shared by IsFileTypeEnabled and BuildSaveFilterList, so the Sansar kinds and their save filter
// are switched together.
constexpr int kSansarSwitch = 105;

// Asks the Library on every call and keeps no copy, so the answer follows the Library's current
// state. The Library instance must exist by then.
bool SwitchOn(int number)
{
    return Library::GetInstance()->IsPlugInEnabled(number);
}

// The suffixes come without a dot and the dot is put in front here, so for "pac" the path
// "coat.PAC" matches and "coatpac" does not. This is a test on the end of the text and does not
// touch the disk.
bool EndsWithAny(const QString& path, std::initializer_list<const char*> suffixes)
{
    for (const char* suffix : suffixes)
        if (path.endsWith(QLatin1Char('.') + QLatin1String(suffix), Qt::CaseInsensitive))
            return true;
    return false;
}

} // namespace

// Expects a single filter, not a newline-separated list, and compares the whole text, spaces
// included. Kinds that share a text cannot be told apart: "MDD Cache File (*.mdd)" gives 27 even
// when MddLightWave (28) offered it. CorrectKindFromChosenFilter therefore keeps the requested
// kind where it can.
int GetFileTypeFromFilter(const QString& filter)
{
    for (const FilterRow& row : kFilterRows) {
        const QString text = row.filter != nullptr ? QString::fromLatin1(row.filter) : kBackgroundImageFilter;
        if (filter.compare(text, Qt::CaseInsensitive) == 0)
            return row.kind;
    }
    return FileType::None;
}

int GetFileTypeFromPath(const QString& path)
{
    // The extension is taken from the file name rather than the whole path, so a dot in a folder
    // name does not count as one.
    const QString extension = GetFileExtensionIfAny(GetFileName(path)).toLower();
    if (extension.isEmpty())
        return FileType::None;
    // This must come before the table, since the extension alone does not settle the kind and a
    // further test on the path decides. An avatar archive "body.zip" comes out as Obj here, so a
    // caller that asked for an avatar has to keep its own kind.
    if (extension == QLatin1String("zip"))
        return IsGerberZipFile(path) ? FileType::Gerber : FileType::Obj;
    for (const ExtensionRow& row : kExtensionRows)
        if (extension == QLatin1String(row.extension))
            return row.kind;
    return FileType::None;
}

QString GetOpenFilterOfKind(int kind)
{
    // This kind has no row in kKindRows; without the early answer the lookup below would give "".
    if (kind == FileType::BackgroundImage)
        return kBackgroundImageFilter;
    const KindRow* row = FindRow(kind);
    return row != nullptr ? TextOrEmpty(row->openFilter) : QString();
}

// An empty result can mean an unknown code, a kind that can only be opened, such as Environment,
// or a kind whose row has no save text, such as Bom. Callers cannot tell these apart.
QString GetSaveFilterOfKind(int kind)
{
    const KindRow* row = FindRow(kind);
    return row != nullptr ? TextOrEmpty(row->saveFilter) : QString();
}

QString GetFolderKeyOfKind(int kind, bool save)
{
    // BackgroundImage has no table row, so its key is given here, and for opening only. It is the
    // same "LastImageFilePath" that AskGraphicImageFile is described as using, so both share one
    // remembered folder.
    if (kind == FileType::BackgroundImage)
        return save ? QString() : QStringLiteral("LastImageFilePath");
    const KindRow* row = FindRow(kind);
    if (row == nullptr)
        return QString();
    return TextOrEmpty(save ? row->saveKey : row->openKey);
}

// Some kinds hang on two switches at once: Dxf needs 0 and 1, Pacx needs 8 and 7, and one of them
// off is enough to disable the kind.
bool IsFileTypeEnabled(int kind)
{
    switch (kind) {
    case FileType::Motion:
    case FileType::Animation:
    case FileType::MayaCache2009:
    case FileType::MayaCache2010:
    case FileType::MayaCacheMc:
    case FileType::MayaCacheMcx:
    case FileType::PointCache:
    case FileType::MddMayaMax:
    case FileType::MddLightWave: return SwitchOn(12);
    case FileType::Dxf: return SwitchOn(0) && SwitchOn(1);
    case FileType::AiPdf: return SwitchOn(2);
    case FileType::Pacx: return SwitchOn(8) && SwitchOn(7);
    case FileType::Fbx: return SwitchOn(48);
    case FileType::AlembicHdf5:
    case FileType::AlembicOgawa: return SwitchOn(80);
    case FileType::SansarZeru:
    case FileType::SansarSim: return SwitchOn(kSansarSwitch);
    // Kinds without a switch are allowed, and so is a code that names no kind, including None. A
    // true result therefore does not prove that the kind exists.
    default: return true;
    }
}

// The range test relies on the cache kinds having the unbroken codes 22 (MayaCache2009) to 28
// (MddLightWave), with PointCache at 26 between them. Renumbering any of them changes the result
// without a compile error. Animation (8) is not included, although it shares feature switch 12
// with Motion.
bool FileTypeNeedsAvatar(int kind)
{
    return kind == FileType::Motion || kind == FileType::Pose || kind == FileType::MorphTarget ||
           (kind >= FileType::MayaCache2009 && kind <= FileType::MddLightWave);
}

bool CheckAvatarForFileType(int kind)
{
    // Kinds that need no avatar leave before the Library is asked, so they work without an avatar
    // manager and show no message.
    if (!FileTypeNeedsAvatar(kind))
        return true;
    // A missing manager counts the same as a scene without avatars.
    const AvatarManagerBase* avatars = Library::GetInstance()->GetAvatar();
    if (avatars != nullptr && avatars->HasAvatarRoots())
        return true;
    // The user is told here, so a caller that gets false can simply stop without a message of its
    // own.
    ShowTypedMessageBox(QObject::tr("No Avatars found."), 2);
    return false;
}

// If the user stays on the first filter, the requested kind is kept, because its text may stand
// for several kinds: ProjectWithMetaData (30) would otherwise fall back to Project (29). With Obj
// requested and "Project File (*.Zprj *.png)" chosen further down the list, the result is 29. A
// chosen text that no row matches, "" included, gives None once the text decides, so the result
// must be checked.
int CorrectKindFromChosenFilter(int requested, const QString& filterList, const QString& chosenFilter)
{
    // Takes the text up to the first newline, the separator BuildSaveFilterList uses; a list of
    // one filter comes back whole and an empty list gives "".
    const QString first = filterList.section(QLatin1Char('\n'), 0, 0);
    if (requested == FileType::FromFilterList ||
        (!first.isEmpty() && first.compare(chosenFilter, Qt::CaseInsensitive) != 0))
        return GetFileTypeFromFilter(chosenFilter);
    return requested;
}

// The own filter has to stay on the first line, since CorrectKindFromChosenFilter compares the
// user's choice with that line.
QString BuildSaveFilterList(const QString& ownFilter)
{
    QString list = ownFilter;
    // Leaves out the own filter, which would otherwise appear twice. Only an equal text is
    // dropped: with "Garment File (*.pac *.png)" as own filter, "Garment File (*.vadi *.png)" is
    // still listed.
    auto append = [&](const QString& filter) {
        if (filter.compare(ownFilter, Qt::CaseInsensitive) != 0)
            list += QLatin1Char('\n') + filter;
    };
    for (const char* filter : kSaveFilterTail)
        append(QString::fromLatin1(filter));
    // Kept out of kSaveFilterTail because it depends on a switch that is read each time the list
    // is built.
    if (SwitchOn(kSansarSwitch))
        append(QStringLiteral("Sansar File (*.zeru)"));
    return list;
}

QString EnsureExtensionForKind(int kind, const QString& path)
{
    // An empty path means the dialog was cancelled; going on would turn it into a file name such
    // as ".pac".
    if (path.isEmpty())
        return path;
    // Appends and never replaces, so a foreign extension stays in the name: "coat.obj" saved as
    // Garment becomes "coat.obj.pac". A suffix from the accepted list leaves the path untouched,
    // including its letter case.
    auto ensure = [&](std::initializer_list<const char*> accepted, const char* added) {
        return EndsWithAny(path, accepted) ? path : path + QLatin1Char('.') + QLatin1String(added);
    };
    switch (kind) {
    case FileType::Garment:
    // "png" is accepted so that a document picked by its thumbnail keeps its name, and
    // ReplacePngWithDocument can then turn "coat.png" into "coat.pac".
    case FileType::PacWithTextures: return ensure({"pac", "png"}, "pac");
    case FileType::GarmentWithMetaData:
    case FileType::Vadi: return ensure({"vadi", "png"}, "vadi");
    case FileType::Project:
    case FileType::ProjectWithMetaData:
    // Here "png" is not accepted, so the order of calls matters: "coat.png" becomes
    // "coat.png.ZPrj", whereas ReplacePngWithDocument called first gives "coat.zprj", which passes
    // unchanged.
    case FileType::ProjectWithOtherFiles: return ensure({"zprj"}, "ZPrj");
    case FileType::Motion: return ensure({"mtn"}, "mtn");
    case FileType::Pose: return ensure({"pos"}, "pos");
    case FileType::Avatar: return ensure({"avt"}, "avt");
    case FileType::Animation: return ensure({"anm"}, "anm");
    case FileType::ArrangementBoundingVolume: return ensure({"pan"}, "pan");
    case FileType::ArrangementPoint: return ensure({"arr"}, "arr");
    case FileType::Measure: return ensure({"mea"}, "mea");
    case FileType::Obj:
    case FileType::SelectedObj:
    case FileType::ObjSequence: return ensure({"obj"}, "obj");
    case FileType::Dxf: return ensure({"dxf"}, "dxf");
    // Saving accepts less than opening does: the open filter also takes "*.ai", but "logo.ai"
    // becomes "logo.ai.pdf" here, in line with the save filter "AI File (*.pdf)".
    case FileType::AiPdf: return ensure({"pdf"}, "pdf");
    case FileType::ScreenCapture:
    case FileType::MultiViewCapture:
    case FileType::CapturePng: return ensure({"png"}, "png");
    // MayaCache2009 and MayaCacheMc write the same extension but have no save filter in kKindRows,
    // so they have no case here.
    case FileType::MayaCache2010: return ensure({"mc"}, "mc");
    case FileType::MayaCacheMcx: return ensure({"mcx"}, "mcx");
    case FileType::PointCache: return ensure({"pc2"}, "pc2");
    case FileType::MddMayaMax:
    case FileType::MddLightWave: return ensure({"mdd"}, "mdd");
    case FileType::Pacx: return ensure({"pacx"}, "pacx");
    case FileType::Tco: return ensure({"tco"}, "tco");
    case FileType::AvatarSize: return ensure({"avs"}, "avs");
    case FileType::CameraProjection: return ensure({"cmp"}, "cmp");
    case FileType::CameraTransformation: return ensure({"cmt"}, "cmt");
    case FileType::Zfab: return ensure({"zfab"}, "zfab");
    case FileType::SewingStyle: return ensure({"sew"}, "sew");
    case FileType::ButtonHead: return ensure({"btn"}, "btn");
    case FileType::ButtonHole: return ensure({"bth"}, "bth");
    case FileType::Fbx: return ensure({"fbx"}, "fbx");
    case FileType::Lxo: return ensure({"lxo"}, "lxo");
    case FileType::Html: return ensure({"html"}, "html");
    case FileType::Accessory: return ensure({"zacs"}, "zacs");
    case FileType::TopstitchStyle: return ensure({"sst"}, "sst");
    case FileType::AlembicHdf5:
    case FileType::AlembicOgawa: return ensure({"abc"}, "abc");
    case FileType::PatternBlock: return ensure({"zblc"}, "zblc");
    default: return path;
    }
}

QString ReplacePngWithDocument(int kind, const QString& path)
{
    // The dot is part of the test, so "coat.PNG" goes on and "coatpng" comes back as it is.
    if (!path.endsWith(QLatin1String(".png"), Qt::CaseInsensitive))
        return path;
    switch (kind) {
    case FileType::Project:
    case FileType::ProjectWithMetaData:
    case FileType::ProjectWithOtherFiles: return ReplaceFileExtension(path, QStringLiteral("zprj"));
    case FileType::Garment:
    case FileType::PacWithTextures: return ReplaceFileExtension(path, QStringLiteral("pac"));
    case FileType::GarmentWithMetaData:
    case FileType::Vadi: return ReplaceFileExtension(path, QStringLiteral("vadi"));
    case FileType::PatternBlock: return ReplaceFileExtension(path, QStringLiteral("zblc"));
    case FileType::ModularStructure: return ReplaceFileExtension(path, QStringLiteral("zmdr"));
    // For kinds such as ScreenCapture and CapturePng the picture is itself the file to be written,
    // so its name must stay.
    default: return path;
    }
}

} // namespace Quilvane
