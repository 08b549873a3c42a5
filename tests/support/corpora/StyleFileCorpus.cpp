// Style files: the built-in defaults as the generator of the shipped file
// writes them, settings as hand-edited files hold them, and broken files.

#include "support/corpora/CorpusCatalogue.h"

#include "tools/StyleFileWriter.h"

namespace QuilvanixTest {

namespace {

const QString kStyleFile = QStringLiteral("StyleFile");

// Valid settings that a broken file carries before its fault.
const QByteArray kSettings = "<SelectingColor R=\"10\" G=\"20\" B=\"30\" A=\"40\"/>\n"
                             "<TackPointSize Value=\"9.5\"/>\n";

} // namespace

std::vector<CorpusFile> StyleFileCorpus()
{
    return {
        {kStyleFile, QStringLiteral("defaults.xml"), [] { return Quilvane::MakeDefaultStyleFile(); }},
        // An edited file: another root and version, CR LF, comments, a nested
        // and a repeated element, and numbers written loosely.
        {kStyleFile, QStringLiteral("edited-crlf.xml"),
         [] {
             return QByteArray("<?xml version=\"1.0\"?>\r\n<Preferences Version=\"2.7\">\r\n"
                               "  <!-- edited by hand -->\r\n"
                               "  <SelectingColor R=\" 200 \" G=\"12.5\" B=\"0\"/>\r\n"
                               "  <Group><TackPointSize Value=\"40\"/></Group>\r\n"
                               "  <BlockBox_Color R=\"59.5\" G=\"1\" B=\"61.5\" A=\"255\"/>\r\n"
                               "  <BlockBox_Color R=\"1\" G=\"1\" B=\"1\" A=\"1\"/>\r\n"
                               "  <Seam_Allowance_Outline_Thickness Value=\"2.9\"/>\r\n"
                               "  <PipingUITransparent Value=\"0\"/>\r\n"
                               "</Preferences>\r\n");
         }},
        {kStyleFile, QStringLiteral("open-element.xml"), [] { return "<Style>\n" + kSettings + "<Open>\n"; }},
        {kStyleFile, QStringLiteral("two-roots.xml"), [] { return "<Style>\n" + kSettings + "</Style>\n<Style/>\n"; }},
        {kStyleFile, QStringLiteral("no-root.xml"),
         [] { return QByteArray("<?xml version=\"1.0\"?>\n<!-- no settings -->\n"); }},
    };
}

} // namespace QuilvanixTest
