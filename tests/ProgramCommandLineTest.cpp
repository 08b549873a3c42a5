/*
 * Checks which command lines are answered at once with text and an exit status, and which are left
 * to the normal start. AnswerInformationRequest takes the whole line, program name first, and
 * returns an optional: a value holds the status and the text for each output stream, an empty one
 * means the start goes on.
 */
#include <gtest/gtest.h>

#include <QRegularExpression>

#include "ProgramCommandLine.h"

using Quilvane::ProgramCommandLine;

TEST(ProgramCommandLine, TheHelpNamesTheProgramItsOptionsAndTheBatchForms)
{
    for (const char* word : {"--help", "-h"}) {
        const auto answer = ProgramCommandLine::AnswerInformationRequest({"/usr/bin/quilvanix", word});
        ASSERT_TRUE(answer.has_value()) << word;
        EXPECT_EQ(answer->exitStatus, 0);
        EXPECT_TRUE(answer->standardOutput.startsWith("Usage: quilvanix [options] [file]\n"))
            << answer->standardOutput.toStdString();
        for (const char* text : {"--version", "--help", "-o <file>", "start key"})
            EXPECT_TRUE(answer->standardOutput.contains(QLatin1String(text))) << text;
        EXPECT_EQ(answer->standardError, "");
    }
}

TEST(ProgramCommandLine, TheVersionIsTheBuildsOwn)
{
    for (const char* word : {"--version", "-v"}) {
        const auto answer = ProgramCommandLine::AnswerInformationRequest({"quilvanix", word});
        ASSERT_TRUE(answer.has_value()) << word;
        EXPECT_EQ(answer->exitStatus, 0);
        EXPECT_EQ(answer->standardOutput, "quilvanix " + ProgramCommandLine::GetVersion() + "\n");
    }
    // Three dotted numbers and nothing else, so a suffix such as "-beta" would fail.
    EXPECT_TRUE(QRegularExpression("^\\d+\\.\\d+\\.\\d+$").match(ProgramCommandLine::GetVersion()).hasMatch());
}

TEST(ProgramCommandLine, AnUnknownLongOptionIsRefusedAndEveryOtherLineIsLeftToTheStart)
{
    // "--help-all" begins with a known option and is still refused, so options are compared as
    // whole words.
    for (const char* word : {"--frobnicate", "--help-all"}) {
        const auto refused = ProgramCommandLine::AnswerInformationRequest({"quilvanix", word});
        ASSERT_TRUE(refused.has_value()) << word;
        EXPECT_EQ(refused->exitStatus, 2);
        EXPECT_EQ(refused->standardOutput, "");
        // Skipping two characters drops the dashes: the message has to contain "frobnicate",
        // however it quotes the option.
        EXPECT_TRUE(refused->standardError.contains(QLatin1String(word + 2))) << refused->standardError.toStdString();
    }

    // Nothing, a document, a start key, the test forms and the batch steps:
    // a "--help" later on the line is a batch word, not a request.
    const QStringList lines[] = {
        {"quilvanix"},
        {"quilvanix", "/home/u/coat.zprj"},
        {"quilvanix", "4f1c9a0e7b3d52861e0fa4c7d9b23e58", "-o", "a.vadi", "--help"},
        {"quilvanix", "-View_Shadow", "true"},
        {"quilvanix", "-Open_test", "-toolexit"},
        {"quilvanix", "-o", "dress.vadi"},
    };
    // Unknown words with a single dash, such as "-View_Shadow", are passed on; only unknown long
    // options are refused.
    for (const QStringList& line : lines)
        EXPECT_FALSE(ProgramCommandLine::AnswerInformationRequest(line).has_value()) << line.join(' ').toStdString();
}
