#pragma once

// Reader of Wavefront MTL material libraries, one statement at a time with C
// stdio. Each newmtl statement appends one MtlMaterial; the libraries of all
// mtllib statements of an OBJ file add up in one loader.

#include <cstdint>
#include <vector>

#include <QByteArray>
#include <QString>

#include "Source/Common/MeshExchange/MtlMaterial.h"

namespace Quilvane {

// Statements told apart by ReadMtlKeyword.
enum class MtlKeyword { Other, Comment, Illum, Ka, Kd, Ks, Ns, Ni, NewMtl, MapKa, MapKd, MapKs, MapD, D, Tr, Tf };

// Skips white space once and classifies the next statement of the text from
// at, consuming only the characters that name it (at moves past them).
MtlKeyword ReadMtlKeyword(const char*& at, const char* end);

// A path that an OBJ or MTL file names, resolved against the folder of that
// file (ending in "/"): a relative path ("\\" taken as "/", no "..") that is
// a regular file inside the folder, else the file of that name in the folder
// itself, looked up ignoring letter case. Empty when there is none, and for
// anything but a regular file (a folder, a device such as "/dev/zero", a
// pipe, a link).
QString ResolveFileInFolder(const QString& folder, const QString& path);

// A number after white space (line breaks included, as scanf "%f" does), read
// in the C locale, for MTL and OBJ statements alike. False when none follows,
// and for a value that is not finite; at moves past what was parsed.
bool ReadTextFloat(const char*& at, const char* end, float& value);

class MtlLoader {
public:
    MtlLoader() = default;
    virtual ~MtlLoader() = default;

    // Reads one MTL file and appends its materials; IsLoaded then tells
    // whether the whole file was read. Materials read before a fault stay.
    // Only a regular file is read (a device or pipe is refused).
    bool Load(const QString& path);
    // The same on MTL text held in memory; folder is given to the
    // materials (it should end in "/").
    bool ReadText(const QByteArray& text, const QString& folder);

    bool IsLoaded() const { return loaded; }
    const std::vector<MtlMaterial>& GetMaterials() const { return materials; }
    std::vector<MtlMaterial>& GetMaterials() { return materials; }
    // Index of the first material of that name, or -1.
    int FindMaterial(const QString& name) const;

    // Longest name or map path kept; the rest of a longer line is skipped.
    static constexpr int kMaxLineLength = 64 * 1024;
    // Largest MTL file read.
    static constexpr int64_t kMaxFileSize = int64_t(64) << 20;

private:
    bool loaded = false;
    std::vector<MtlMaterial> materials;
};

} // namespace Quilvane
