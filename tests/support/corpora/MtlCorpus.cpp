// MTL material libraries as other tools write them: colours, opacity in its
// three forms, map paths with blanks, statements this reader skips, and
// damaged libraries. No writer of ours makes this exact text, so the files
// are laid out here.

#include "support/corpora/CorpusCatalogue.h"

namespace QuilvanixTest {

namespace {

const QString kMtl = QStringLiteral("Mtl");

} // namespace

std::vector<CorpusFile> MtlCorpus()
{
    return {
        {kMtl, QStringLiteral("skin.mtl"),
         [] {
             return QByteArray("# skin and cloth\nnewmtl skin\nKa 0.2 0.2 0.2\nKd 0.8 0.6 0.5\nKs 0 0 0\nNs 96\n"
                               "d 0.5\nillum 2\nNi 1.45\nKe 0 0 0\nmap_Bump bump.png\n"
                               "map_Kd textures/skin diffuse.png  \n\nnewmtl cloth\nKd 1.5 -0.2 0.5\nTr 0.9\n"
                               "map_d cloth-alpha.png\n");
         }},
        {kMtl, QStringLiteral("transmission-crlf.mtl"),
         [] { return QByteArray("newmtl glass\r\nTf 0 0 0\r\nnewmtl clear\r\nTf 1 1 1\r\nd 0.3\r\nTr 0.9\r\n"); }},
        // Statements before the first newmtl have no material to go to.
        {kMtl, QStringLiteral("before-first-material.mtl"),
         [] { return QByteArray("Kd 1 0 0\nd 0.1\nmap_Kd stray.png\nnewmtl only\nKd 0 0 1\n"); }},
        {kMtl, QStringLiteral("long-name.mtl"),
         [] { return "newmtl " + QByteArray(2000, 'n') + "\nmap_Ka " + QByteArray(1500, 'p') + ".png\nd 0.25\n"; }},
        {kMtl, QStringLiteral("comments-only.mtl"), [] { return QByteArray("# no material\n\n   \r\n"); }},
        // A number missing: the read stops there, keeping what came before.
        {kMtl, QStringLiteral("missing-number.mtl"),
         [] { return QByteArray("newmtl first\nKd 0.25 0.5 0.75\nNs\nnewmtl second\n"); }},
    };
}

} // namespace QuilvanixTest
