#include <memory>
#include <gtest/gtest.h>

#include "control/Aerwyn.h"
#include "document/Project.h"
#include "document/ProjectDoc.h"

// A group has at most one main ventilation unit: the document answers
// whether a unit other than the one being edited already is it.
TEST(MainAerwyn, OtherMainUnitOfTheCurrentControlSystem)
{
    CQuorProjectDoc doc{CQuorProjectDoc::NoCatalogue{}};
    CProject& p = *doc.GetCurrentProject();
    auto unit = [&p](const char* group, int main) {
        auto a = std::make_unique<CAerwyn>();
        a->SetGroupName(QString::fromLatin1(group));
        a->m_nMain = main;
        return p.AppendAerwyn(std::move(a));
    };
    CAerwyn* hallMain = unit("Hall", 1);
    CAerwyn* hallOther = unit("Hall", 0);
    unit("Lobby", 0);
    const CAerwyn stranger;

    EXPECT_EQ(doc.HasOtherMainAerwyn(QStringLiteral("Hall"), hallOther), 1);
    EXPECT_EQ(doc.HasOtherMainAerwyn(QStringLiteral("Hall"), &stranger), 1);
    EXPECT_EQ(doc.HasOtherMainAerwyn(QStringLiteral("Hall"), nullptr), 1);
    // The main unit itself, a group without a main unit, another case, no name.
    EXPECT_EQ(doc.HasOtherMainAerwyn(QStringLiteral("Hall"), hallMain), 0);
    EXPECT_EQ(doc.HasOtherMainAerwyn(QStringLiteral("Lobby"), &stranger), 0);
    EXPECT_EQ(doc.HasOtherMainAerwyn(QStringLiteral("hall"), &stranger), 0);
    EXPECT_EQ(doc.HasOtherMainAerwyn(QString(), &stranger), 0);
    // A copy keeps the id, so a dialog's copy of the main unit is still it.
    const CAerwyn copy(*hallMain);
    EXPECT_EQ(doc.HasOtherMainAerwyn(QStringLiteral("Hall"), &copy), 0);
}
