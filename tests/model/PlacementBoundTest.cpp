// Every edit that places devices keeps them inside what the project reader
// takes, next to a device at the diagram's bound: saved and opened again.
#include "ReferenceCatalogue.h"

#include <algorithm>
#include <climits>
#include <functional>
#include <QTemporaryDir>

#include "catalogue/CatalogueLookup.h"
#include "catalogue/ItemKind.h"
#include "framework/ScriptedUi.h"
#include "model/DVControllerMasterDevice.h"
#include "model/DeviceTypeCode.h"
#include "model/JointDevice.h"
#include "model/PipeJointDevice.h"
#include "support/HangDevice.h"

namespace {

// The reader's bounds: a device's rectangle 999,980 either way, a pipe's
// point 1,000,000.
constexpr int kDeviceBound = 999980;
constexpr int kPointBound = 1000000;

struct Reach {
    int device = INT_MIN;
    int point = INT_MIN;
};

void Measure(CDevice* d, Reach& reach)
{
    const CRect& r = d->Rect();
    reach.device = std::max({reach.device, r.left, r.right});
    auto* parent = dynamic_cast<CParentDevice*>(d);
    if (!parent)
        return;
    for (int i = 0; i < parent->PipeCount(); ++i) {
        CPipeDevice* pipe = parent->PipeAt(i);
        for (const CPipeDevice* p : {pipe, static_cast<CPipeDevice*>(pipe->m_pJoint)}) {
            if (!p)
                continue;
            reach.device = std::max({reach.device, p->Rect().left, p->Rect().right});
            reach.point = std::max({reach.point, p->m_seg1.x1, p->m_seg1.x2, p->m_seg2.x1, p->m_seg2.x2});
        }
    }
    for (int i = 0; i < parent->ChildCount(); ++i)
        Measure(parent->ChildAt(i), reach);
}

CParentDevice* AsParent(CDevice* d) { return dynamic_cast<CParentDevice*>(d); }
CParentDevice* Root(CSystem* s) { return AsParent(s->GetRoot()); }

QString FirstModel(const char* series, int kind)
{
    QString model;
    GetFirstModelOfItemKind(QString::fromLatin1(series), kind, &model);
    return model;
}

// The device the program's drop makes on the target's place, as the palette's
// dialogs leave it.
CDevice* Made(CSystem* s, CDevice* target, int kind, const QString& model)
{
    CDevice* d = CreateDevice(s, target->GetParent(), kind, target->Rect(), model);
    d->SetModel(model);
    return d;
}

// One placing edit: the system it runs in, the tree made near the origin
// with the device the edit acts on, the edit, and what the edit left.
struct PlacingEdit {
    const char* what;
    const char* series;
    const char* outdoor;
    // How far right of the target's right edge the edit places its farthest
    // device or pipe point, by the placing rules (branches 79 to 151 right
    // of a joint or header, 72 to 144 of a DLV outdoor unit, a packaged
    // unit's pipes to 74, the outdoor unit's first to 72, a shifted joint's
    // pipes 50 further than 80, to 130), worked out by hand.
    int reach;
    bool point; // the farthest is a pipe's point, else a device's edge
    std::function<CDevice*(CSystem*)> target;
    std::function<void(CSystem*, CDevice*)> edit;
    std::function<bool(CSystem*)> edited;
};

class PlacementBoundTest : public ReferenceCatalogueTest {
protected:
    void SetUp() override
    {
        ReferenceCatalogueTest::SetUp();
        ASSERT_TRUE(m_dir.isValid());
    }
    // A fresh document for each case.
    void NewDocument()
    {
        s_app->SetActiveProjectDoc(nullptr);
        m_doc = std::make_unique<CQuorProjectDoc>(CQuorProjectDoc::NoCatalogue{});
        s_app->SetActiveProjectDoc(m_doc.get());
    }

    // Runs the edit with its target's right edge moved to right, then saves
    // and opens the project again.
    void RunPlacingEdit(const PlacingEdit& e, const std::string& where, int right, int bound);
    // A joint whose first branch ends at the bound, a device of the kind
    // (-1: none) on its second, laid out, saved and opened again.
    void HangBelowTheBound(int kind, const char* model, int type);

    QTemporaryDir m_dir;
    CScriptedUi m_ui;
};

} // namespace

