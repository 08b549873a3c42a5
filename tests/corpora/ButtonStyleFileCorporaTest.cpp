// The button style package corpus: each package read by its style's package
// reader with the outcome its row expects. A refused package, applied to a
// held style, leaves that style's record as it was.
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "Simulation/Base/KqVariantMap.h"
#include "Source/Ingredient/Trim/ButtonHeadStyle.h"
#include "Source/Ingredient/Trim/ButtonHoleStyle.h"
#include "support/corpora/CorpusTable.h"

using namespace Quilvane;
using namespace QuilvanixTest;

namespace {

const QString kFolder = QStringLiteral("ButtonStyleFile");

// Saves a style into a map, so that two states of it can be compared as a whole with one ==.
template <class Style>
KqVariantMap RecordOf(Style& style)
{
    KqVariantMap map;
    style.Save(map);
    return map;
}

} // namespace

TEST(ButtonStyleFileCorpus, EachPackageLoadsOrIsRefusedAsItsRowSays)
{
    // The check runs only after a successful load, so refused rows carry none. An empty
    // std::function throws when called, which is why the loop tests it first.
    struct Row {
        QString name;
        Expect expect;
        std::function<void(const ButtonStyleBase&)> check;
    };
    const std::vector<Row> rows = {
        {QStringLiteral("written.btn"), Expect::Loads,
         [](const ButtonStyleBase& style) {
             EXPECT_EQ(style.GetName(), QStringLiteral("Written"));
             EXPECT_NEAR(style.GetPlanarSize(), 15.0f, 1e-3f);
             EXPECT_NE(style.GetMatShape(), nullptr);
         }},
        {QStringLiteral("written.bth"), Expect::Loads,
         [](const ButtonStyleBase& style) {
             // The cast holds because this row's file ends in .bth, for which the loop below
             // builds a ButtonHoleStyle.
             const auto& hole = static_cast<const ButtonHoleStyle&>(style);
             // A failed ASSERT returns from this lambda only: the size check is skipped, but the
             // loop goes on with the next row.
             ASSERT_NE(hole.GetPrintTexture(), nullptr);
             EXPECT_NEAR(hole.GetPrintSize().x, 20.0f, 1e-3f);
         }},
        // Version 1 lacks the planar size: the model's width stands in.
        {QStringLiteral("older-v1.btn"), Expect::LoadsAsOld,
         [](const ButtonStyleBase& style) {
             EXPECT_EQ(style.GetName(), QStringLiteral("Older"));
             EXPECT_NEAR(style.GetPlanarSize(), 10.0f, 1e-3f);
             EXPECT_NE(style.GetMatShape(), nullptr);
         }},
        {QStringLiteral("older-v2.btn"), Expect::LoadsAsOld,
         [](const ButtonStyleBase& style) { EXPECT_FLOAT_EQ(style.GetPlanarSize(), 12.0f); }},
        {QStringLiteral("not-a-map.btn"), Expect::Refused, nullptr},
        {QStringLiteral("map-without-style.btn"), Expect::Refused, nullptr},
        {QStringLiteral("no-record.btn"), Expect::Refused, nullptr},
        {QStringLiteral("cut-record.btn"), Expect::Refused, nullptr},
        {QStringLiteral("cut-container.btn"), Expect::Refused, nullptr},
    };
    ExpectTableCoversCorpus(kFolder, NamesOf(rows));

    for (const Row& row : rows) {
        const QString path = CorpusPath(kFolder, row.name);
        // The extension alone decides which style class reads the package: .btn is a button head,
        // anything else a button hole.
        const bool head = row.name.endsWith(QLatin1String(".btn"));
        // The constructors report success through this reference, since a constructor returns
        // nothing. The style object exists even when its package was refused, so it may be
        // inspected only if this is true.
        bool ok = false;
        std::unique_ptr<ButtonStyleBase> read;
        if (head)
            read = std::make_unique<ButtonHeadStyle>(path, false, false, 0, ok, false, true);
        else
            read = std::make_unique<ButtonHoleStyle>(path, false, false, 0, ok, false, true);
        EXPECT_EQ(ok, row.expect != Expect::Refused) << qUtf8Printable(row.name);
        if (ok && row.check)
            row.check(*read);
        // Tries the refused package a second time, now through LoadFromFile on a style that
        // already exists. All five refused rows are .btn files, so a button head is enough here.
        if (row.expect == Expect::Refused && head) {
            ButtonHeadStyle held;
            // Gives the style a state of its own, so that a failed load that reset it to its
            // defaults would show as a changed record.
            held.SetName(QStringLiteral("Held"));
            // Taken after the naming and before the load, so it is exactly the state the refusal
            // has to preserve.
            const KqVariantMap before = RecordOf(held);
            EXPECT_FALSE(held.LoadFromFile(path, true, true)) << qUtf8Printable(row.name);
            EXPECT_TRUE(RecordOf(held) == before) << qUtf8Printable(row.name);
        }
    }
}
