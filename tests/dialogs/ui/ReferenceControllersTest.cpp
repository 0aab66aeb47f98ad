/*
 * Opens the main controller dialog on the catalogue the base fixture provides and checks which
 * models its lists offer. Two series reach a model by two routes: from an attribute that already
 * names it, and from a series and kind with no attribute. A third system then checks that those
 * models are left out. The whole sequence runs once without writing an area and once with Europe
 * stored in the settings.
 */
#include <QComboBox>

#include "dialogs/ui/DVParentUnitDlg.h"
#include "framework/ScriptedUi.h"
#include "model/DVControllerAttribute.h"
#include "model/ReferenceCatalogue.h"
#include "support/GuiTestSupport.h"

namespace {

// A null widget, or one that is no combo box, gives an empty list because the loop condition tests
// the cast, so a contains check fails there instead of crashing.
QStringList Entries(QWidget* combo)
{
    QStringList out;
    auto* c = qobject_cast<QComboBox*>(combo);
    for (int i = 0; c && i < c->count(); ++i)
        out << c->itemText(i);
    return out;
}

class ReferenceControllersTest : public ReferenceCatalogueTest {
protected:
    CScriptedUi m_ui;
};

} // namespace

// The shipped catalogue answers the main controller dialog for hybrid and
// DOA controllers both as new units of their series and, looked up under
// "Q3", for Change and Detail; a Q3 system never offers them.
TEST_F(ReferenceControllersTest, HybridAndDoaControllersAnswerBothPaths)
{
    for (const char* area : {"", "Europe"}) {
        SCOPED_TRACE(area);
        if (*area)
            CSettingsStore::Instance().WriteString(QLatin1String(CSettingsStore::kUserKey), QStringLiteral("Area"),
                                                   QString::fromLatin1(area));
        const struct {
            const char* system;
            const char* model;
            int kind;
        } cases[] = {{"HVN", "BQH-P8V-A", 129}, {"DOA", "BQD-P10V-GD", 25}};
        for (const auto& c : cases) {
            SCOPED_TRACE(c.system);
            CSystem* s = AddSystem(c.system);
            for (int mode : {1, 2}) {
                CDVControllerAttribute a;
                a.SetModelName(QString::fromLatin1(c.model));
                CDVParentUnitDlg dlg;
                // The system and mode are in place before SetAttribute, and the lists are read
                // after OnInitDialog.
                dlg.m_pSystem = s;
                dlg.m_nMode = mode;
                dlg.SetAttribute(&a);
                ASSERT_FALSE(dlg.IsTypeUnavailable());
                dlg.OnInitDialog();
                EXPECT_TRUE(Entries(Ctl(&dlg, 1016)).contains(QString::fromLatin1(c.model)));
                EXPECT_EQ(dlg.GetModelName(), QString::fromLatin1(c.model));
            }
            CDVParentUnitDlg fresh;
            fresh.m_pSystem = s;
            fresh.SetNewUnit(QString::fromLatin1(c.system), c.kind);
            EXPECT_FALSE(fresh.IsTypeUnavailable());
            fresh.OnInitDialog();
            EXPECT_TRUE(Entries(Ctl(&fresh, 1016)).contains(QString::fromLatin1(c.model)));
        }
        CSystem* q3 = AddSystem("Q3");
        for (int kind : {24, 25}) {
            CDVParentUnitDlg dlg;
            dlg.m_pSystem = q3;
            dlg.SetNewUnit(QStringLiteral("Q3"), kind);
            ASSERT_FALSE(dlg.IsTypeUnavailable());
            dlg.OnInitDialog();
            EXPECT_FALSE(Entries(Ctl(&dlg, 1015)).contains(QStringLiteral("HDV controller")));
            // BQH models are excluded by prefix but the DOA model by its full name, so other BQD
            // models may still be listed.
            for (const QString& m : Entries(Ctl(&dlg, 1016)))
                EXPECT_FALSE(m.startsWith(QLatin1String("BQH")) || m == QLatin1String("BQD-P10V-GD")) << qPrintable(m);
        }
    }
    EXPECT_TRUE(m_ui.messages.empty());
}
