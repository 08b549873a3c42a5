#include "ProgramCommandLine.h"

#include <QCommandLineParser>
#include <QCoreApplication>

namespace Quilvane {

namespace {

bool IsParserWord(const QString& word)
{
    return word.startsWith(QLatin1String("--")) || word == QLatin1String("-h") || word == QLatin1String("-v");
}

// The batch forms are parsed by the start-up, word by word: the help names
// them without the parser knowing them.
QString UsageDescription()
{
    return QCoreApplication::translate(
        "ProgramCommandLine",
        "Designs garments as flat pattern pieces and drapes them as cloth on a 3D avatar.\n"
        "\n"
        "Without arguments the program opens the default project. A project (.zprj), garment or\n"
        "avatar file named alone opens that file. A batch run begins with its start key, followed by\n"
        "its steps:\n"
        "  -o <file>   start a new garment from a cloth or garment file\n"
        "  -p <file>   load a garment at the origin\n"
        "  -s <file>   save the garment package\n"
        "  -clear      start a new garment\n"
        "  -e          quit, asking to save a modified document");
}

} // namespace

QString ProgramCommandLine::GetVersion()
{
    return QStringLiteral(QV_VERSION);
}

std::optional<ProgramCommandLine::Answer> ProgramCommandLine::AnswerInformationRequest(const QStringList& words)
{
    if (words.size() < 2 || !IsParserWord(words.at(1)))
        return std::nullopt;
    QCommandLineParser parser;
    parser.setApplicationDescription(UsageDescription());
    // Not the parser's own help option: it adds "--help-all", whose Qt options
    // only the application object would list.
    const QCommandLineOption help({QStringLiteral("h"), QStringLiteral("help")},
                                  QCoreApplication::translate("ProgramCommandLine", "Displays this help."));
    parser.addOption(help);
    const QCommandLineOption version = parser.addVersionOption();
    parser.addPositionalArgument(QStringLiteral("file"),
                                 QCoreApplication::translate("ProgramCommandLine", "A file to open."),
                                 QStringLiteral("[file]"));
    Answer answer;
    if (!parser.parse(words)) {
        answer.exitStatus = 2;
        answer.standardError =
            QStringLiteral("quilvanix: %1\nTry 'quilvanix --help' for the options.\n").arg(parser.errorText());
    } else if (parser.isSet(version)) {
        answer.standardOutput = QStringLiteral("quilvanix %1\n").arg(GetVersion());
    } else if (parser.isSet(help)) {
        answer.standardOutput = parser.helpText();
        // The parser names the running executable, which is not yet known
        // before the application object exists.
        const qsizetype usage = answer.standardOutput.indexOf(QLatin1Char(':'));
        const qsizetype end = answer.standardOutput.indexOf(QLatin1String(" ["), usage);
        if (usage >= 0 && end > usage)
            answer.standardOutput.replace(usage + 2, end - usage - 2, QStringLiteral("quilvanix"));
    } else {
        answer.exitStatus = 2;
        answer.standardError = QStringLiteral("quilvanix: unexpected argument '%1'\n").arg(words.at(1));
    }
    return answer;
}

} // namespace Quilvane
