#pragma once

#include <gtest/gtest.h>

#include <memory>

#include <QApplication>
#include <QFocusEvent>
#include <QLineEdit>
#include <QString>

#include "Dialog/PhysicalPropertyEmulator/PPEMainWidget.h"
#include "Dialog/PhysicalPropertyEmulator/PPEWizardPage.h"
#include "Simulation/PhysicalProperty.h"
#include "Source/Ingredient/Library/Library.h"
#include "Source/PatternEditor/Fabric/Fabric.h"
#include "support/TestEnvironment.h"
#include "support/widgets/WidgetEvents.h"

namespace QuilvanixTest {

// A real wizard on a new fabric, with the page lookups and the typing of the
// measurement pages' tests.
class PPEWizardPagesFixture : public ::testing::Test {
protected:
    void SetUp() override
    {
        wizard = std::make_unique<Quilvane::PPEMainWidget>(
            Quilvane::DialogContext{Quilvane::Library::GetInstance(), nullptr, nullptr}, nullptr);
        wizard->StartNewFabric();
        Messages().Reset();
    }

    Quilvane::PPEWizardPage* Page(int index) const { return wizard->GetPage(index); }
    Quilvane::PhysicalProperty_RawData& Raw() const { return *wizard->GetFabric()->GetRawData(); }
    template <typename T>
    T* Find(int page, const QString& name) const
    {
        T* child = Page(page)->findChild<T*>(name);
        EXPECT_NE(child, nullptr) << name.toStdString();
        return child;
    }
    template <typename T>
    T* Find(int page, const char* name) const
    {
        return Find<T>(page, QString::fromLatin1(name));
    }
    QLineEdit* Edit(int page, const QString& name) const { return Find<QLineEdit>(page, name); }
    QLineEdit* Edit(int page, const char* name) const { return Find<QLineEdit>(page, name); }
    // The page made current and entered, as Next from its predecessor does.
    void Arrive(int index) const
    {
        wizard->GoToPage(index);
        Page(index)->EnterPage();
    }
    static void TypeText(QLineEdit* edit, const QString& text)
    {
        edit->clear();
        Type(edit, text);
    }
    static void Leave(QLineEdit* edit)
    {
        QFocusEvent out(QEvent::FocusOut, Qt::OtherFocusReason);
        QApplication::sendEvent(edit, &out);
    }

    std::unique_ptr<Quilvane::PPEMainWidget> wizard;
};

} // namespace QuilvanixTest
