// The control drawing from end to end, as a user gets it: a control system
// on the reference catalogue with groups, system controllers, VXC items,
// PI/AI/DIDO controllers and ventilation units over two system pages and
// the ventilation page goes through "Output to AutoCAD" and the
// page-setting dialog; every page's tmp.scr is replayed and its picture
// written, and the printing leaves the project as it was.
#include <QComboBox>
#include <QFile>
#include <QDir>
#include <QPushButton>
#include <QTemporaryDir>
#include "autocad/AcDrawingPages.h"
#include "autocad/AcPrint.h"
#include "autocad/AcScrOutput.h"
#include "autocad/ui/AcPageSettingDialog.h"
#include "autocad/ui/AcPageSettingLstCtrl.h"
#include "calclib/interface/Corvalis.h"
#include "framework/Archive.h"
#include "framework/QuorPaths.h"
#include "framework/ScriptedUi.h"
#include "model/DeviceDepthPriIterator.h"
#include "model/DeviceTypeCode.h"
#include "model/IndoorAttribute.h"
#include "support/ControlNetworkFixture.h"
#include "../AutoCadPrintFixture.h"
#include "support/GuiTestSupport.h"
#include "support/ScriptReplay.h"

using namespace netfix;

namespace {

class ControlRoute : public AutoCadPrintTest {
protected:
    void ReadFromProgramFolder() override
    {
        // The reference catalogue and the library tables are read from beside
        // the program; the scripts then name a fixed block folder.
        LoadCatalogue(m_app->CatalogueSet(), QuorPaths::ProgramDir());
        GetTwinningKitCount(QStringLiteral("-"));
    }
    static QStringList Script()
    {
        QFile f(QuorPaths::WorkDir() + QStringLiteral("/tmp.scr"));
        if (!f.open(QIODevice::ReadOnly))
            return {};
        return QString::fromLatin1(f.readAll()).split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
    }
    static CIndoorDevice* At(CDevice* parent, int port, const char* model)
    {
        return Unit(parent, port, model);
    }
    CGroup* GroupOf(const char* name, std::initializer_list<CIndoorDevice*> units, const char* remote)
    {
        return Group(name, units, {remote});
    }
    static void AddVxc(CGroup* g, int connection)
    {
        auto v = std::make_unique<CVXC>();
        v->m_strModel = QStringLiteral("KAX-VX10A");
        v->m_nConnection = connection;
        g->AddVXC(std::move(v));
    }
    CSystemController* Controller(const char* model, int connection, std::initializer_list<CGroup*> groups)
    {
        CSystemController* c = ListController(model);
        c->m_nConnection = connection;
        for (CGroup* g : groups)
            g->AddSystemController(c);
        return c;
    }
    CAerwyn* Vent(const char* group, const char* model, int connection)
    {
        CAerwyn* a = Aerwyn(group);
        a->m_strModel = QString::fromLatin1(model);
        a->m_nConnection = connection;
        return a;
    }
    CDCMC* PiAiDido(const char* model, int connection, int systemIndex)
    {
        CDCMC* d = Dcmc();
        d->m_strModel = QString::fromLatin1(model);
        d->m_nConnection = connection;
        d->m_nSystemIndex = systemIndex;
        P().RebindDcmcSystems();
        return d;
    }

