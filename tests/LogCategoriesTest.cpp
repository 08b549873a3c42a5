#include <gtest/gtest.h>

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QRegularExpression>

#include "GuiLog.h"
#include "Simulation/SolverLog.h"
#include "Source/Common/BaseLog.h"
#include "Source/Ingredient/ModelLog.h"
#include "Source/Renderer/RenderLog.h"

using namespace Quilvane;

// A log rule ("quilvanix.solver.debug=false") names a layer by its category.
TEST(LogCategories, EachLayerLogsUnderACategoryOfItsOwnName)
{
    const std::pair<const QLoggingCategory&, const char*> categories[] = {
        {lcBase(), "quilvanix.base"},     {lcSolver(), "quilvanix.solver"}, {lcModel(), "quilvanix.model"},
        {lcRender(), "quilvanix.render"}, {lcGui(), "quilvanix.gui"},       {lcProgram(), "quilvanix.program"}};
    for (const auto& [category, name] : categories) {
        EXPECT_STREQ(category.categoryName(), name);
        EXPECT_TRUE(category.isWarningEnabled()) << name;
    }
}

// The program's code logs through the categories: a bare qWarning would log
// as "default" and a printf would miss the log file. Output printed on
// purpose is named here.
TEST(LogCategories, TheProgramsCodeWritesNoMessageOutsideThem)
{
    const QDir root(QStringLiteral(QV_TEST_DATA_DIR "/../.."));
    const QStringList outsideTheProgram = {"tests",   "fuzz",  "tools", "bench",  "data",
                                           "scripts", "cmake", "docs",  "desktop"};
    const QStringList onPurpose = {// The help and the version on the command line.
                                   "main.cpp",
                                   // The terminal when no handler came before the log's.
                                   "Source/Common/LogFile.cpp",
                                   // A dump of a value map's sizes on standard output.
                                   "Simulation/Base/KqVariantDump.cpp"};
    static const QRegularExpression bare(
        QStringLiteral(R"((?<![\w:])q(Debug|Info|Warning|Critical)\(|std::(printf|puts|cout|cerr)\b|)"
                       R"(std::fprintf\(std(err|out)|std::fputs\([^;]*std(err|out)\))"));
    QStringList found;
    QDirIterator it(root.path(), {QStringLiteral("*.cpp"), QStringLiteral("*.h")}, QDir::Files,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString relative = root.relativeFilePath(it.next());
        const QString top = relative.section(QLatin1Char('/'), 0, 0);
        if (relative.contains(QLatin1Char('/')) && (outsideTheProgram.contains(top) || top.startsWith("build")))
            continue;
        QString trimmed = relative;
        if (trimmed.startsWith(QLatin1String("src/")))
            trimmed.remove(0, 4);
        if (onPurpose.contains(trimmed))
            continue;
        QFile file(it.filePath());
        ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << relative.toStdString();
        const QStringList lines = QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'));
        for (qsizetype i = 0; i < lines.size(); ++i) {
            if (bare.match(lines[i]).hasMatch())
                found << QStringLiteral("%1:%2: %3").arg(relative).arg(i + 1).arg(lines[i].trimmed());
        }
    }
    EXPECT_TRUE(found.isEmpty()) << found.join(QLatin1Char('\n')).toStdString();
}