TEST_F(PlacementBoundTest, EachPlacingEditNextToTheBoundSavesAndOpensAgain)
{
    auto jointOnRoot = [](CSystem* s) {
        return AsParent(HangDevice(s->GetRoot(), 0, kItemKindJoint, FirstModel("K", kItemKindJoint)));
    };
    auto emptyBranchOfJoint = [jointOnRoot](CSystem* s) { return jointOnRoot(s)->ChildAt(1); };
    auto unitOnJoint = [jointOnRoot](CSystem* s) {
        return HangDevice(jointOnRoot(s), 1, 12, QStringLiteral("ROLA-P40DJQ-N"));
    };
    auto drop = [](int kind, const char* series) {
        return [kind, series](CSystem* s, CDevice* target) {
            s->ReplaceDevice(Made(s, target, kind, FirstModel(series, kind)), target, 1, 0);
        };
    };
    auto insert = [](int kind) {
        return [kind](CSystem* s, CDevice* target) {
            s->InsertAbove(Made(s, target, kind, FirstModel("K", kind)), target);
        };
    };
    auto changeModel = [](const char* model) {
        return [model](CSystem* s, CDevice* target) {
            target->SetModel(QString::fromLatin1(model));
            s->Relayout();
        };
    };
    // The device on the joint's second branch, its kind and branch count.
    auto onSecondBranch = [](int type, int branches) {
        return [type, branches](CSystem* s) {
            CParentDevice* joint = AsParent(Root(s)->ChildAt(0));
            CDevice* d = joint ? joint->ChildAt(1) : nullptr;
            return d && d->GetDeviceType() == type && AsParent(d)->ChildCount() == branches;
        };
    };
    const PlacingEdit edits[] = {
        {"a joint dropped on an empty branch", "K", "TAVK-P250YHM-A", 151, false, emptyBranchOfJoint,
         drop(kItemKindJoint, "K"), onSecondBranch(kDeviceTypeJoint, 2)},
        {"a header (4) dropped on an empty branch", "K", "TAVK-P250YHM-A", 151, false, emptyBranchOfJoint,
         drop(kItemKindHeader4, "K"), onSecondBranch(kDeviceTypeHeader, 4)},
        {"a header (8) dropped on an empty branch", "K", "TAVK-P250YHM-A", 151, false, emptyBranchOfJoint,
         drop(kItemKindHeader8, "K"), onSecondBranch(kDeviceTypeHeader, 8)},
        {"a joint inserted above a unit (Ctrl)", "K", "TAVK-P250YHM-A", 151, false, unitOnJoint,
         insert(kItemKindJoint), onSecondBranch(kDeviceTypeJoint, 2)},
        {"a header inserted above a unit (Ctrl)", "K", "TAVK-P250YHM-A", 151, false, unitOnJoint,
         insert(kItemKindHeader4), onSecondBranch(kDeviceTypeHeader, 4)},
        {"a header changed to 8 branches", "K", "TAVK-P250YHM-A", 151, false,
         [](CSystem* s) { return HangDevice(s->GetRoot(), 0, kItemKindHeader4, QStringLiteral("BQJ-HA4-G2")); },
         changeModel("BQJ-HA8-G2"),
         [](CSystem* s) {
             CDevice* h = Root(s)->ChildAt(0);
             return h->GetDeviceType() == kDeviceTypeHeader && AsParent(h)->ChildCount() == 8;
         }},
        {"a close control outdoor model of two circuits", "LH", "QDHN-P250VM-E", 74, true,
         [](CSystem* s) { return s->GetRoot(); }, changeModel("QDHN-P500VM-E"),
         [](CSystem* s) { return Root(s)->PipeCount() == 2; }},
        {"a floor standing outdoor model of two circuits", "LF", "LFD-P250VM-E(K)", 74, true,
         [](CSystem* s) { return s->GetRoot(); }, changeModel("LFD-P500VM-E(K 2ref.)"),
         [](CSystem* s) { return Root(s)->PipeCount() == 2; }},
        {"a DLV outdoor model of several units", "DLV", "TAVM-P40VHA", 144, false,
         [](CSystem* s) { return s->GetRoot(); }, changeModel("TAVM-P60VHA-T"),
         [](CSystem* s) { return Root(s)->ChildCount() > 1; }},
        {"the outdoor unit's first pipe", "K", "TAVK-P250YHM-A", 72, true, [](CSystem* s) { return s->GetRoot(); },
         [](CSystem* s, CDevice* target) {
             // A new outdoor unit where the old one stands.
             const CRect at = target->Rect();
             s->SetRoot(std::unique_ptr<CDevice>(CreateDevice(s, nullptr, kItemKindOutdoorGeneric, at, QString())));
             s->GetRoot()->SetSystem(s);
             s->GetRoot()->SetModel(QStringLiteral("TAVK-P250YHM-A"));
             s->Relayout();
         },
         [](CSystem* s) { return Root(s)->PipeCount() == 1; }},
        {"a joint on a main branch controller's sub controller branch", "Q3", "TAVQ-P200YGM-A", 130, true,
         [](CSystem* s) {
             CParentDevice* main = AsParent(HangDevice(s->GetRoot(), 0, kItemKindDvMain, FirstModel("Q3", kItemKindDvMain)));
             return main->ChildAt(main->ChildCount() - 1);
         },
         drop(kItemKindJoint, "Q3"),
         [](CSystem* s) {
             CParentDevice* main = AsParent(Root(s)->ChildAt(0));
             CDevice* j = main->ChildAt(main->ChildCount() - 1);
             return j->GetDeviceType() == kDeviceTypeJoint && AsParent(j)->ChildCount() == 2;
         }},
    };
    const struct {
        const char* what;
        int past; // how far the edit's farthest placing would pass the bound
    } places[] = {
        {"at the limit", 0},
        {"one past", 1},
    };
    for (const PlacingEdit& e : edits) {
        const int bound = e.point ? kPointBound : kDeviceBound;
        // The target at the limit, one past it, and standing at the bound itself.
        std::vector<std::pair<std::string, int>> rights;
        for (const auto& p : places)
            rights.emplace_back(p.what, bound - e.reach + p.past);
        rights.emplace_back("the target at the bound", kDeviceBound);
        for (const auto& [where, right] : rights)
            RunPlacingEdit(e, where, right, bound);
    }
}