    // A heat-pump system of three units on page 1, another of two units on
    // page 2, and a ventilation group of its own: a design that passes the
    // system checks, so that the program opens it and prints it too.
    void BuildControlSystem()
    {
        CSystem* k = AddSystem("K", "TAVK-P200YHM-A");
        k->SetName(QStringLiteral("Heat pump"));
        CDevice* j1 = Hang(k->GetRoot(), 0, kJoint, "BQJ-Y102S-G2");
        CIndoorDevice* u1 = At(j1, 0, "ROLA-P40DGQ-N");
        CDevice* j2 = Hang(j1, 1, kJoint, "BQJ-Y102S-G2");
        CIndoorDevice* u2 = At(j2, 0, "ROLA-P40DGQ-N");
        CIndoorDevice* u3 = At(j2, 1, "RONE-P32DKT-N");
        CSystem* q = AddSystem("K", "TAVK-P200YHM-A");
        q->SetName(QStringLiteral("Heat pump 2"));
        CDevice* j3 = Hang(q->GetRoot(), 0, kJoint, "BQJ-Y102S-G2");
        CIndoorDevice* q1 = At(j3, 0, "ROLA-P63DGQ-N");
        CIndoorDevice* q2 = At(j3, 1, "ROKA-P63DGQ-N");

        CGroup* g1 = GroupOf("G1", {u1, u2}, "KIR-A11MA");
        CGroup* g2 = GroupOf("G2", {u3}, "KIR-E30MAA");
        CGroup* g3 = GroupOf("G3", {q1}, "KIR-E30MAA");
        CGroup* g4 = GroupOf("G4", {q2}, "KIR-A11MA");
        GroupOf("V1", {}, "XN-52SF-E");
        AddVxc(g2, 1); // on the first system's line
        AddVxc(g4, 0); // on the centralized line
        Controller("RE-50", 2, {g1, g2, g3, g4});
        Controller("KAX-SC32SRA", 1, {g3});
        // On TB5, interlocked with G1, in a ventilation group of its own.
        GroupOf("VG", {}, "XN-52SF-E");
        g1->AddAerwyn(Vent("VG", "AWX-250RX-E", 0));
        Vent("V1", "AWX-150RX-E", 1);
        PiAiDido("KAX-DD10A", 0, 0);
        PiAiDido("KAX-PI10A", 1, 1);
    }
    QByteArray Saved()
    {
        if (m_counter < 0)
            m_counter = CIndoorAttribute::GetSequenceCounter();
        CIndoorAttribute::SetSequenceCounter(m_counter);
        CArchive ar;
        m_doc->Serialize(ar);
        return ar.Data();
    }
    std::vector<int> UnitNumbers()
    {
        std::vector<int> out;
        for (int s = 0; s < P().GetSystemCount(); ++s) {
            CDeviceDepthPriIterator walk(P().GetSystem(s)->GetRoot());
            for (CDevice* d = walk.Next(); d; d = walk.Next())
                if (d->GetDeviceType() == kDeviceTypeIndoor)
                    out.push_back(d->GetSequenceNumber());
        }
        return out;
    }

    int m_counter = -1;
};

} // namespace

