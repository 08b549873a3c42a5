/*
 * Starts outside programs as child processes and hands back their output and exit code. The Python
 * and Blender runners only assemble argument lists; one shared helper starts, waits and collects
 * for both. The capability probes run a tiny script through those runners and keep the answer for
 * the life of the process.
 */
#include "support/IndependentReaders.h"

#include <QFileInfo>
#include <QMap>
#include <QProcess>
#include <QStandardPaths>

namespace QuilvanixTest {

namespace {

ProcessOutput RunProgram(const QString& program, const QStringList& arguments, int timeoutMs)
{
    ProcessOutput result;
    QProcess process;
    process.setProgram(program);
    process.setArguments(arguments);
    process.start();
    if (!process.waitForStarted(10000)) {
        result.err = process.errorString();
        return result;
    }
    // The child sees end of input at once, so a program that reads stdin ends instead of waiting
    // for the timeout.
    process.closeWriteChannel();
    if (!process.waitForFinished(timeoutMs)) {
        // The second wait lets the killed process end, so that what it printed until then can
        // still be read; exitCode stays -1 and finished false.
        process.kill();
        process.waitForFinished(5000);
        result.out = QString::fromUtf8(process.readAllStandardOutput());
        result.err = QString::fromUtf8(process.readAllStandardError()) + "\n(timed out)";
        return result;
    }
    result.out = QString::fromUtf8(process.readAllStandardOutput());
    result.err = QString::fromUtf8(process.readAllStandardError());
    result.exitCode = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
    result.finished = result.exitCode == 0;
    return result;
}

} // namespace

bool PythonHasModule(const QString& module)
{
    static QMap<QString, bool> known;
    auto found = known.constFind(module);
    if (found != known.constEnd())
        return *found;
    bool has = false;
    if (QFileInfo(kSystemPython).isExecutable())
        has = RunPython("import " + module).finished;
    known.insert(module, has);
    return has;
}

ProcessOutput RunPython(const QString& script, const QStringList& arguments, int timeoutMs)
{
    return RunProgram(kSystemPython, QStringList{"-c", script} + arguments, timeoutMs);
}

QString FindBlender()
{
    return QStandardPaths::findExecutable("blender");
}

bool BlenderHasAlembicImport()
{
    // hasattr() is true for any name on bpy.ops.wm, so the probe lists the operators.
    static const bool has = [] {
        if (FindBlender().isEmpty())
            return false;
        ProcessOutput probe = RunBlender("import bpy\n"
                                         "print('QV_ALEMBIC_IMPORT=' + ('1' if 'alembic_import' in dir(bpy.ops.wm) "
                                         "else '0'))\n");
        // A probe that failed before printing leaves no marker, and the empty result counts as no
        // importer.
        return MarkedLine(probe.out, "QV_ALEMBIC_IMPORT=") == "1";
    }();
    return has;
}

ProcessOutput RunBlender(const QString& script, const QStringList& arguments, int timeoutMs)
{
    QString blender = FindBlender();
    if (blender.isEmpty()) {
        ProcessOutput missing;
        missing.err = kBlenderMissing;
        return missing;
    }
    // Blender takes its options in order, so the exit code for a script's exception has to be set
    // before the expression runs; otherwise a raised error could still end with 0.
    QStringList all{"-b", "--factory-startup", "--python-exit-code", "2", "--python-expr", script};
    if (!arguments.isEmpty())
        all += QStringList{"--"} + arguments;
    return RunProgram(blender, all, timeoutMs);
}

QString MarkedLine(const QString& output, const QString& marker)
{
    QString found;
    for (const QString& line : output.split('\n')) {
        QString trimmed = line.trimmed();
        if (trimmed.startsWith(marker))
            found = trimmed.mid(marker.size());
    }
    return found;
}

} // namespace QuilvanixTest
