// The three prints as the dialogs run them: a throw out of the drawing
// writes and starts nothing and leaves every system counted again; a start
// that fails shows 326 with the script's path in each of them.
#include <QFile>
#include <QTemporaryDir>
#include "autocad/AcDrawingPages.h"
#include "autocad/AcPrint.h"
#include "autocad/AcScrGenerator.h"
#include "autocad/AcScrOutput.h"
#include "document/HubItem.h"
#include "document/HubSkeleton.h"
#include "framework/QuorPaths.h"
#include "framework/ScriptedUi.h"
#include "support/ControlNetworkFixture.h"
#include "AutoCadPrintFixture.h"

using namespace netfix;

namespace {

class Print : public AutoCadPrintTest {
protected:
    static QByteArray Written()
    {
        QFile f(CAcScrGenerator::GetScriptPath());
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("(none)");
    }

};

} // namespace

TEST_F(Print, AThrowOutOfTheDrawingWritesAndStartsNothingAndEverySystemCountsAgain)
{
    // A close-control set whose record names one unit, with none in its
    // tree: its drawer throws.
    CatalogueText t;
    t.Outdoor("LH", "PR-LH", {{8, "320"}, {74, "1"}});
    t.Any(41, "LH", "setsubipac", "Close control", "PR-LH", "ITEM_IDU14", "0",
          {{8, "1"}, {9, "1"}, {10, "PR-LM"}, {15, "1"}, {16, "PR-LI"}, {21, "1"}, {40, "1"}});
    ParseDeviceCatalogueText(std::string_view(t.Text()), m_app->CatalogueSet());
    Units(AddSystem("K", "K-O1")->GetRoot(), 0, 2, "K-I");
    AddSystem("LH", "PR-LH");
    // The second system alone on page 2; an earlier script stays as it was.
    ASSERT_EQ(CAcPrint::WriteAndStart({QStringLiteral("old")}, true), 1);
    m_starter.starts = 0;
    CAcDrawingPages pages;
    pages.AddPageEnd(1);
    pages.AddPageEnd(2);
    pages.SetCurrentPage(2);
    CScriptedUi ui;
    EXPECT_EQ(CAcPrint::PrintDrawing(&P(), pages, SAcPageChoices{}, 0, -1, true), 0);
    ASSERT_EQ(ui.messages.size(), 1u);
    EXPECT_FALSE(ui.messages[0].text.startsWith(QStringLiteral("Please select the path of AutoCAD.")));
    EXPECT_EQ(m_starter.starts, 0);
    EXPECT_EQ(Written(), QByteArray("old\r\n"));
    EXPECT_EQ(P().GetSystemCount(), 2);
    EXPECT_EQ(P().CountIndoorUnits(), 2);
}

TEST_F(Print, AFailedStartShowsThePathOfTheScriptInEveryPrint)
{
    Units(AddSystem("K", "K-O1")->GetRoot(), 0, 2, "K-I");
    CHubSkeleton& tree = m_doc->GetLanTree();
    tree.m_root = std::make_unique<CHubItem>(kHubPc, nullptr, &tree);
    CHubItem* pc = tree.m_root.get();
    pc->m_strSymbol = QStringLiteral("PC1");
    pc->m_children.clear();
    pc->m_children.push_back(std::make_unique<CHubItem>(kHubHub8, pc, &tree));
    m_starter.answer = false;
    const QString path = CAcScrGenerator::GetScriptPath();
    const struct {
        const char* print;
        std::function<int()> run;
    } prints[] = {
        {"drawing",
         [&] {
             CAcDrawingPages pages;
             pages.AddPageEnd(1);
             pages.SetCurrentPage(1);
             return CAcPrint::PrintDrawing(&P(), pages, SAcPageChoices{}, 0, -1, true);
         }},
        {"adapter sheet", [&] { return CAcPrint::PrintAdapterSheet(m_doc.get()); }},
        {"LAN sheet", [&] { return CAcPrint::PrintLanSheet(m_doc.get()); }},
    };
    for (const auto& p : prints) {
        SCOPED_TRACE(p.print);
        CScriptedUi ui;
        m_starter.starts = 0;
        EXPECT_EQ(p.run(), 1); // the script is written
        EXPECT_EQ(m_starter.starts, 1);
        ASSERT_EQ(ui.messages.size(), 1u);
        EXPECT_TRUE(ui.messages[0].text.startsWith(QStringLiteral("Please select the path of AutoCAD.")));
        EXPECT_TRUE(ui.messages[0].text.contains(path)) << ui.messages[0].text.toStdString();
        EXPECT_TRUE(Written().endsWith("_redraw\r\n"));
    }
}
