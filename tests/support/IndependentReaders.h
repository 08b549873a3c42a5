#pragma once

#include <QString>
#include <QStringList>

// Runs the outside readers some tests check our files with: Debian's python3
// (with its ezdxf module) and blender. Each probe is run once per program and
// remembered; a test that needs a missing tool skips with the matching message.
namespace QuilvanixTest {

// The interpreter whose modules Debian installs; a bare "python3" on PATH may be
// another interpreter without them.
inline constexpr const char* kSystemPython = "/usr/bin/python3";

inline constexpr const char* kEzdxfMissing = "python3-ezdxf is not installed (scripts/setup.sh installs it)";
inline constexpr const char* kBlenderMissing = "blender is not installed (scripts/setup.sh installs it)";
inline constexpr const char* kBlenderAlembicMissing = "blender has no Alembic importer";

struct ProcessOutput {
    bool finished = false; // started, ended by itself within the time and returned 0
    int exitCode = -1;
    QString out;
    QString err;
};

// Whether /usr/bin/python3 can import the module.
bool PythonHasModule(const QString& module);

// Runs /usr/bin/python3 -c script args...; the script sees the arguments in sys.argv[1:].
ProcessOutput RunPython(const QString& script, const QStringList& arguments = {}, int timeoutMs = 60000);

// The blender program on PATH, or empty.
QString FindBlender();

// Whether blender is there and its Python offers the Alembic importer.
bool BlenderHasAlembicImport();

// Runs blender in the background without user settings, with the script as a
// Python expression; the script finds the arguments after "--" in sys.argv.
ProcessOutput RunBlender(const QString& script, const QStringList& arguments = {}, int timeoutMs = 180000);

// The rest of the last output line that starts with the marker ("" when none):
// blender writes its own lines around a script's.
QString MarkedLine(const QString& output, const QString& marker);

} // namespace QuilvanixTest