void PlacementBoundTest::RunPlacingEdit(const PlacingEdit& e, const std::string& where, int right, int bound)
{
    SCOPED_TRACE(std::string(e.what) + ", " + where);
    NewDocument();
    CSystem* s = AddSystem(e.series, e.outdoor);
    ASSERT_NE(s, nullptr);
    CDevice* target = e.target(s);
    ASSERT_NE(target, nullptr);
    s->GetRoot()->Offset(right - target->Rect().right, 0);
    ASSERT_EQ(target->Rect().right, right);
    e.edit(s, target);
    ASSERT_TRUE(e.edited(s));
    // The relayout the view makes after every edit.
    s->UpdateExtent();
    const QString path = m_dir.filePath(QStringLiteral("bound.vdz"));
    ASSERT_EQ(m_doc->OnSaveDocument(path), 1) << m_doc->GetLastFileError().toStdString();
    ASSERT_EQ(m_doc->OnOpenDocument(path), 1) << m_doc->GetLastFileError().toStdString();
    CSystem* opened = m_doc->GetCurrentProject()->GetSystem(0);
    ASSERT_NE(opened, nullptr);
    EXPECT_TRUE(e.edited(opened));
    Reach reach;
    Measure(opened->GetRoot(), reach);
    // The farthest placing reaches the bound exactly and stops there.
    EXPECT_EQ(e.point ? reach.point : reach.device, bound);
    EXPECT_LE(reach.device, kDeviceBound);
    EXPECT_LE(reach.point, kPointBound);
}

// The layout hangs each branch 32 below the extent of the one above it.
// Below a branch that reaches the devices' bound, the next one, of every
// kind, is held so its bottom edge stays at the bound, and the project
// saves and opens again.
TEST_F(PlacementBoundTest, ABranchHungBelowOneAtTheBoundStaysWithinIt)
{
    const struct {
        const char* what;
        int kind; // hung on the second branch; -1 leaves it empty
        const char* model;
        int type;
    } kinds[] = {
        {"an empty branch", -1, "", kDeviceTypeEmpty},
        {"a unit", 12, "ROLA-P40DJQ-N", kDeviceTypeIndoor},
        {"a joint", kItemKindJoint, "BQJ-Y102S-G2", kDeviceTypeJoint},
        {"a header", kItemKindHeader4, "BQJ-HA4-G2", kDeviceTypeHeader},
    };
    for (const auto& k : kinds) {
        SCOPED_TRACE(k.what);
        HangBelowTheBound(k.kind, k.model, k.type);
    }
}

void PlacementBoundTest::HangBelowTheBound(int kind, const char* model, int type)
{
    NewDocument();
    CSystem* s = AddSystem("K", "TAVK-P250YHM-A");
    ASSERT_NE(s, nullptr);
    auto* joint = AsParent(HangDevice(s->GetRoot(), 0, kItemKindJoint, QStringLiteral("BQJ-Y102S-G2")));
    if (kind >= 0)
        HangDevice(joint, 1, kind, QString::fromLatin1(model));
    // The first branch ends at the bound, as a file may hold it.
    CDevice* first = joint->ChildAt(0);
    first->m_rect = CRect(first->Rect().left, kDeviceBound - 16, first->Rect().right, kDeviceBound);
    // The relayout a view makes.
    s->UpdateExtent();
    const QString path = m_dir.filePath(QStringLiteral("below.vdz"));
    ASSERT_EQ(m_doc->OnSaveDocument(path), 1) << m_doc->GetLastFileError().toStdString();
    ASSERT_EQ(m_doc->OnOpenDocument(path), 1) << m_doc->GetLastFileError().toStdString();
    CDevice* second = AsParent(Root(m_doc->GetCurrentProject()->GetSystem(0))->ChildAt(0))->ChildAt(1);
    ASSERT_EQ(second->GetDeviceType(), type);
    // 16 high, its top 32 below the bound, held up to end at it.
    EXPECT_EQ(second->Rect().top, kDeviceBound - 16);
    EXPECT_EQ(second->Rect().bottom, kDeviceBound);
}
