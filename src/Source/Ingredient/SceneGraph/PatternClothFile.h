#pragma once

// The outer layers of a pattern-and-cloth file (".pac", ".vadi"): the plain
// file inside the container is a gzip copy, a zip package, a kind this
// program does not read, or the plain stream itself. Here are the unpacking
// of those layers and the reading of what comes before the garment: the
// stream form's version, save type, cloth ID list and save history, and the
// value-map form's words, map and the same fields. Nothing here touches the
// document, so a file refused here leaves it as it was.

#include <cstdint>
#include <cstdio>
#include <vector>

#include <QString>
#include <QStringList>

#include "Simulation/Base/KqVariantMap.h"
#include "Source/Common/ClothFileInfo.h"

namespace Quilvane {

// The highest stream version read, and the first of the value-map form.
constexpr unsigned kPatternClothHighestStreamVersion = 1000;
constexpr unsigned kPatternClothMapFormVersion = 1000;
// The second word of a file whose value-map-like start is a stream.
constexpr uint32_t kPatternClothStreamMarkWord = 3;
// Stream versions at which fields come in.
constexpr unsigned kPatternClothHistoryVersion = 41;
constexpr unsigned kPatternClothOldVersionNoticeBelow = 43;
constexpr unsigned kPatternClothSolverMarkerUpTo = 49;
constexpr unsigned kPatternClothBinaryHistoryCountVersion = 50;
constexpr unsigned kPatternClothIdListAbove = 60;
constexpr unsigned kPatternClothSaveTypeAbove = 62;
constexpr unsigned kPatternClothSketchEditorsVersion = 77;

// The gzip kind's first line ("%d" the version).
constexpr const char* kPatternClothGzipHeader = "Quilvane Pattern and Cloth File Format %d\n";
constexpr const char* kPatternClothSolverMarker = "DeforQuilvane\n";
// The name part that marks a package's seam puckering texture member.
constexpr const char* kSeamPuckeringTextureMark = "seam_puckering_2ol97pf293f2sdk98.png";

// What the unpack step left: which file the readers open, the package's pose
// and seam puckering texture members, and what to remove afterwards.
struct GarmentPackageContent {
    int kind = 0; // PackageKind
    // The file to open: the inflated copy, the ".pac" member or the plain file.
    QString chosenPath;
    QString posePath;
    QString seamPuckeringTexturePath;
    // The unpack folder of a zip package ("" otherwise).
    QString unpackFolder;
    // The inflated copy (gzip kind), deleted by ReleaseTemporaryFiles.
    QString inflatedPath;
    // The work folder this call made for the package or the copy; only it is
    // ever removed.
    QString madeFolder;

    // Deletes the inflated copy and the extracted ".pac" member. The folder
    // stays, with the pose and texture members the later steps read.
    void ReleaseTemporaryFiles();
    // Removes the work folder this call made (never any other folder).
    void RemoveMadeFolder();
};

// Why the unpack step failed.
enum class GarmentUnpackFailure {
    None,
    Unreadable, // the first two bytes cannot be read
    Broken, // a gzip copy or zip package that does not unpack
    Unsupported, // the "sa" kind
};

// Sorts the plain file by its first two bytes and unpacks it into a fresh
// work folder. A zip package's members are taken by their base names only:
// the package may hold no folders (nor names with ".." or absolute names,
// nor links, which the extraction refuses already); a package whose ".pac"
// member is missing or named twice is broken. False with the reason on failure,
// and nothing this call made is left behind.
bool UnpackGarmentPackage(const QString& plainPath, GarmentPackageContent& content, GarmentUnpackFailure& failure);

// The message the user sees for an unpack failure.
QString GarmentUnpackMessage(GarmentUnpackFailure failure);

// The stream form up to the 2D garment.
struct PatternClothStreamHeader {
    unsigned version = 0;
    unsigned saveType = 0;
    QString clothIdList;
    // Records whose name text is not empty, in file order.
    std::vector<ClothFileInfo> history;
    // Below kPatternClothOldVersionNoticeBelow: the user is told.
    bool oldVersion = false;
};

enum class StreamHeaderResult {
    Read,
    Corrupted, // "Failed to load. Corrupted file."
    HigherVersion, // "Failed to load. The file was created in a higher version."
    HistoryCorrupted, // "Corrupted file."
};

// Reads the version (the text line for the gzip kind, a u32 otherwise), the
// save type, the cloth ID list and the history from the stream's position.
// Counts are bounded by the bytes the stream has left.
StreamHeaderResult ReadPatternClothStreamHeader(FILE* file, bool gzipKind, PatternClothStreamHeader& header);
QString StreamHeaderMessage(StreamHeaderResult result);

// The value-map form, whole.
struct PatternClothMapForm {
    uint32_t firstWord = 0;
    uint32_t secondWord = 0;
    unsigned version = 0;
    unsigned saveType = 0;
    QString clothIdList;
    std::vector<ClothFileInfo> history;
    KqVariantMap map;
};

enum class MapFormResult {
    Read,
    NotThisForm, // the words are missing, the first below 1000 or the second 3
    Unparsable, // the map does not parse or "uiSaveType" is missing
    BadHistory, // a history map cannot be read
};

// Reads the value-map form from the stream's position to its end (the map is
// bounded by the stream's length). Nothing is kept from a form that fails.
MapFormResult ReadPatternClothMapForm(FILE* file, PatternClothMapForm& form);

// Writes the value-map form around the form's map: the two words, then the
// map with the version, save type, cloth ID list and history put in.
bool WritePatternClothMapForm(FILE* file, const PatternClothMapForm& form);

} // namespace Quilvane
