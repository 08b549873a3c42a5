// Grade rule files as the cutting-room programs write them beside a
// single-size drawing: inches without a unit line, millimetres, the three
// line endings, and files whose rules cannot all be read.
#include "support/corpora/CorpusCatalogue.h"

namespace QuilvanixTest {

namespace {

const QString kFolder = QStringLiteral("GradeRule");

// Three sizes in inches, the sample size in the middle; rule 1 moves S by
// (-6.35, 3.175) mm.
const QByteArray kSmallMediumLarge = "GRADE RULE TABLE: Shirt\n"
                                     "NUMBER OF SIZES: 3\n"
                                     "SIZE LIST: S M L\n"
                                     "SAMPLE SIZE: M\n"
                                     "RULE: DELTA 1\n"
                                     "-0.25,0.125 0,0 0.25,-0.125\n"
                                     "RULE: DELTA 2\n"
                                     "-0.5,0 0,0 0.5,0\n"
                                     "RULE: DELTA 3\n"
                                     "0,-0.25 0,0 0,0.25\n";

QByteArray WithLineEnding(QByteArray text, const QByteArray& ending)
{
    return text.replace("\n", ending);
}

} // namespace

std::vector<CorpusFile> GradeRuleCorpus()
{
    return {
        {kFolder, QStringLiteral("sml-inches.rul"), [] { return kSmallMediumLarge; }},
        {kFolder, QStringLiteral("metric.rul"),
         [] {
             return QByteArray("UNITS: METRIC\n"
                               "GRADE RULE TABLE: Trousers\n"
                               "NUMBER OF SIZES: 4\n"
                               "SIZE LIST: 34 36 38 40\n"
                               "SAMPLE SIZE: 38\n"
                               "RULE: DELTA 1\n"
                               "-8,-4 -4,-2 0,0 4,2\n"
                               "RULE: DELTA 2\n"
                               "-6,0 -3,0 0,0 3,0\n");
         }},
        {kFolder, QStringLiteral("cr-only.rul"), [] { return WithLineEnding(kSmallMediumLarge, "\r"); }},
        // A space before the line ends of the rule lines and of the bodies
        // before them.
        {kFolder, QStringLiteral("crlf-space.rul"),
         [] {
             QByteArray text = kSmallMediumLarge;
             text.replace("\n-", " \n-").replace("\n0", " \n0").replace("\nRULE", " \nRULE");
             return WithLineEnding(text, "\r\n");
         }},
        // The rules come before the size list, so none has a size.
        {kFolder, QStringLiteral("rule-before-sizes.rul"),
         [] {
             return QByteArray("GRADE RULE TABLE: Shirt\n"
                               "RULE: DELTA 1\n"
                               "-0.25,0.125 0,0 0.25,-0.125\n"
                               "SIZE LIST: S M L\n"
                               "SAMPLE SIZE: M\n");
         }},
        // Rule 2 lacks a number and rule 3 has words for numbers.
        {kFolder, QStringLiteral("too-few-tokens.rul"),
         [] {
             return QByteArray("SIZE LIST: S M L\n"
                               "SAMPLE SIZE: M\n"
                               "RULE: DELTA 1\n"
                               "-0.25,0.125 0,0 0.25,-0.125\n"
                               "RULE: DELTA 2\n"
                               "-0.25,0.125 0,0 0.25\n"
                               "RULE: DELTA 3\n"
                               "a,b c,d e,f\n");
         }},
    };
}

} // namespace QuilvanixTest