TEST_F(ControlRoute, OutputToAutoCadPrintsBothSystemPagesAndTheVentilationPage)
{
    BuildControlSystem();
    // The same project as a file beside the pictures, to print by hand.
    const QString folder = QDir(QCoreApplication::applicationDirPath()).absoluteFilePath(QStringLiteral("../screenshots/autocad"));
    QDir().mkpath(folder);
    EXPECT_EQ(m_doc->OnSaveDocument(folder + QStringLiteral("/control_route.vdz")), 1);
    CScriptedUi ui;
    std::vector<QStringList> scripts;
    ui.OnDialog(CAcPrint::kPageSettingDialogId, [&](void* data) {
        CAcPageSettingDialog d(static_cast<CQuorProjectDoc*>(data));
        d.show();
        CAcPageSettingLstCtrl* list = d.List();
        EXPECT_EQ(list->GetItemCount(), 3); // two systems and the ventilation row
        QTest::mouseClick(d.ControlAs<QPushButton>(3), Qt::LeftButton); // a page per system
        auto* combo = d.ControlAs<QComboBox>(1059);
        EXPECT_EQ(combo->count(), 3);
        for (int page = 0; page < combo->count(); ++page) {
            combo->setCurrentIndex(page);
            QTest::mouseClick(d.ControlAs<QPushButton>(4), Qt::LeftButton);
            scripts.push_back(Script());
        }
        SaveScreenshot(&d, QStringLiteral("autocad/control_route_page_setting"));
        QTest::mouseClick(d.ControlAs<QPushButton>(2), Qt::LeftButton);
        return kIdCancel;
    });
    ASSERT_NO_THROW(CAcPrint::OutputToAutoCad(m_doc.get()));
    for (const auto& m : ui.messages)
        ADD_FAILURE() << m.text.toStdString();
    ASSERT_EQ(scripts.size(), 3u);
    EXPECT_EQ(m_starter.starts, 3);

    const QRectF sheet(-0.5, -0.5, 421, 298);
    const char* names[] = {"control_route_page_1", "control_route_page_2", "control_route_ventilation_page"};
    for (size_t page = 0; page < scripts.size(); ++page) {
        SCOPED_TRACE(names[page]);
        const QStringList& l = scripts[page];
        ASSERT_FALSE(l.isEmpty());
        EXPECT_EQ(l.front(), ";orda.dwg");
        EXPECT_EQ(l.back(), "_redraw");
        ScriptReplay replay;
        ASSERT_TRUE(replay.Run(l)) << replay.error().toStdString();
        const QString picture = replay.Save(QString::fromLatin1(names[page]));
        QFile script(picture.chopped(4) + QStringLiteral(".scr"));
        if (script.open(QIODevice::WriteOnly))
            script.write((l.join(QLatin1Char('\n')) + QLatin1Char('\n')).toLatin1());
        EXPECT_EQ(replay.UnlistedBlocks(), QStringList());
        for (const ReplayEntity& e : replay.Entities())
            for (const QPointF& p : e.points)
                EXPECT_TRUE(sheet.contains(p)) << e.text.toStdString() << " at " << p.x() << "," << p.y();
    }
    const QStringList& first = scripts[0];
    const QStringList& second = scripts[1];
    const QStringList& vent = scripts[2];
    auto has = [](const QStringList& l, const char* part) { return !l.filter(QLatin1String(part)).isEmpty(); };
    // Page 1: the heat-pump units with their remote controllers, the VXC
    // item and the DIDO controller of the system's line, the ventilation
    // unit of group G1, the central controller's column and the title.
    EXPECT_TRUE(has(first, "/FP-IDU1A_0.dwg"));
    EXPECT_TRUE(has(first, "/FP-IDU1B_0.dwg"));
    EXPECT_TRUE(has(first, "/FP-IDU4B_0.dwg"));
    EXPECT_TRUE(has(first, " -VX10A"));
    EXPECT_TRUE(has(first, "FP-DCMC2"));
    EXPECT_TRUE(has(first, "FP-AW1"));
    EXPECT_TRUE(has(first, "FP-SC-RE50"));
    EXPECT_FALSE(has(first, "FP-DCMC1"));
    // Page 2: the second system's units, the group remote controller on the
    // outdoor unit's line, and what the centralized line carries after the
    // last system: the VXC item of G4 and the PI controller.
    EXPECT_TRUE(has(second, "/FP-IDU1A_0.dwg"));
    EXPECT_TRUE(has(second, "/FP-IDU6B_0.dwg"));
    EXPECT_TRUE(has(second, "FP-SC-KAXSC32SRA")) << second.filter("SC").join('\n').toStdString();
    EXPECT_TRUE(has(second, "FP-DCMC1"));
    EXPECT_FALSE(has(second, "FP-AW1"));
    // The ventilation page: only the unit of its own group.
    EXPECT_TRUE(has(vent, "FP-AW1"));
    EXPECT_FALSE(has(vent, "FP-IDU"));
    EXPECT_EQ(P().GetSystemCount(), 2); // the page restriction is lifted
}

TEST_F(ControlRoute, PrintingEveryPageLeavesTheProjectAsItWas)
{
    BuildControlSystem();
    // A ventilation unit on TB5 whose group text names a group of indoor
    // units (a file can say so): the group keeps its units.
    CGroup* g2 = P().FindGroupByName(QStringLiteral("G2"), Qt::CaseSensitive);
    ASSERT_TRUE(g2);
    g2->AddAerwyn(Vent("G2", "AWX-250RX-E", 0));
    // The state the output command leaves before the dialog opens.
    P().UpdatePowerSupplyUnit();
    std::vector<int> codes;
    P().ValidateControlNetwork(codes);
    m_doc->SetModifiedFlag(false);
    const QByteArray before = Saved();
    const std::vector<int> numbers = UnitNumbers();
    CScriptedUi ui;
    CAcDrawingPages pages;
    pages.AddPageEnd(1);
    pages.AddPageEnd(2);
    pages.AddPageEnd(3);
    for (int page = 1; page <= 3; ++page) {
        pages.SetCurrentPage(page);
        EXPECT_EQ(CAcPrint::PrintDrawing(&P(), pages, SAcPageChoices{}, page == 3 ? 1 : 0, -1, true), 1);
    }
    EXPECT_TRUE(ui.messages.empty());
    EXPECT_EQ(UnitNumbers(), numbers);
    EXPECT_FALSE(m_doc->IsModified());
    const QByteArray after = Saved();
    qsizetype at = 0;
    while (at < before.size() && at < after.size() && before[at] == after[at])
        ++at;
    EXPECT_EQ(after.size(), before.size());
    EXPECT_EQ(at, before.size()) << before.mid(std::max<qsizetype>(0, at - 40), 80).toHex(' ').toStdString() << "\n"
                                 << after.mid(std::max<qsizetype>(0, at - 40), 80).toHex(' ').toStdString();
}
