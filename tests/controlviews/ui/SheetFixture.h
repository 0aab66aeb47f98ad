/*
 * Builds a live sheet for a test, wires it to a recorder, and turns what the sheet shows or
 * reports into strings that a test can compare. SheetTest owns the window. Its SetUp adds the
 * catalogue records, hooks up listener and drop source, and hands the sheet its specs; the test
 * then creates groups and controllers and calls Fill or FillAndFormat before it looks at anything.
 * Dump walks the filled sheet and asks DescribeRecord to translate each cell's stored record.
 * OpenArrangementView is a separate way in, for tests that need the whole view with its toolbox.
 */
#pragma once
// The arrangement sheet hosted in a plain window with a listener that
// records every call, over a control system built by the test, and a text
// dump of the sheet (one line per non-empty cell) for golden comparisons.
#include <memory>
#include <string>
#include <vector>
#include <QMainWindow>
#include <QStringList>
#include <gtest/gtest.h>

#include "catalogue/GeneralSpec.h"
#include "catalogue/GeneralSpecCatalogue.h"
#include "control/Aerwyn.h"
#include "control/DCMC.h"
#include "control/Group.h"
#include "control/ILMap.h"
#include "control/RemoteController.h"
#include "control/SystemController.h"
#include "control/VXC.h"
#include "controlviews/DropController.h"
#include "controlviews/ui/ControllerToolbox.h"
#include "controlviews/ui/QuorOptionalDeviceArrangementView.h"
#include "controlviews/ui/ODAViewFpSpread.h"
#include "document/Project.h"
#include "model/IndoorAttribute.h"
#include "control/ui/ControlUiTestSupport.h"
#include "support/ControlNetworkFixture.h"
#include "support/GuiTestSupport.h"

namespace sheetfix {

// Group names of forty characters, the most the group dialog takes, without
// a space and with spaces.
inline constexpr const char* kFortyCharacterNames[] = {"WESTWINGCONFERENCEROOMNUMBERTWELVEFLOOR3",
                                                       "West wing conference room twelve floor 3"};

// Every listener call as one line; queries answer the set refusal.
class RecordingListener : public CODAViewFpSpread::CUIListener {
public:
    // Drops and mark clicks only, in order of arrival; questions and selection changes have their
    // own lists, so a test can compare this one exactly.
    QStringList calls;
    // The answer to every CanDrop question: 0 lets the drop through, and the mouse tests set 1 to
    // have it refused.
    int refuse = 0;
    // A null spec, like a null group below, becomes a dash, so the line keeps its number of
    // fields.
    static QString Spec(const CGeneralSpec* s) { return s ? s->GetModelName() : QStringLiteral("-"); }
    static QString Group(const CGroup* g) { return g ? g->GetName() : QStringLiteral("-"); }
    void OnSystemControllerDropped(CGeneralSpec* s, CSystemController* last) override
    {
        calls << QStringLiteral("SystemControllerDropped %1 %2").arg(Spec(s), last ? last->GetModelName() : QStringLiteral("-"));
    }
    void OnAerwynDropped(CGeneralSpec* s, CAerwyn* last) override
    {
        calls << QStringLiteral("AerwynDropped %1 %2").arg(Spec(s), last ? last->GetModelName() : QStringLiteral("-"));
    }
    void OnRemoteControllerDropped(CGeneralSpec* s, CGroup* g) override
    {
        calls << QStringLiteral("RemoteControllerDropped %1 %2").arg(Spec(s), Group(g));
    }
    void OnSystemControllerMarkClicked(CGroup* g, CSystemController* c, int was) override
    {
        // The controller must not be null here, though the group may be. The last field is the
        // state before the click, as in "SystemControllerMark G1 A-SC1 0" for a box that was not
        // set.
        calls << QStringLiteral("SystemControllerMark %1 %2 %3").arg(Group(g), c->GetModelName()).arg(was);
    }
    void OnAerwynMarkClicked(CGroup* g, CIndoorDevice* u, CAerwyn* a, int was) override
    {
        // The dash covers both a missing unit and a unit without an attribute.
        const QString unit = u && u->Attribute() ? u->Attribute()->GetModelName() : QStringLiteral("-");
        calls << QStringLiteral("AerwynMark %1 %2 %3 %4").arg(Group(g), unit, a->GetModelName()).arg(was);
    }
    // Row comes first: the cell at row 1, column 12 is written "1,12".
    void OnSelectionChanged(const CSheetCell& a) override { selections << QStringLiteral("%1,%2").arg(a.row).arg(a.col); }
    int CanDropSystemController(CGeneralSpec* s) override { return Ask(QStringLiteral("CanDropSystemController ") + Spec(s)); }
    int CanDropRemoteController(CGeneralSpec* s, CGroup* g) override
    {
        return Ask(QStringLiteral("CanDropRemoteController %1 %2").arg(Spec(s), Group(g)));
    }
    int CanDropAerwyn(CGeneralSpec* s) override { return Ask(QStringLiteral("CanDropAerwyn ") + Spec(s)); }
    void OnRemoteControllerDroppedOnHeader(CGeneralSpec* s) override { calls << QStringLiteral("RemoteControllerOnHeader ") + Spec(s); }
    void OnDcmcDropped(CGeneralSpec* s, CDCMC* last) override
    {
        calls << QStringLiteral("DcmcDropped %1 %2").arg(Spec(s), last ? last->GetModelName() : QStringLiteral("-"));
    }
    int CanDropDcmc(CGeneralSpec* s) override { return Ask(QStringLiteral("CanDropDcmc ") + Spec(s)); }
    // The second argument is left out of the line, so an interface drop reads just
    // "InterfaceDropped S-IF".
    void OnInterfaceDropped(CGeneralSpec* s, CSystemController*) override { calls << QStringLiteral("InterfaceDropped ") + Spec(s); }
    int CanDropInterface(CGeneralSpec* s) override { return Ask(QStringLiteral("CanDropInterface ") + Spec(s)); }
    void OnVxcDropped(CGeneralSpec* s, CGroup* g) override { calls << QStringLiteral("VxcDropped %1 %2").arg(Spec(s), Group(g)); }
    int CanDropVxc(CGeneralSpec* s, CGroup* g) override { return Ask(QStringLiteral("CanDropVxc %1 %2").arg(Spec(s), Group(g))); }

    // Repeated questions are kept. Entering and moving both ask during one drag, so a test removes
    // duplicates or clears the list before it compares.
    QStringList queries;
    QStringList selections;

private:
    // Records the question before answering, so a refused one is listed too.
    int Ask(const QString& q)
    {
        queries << q;
        return refuse;
    }
};

// A line per non-empty cell: "r,c type text record span", with records
// shown by what they name (the model, or the unit's model for a unit id)
// so that the expected text can be written from the layout alone.
inline QString DescribeRecord(const CODAViewFpSpread& sheet, int row, int col)
{
    // GetRecord and the other grid getters take the column first, while CSheetCell takes the row
    // first; swapping them compiles without complaint.
    const QString record = sheet.GetRecord(col, row);
    if (record.isEmpty())
        return QString();
    // The record here is a unit id, which the layout alone does not tell, so the unit's model is
    // printed instead. "unit:?" marks an id that finds no listed unit, or a unit without an
    // attribute.
    if (col == 3 && row >= 4) {
        CIndoorDevice* u = sheet.FindListedUnit(CSheetCell(row, 3));
        return u && u->Attribute() ? QStringLiteral("unit:") + u->Attribute()->GetModelName() : QStringLiteral("unit:?");
    }
    if ((col == 1 || col == 2) && row >= 4)
        return record;
    // Column 5 holds either a VXC or a remote controller. A record counts as a VXC only if it
    // reads as one and its model is among the system controller specs, where AddSheetRecords puts
    // S-VXC. Anything else is printed as "rc:", as the result of the second read is not checked.
    if (col == 5 && row >= 4) {
        CVXC vxc;
        if (sheet.ReadVxcRecord(CSheetCell(row, 5), &vxc)
            && GetGeneralSpecCatalogue()->FindSystemControllerSpec(vxc.GetModelName()))
            return QStringLiteral("vxc:") + vxc.GetModelName();
        CRemoteController rc;
        sheet.ReadRemoteControllerRecord(CSheetCell(row, 5), &rc);
        return QStringLiteral("rc:") + rc.GetModelName();
    }
    // The kinds are tried from the rightmost columns leftwards, because a DCMC column also passes
    // the test for the Aerwyn columns. In the opposite order a DCMC record would first be tried as
    // an Aerwyn. A failed read falls through to the next kind.
    if (row == 1) {
        CSystemController sc;
        CAerwyn aw;
        CDCMC dd;
        if (col >= sheet.FirstDcmcColumn() && sheet.ReadDcmcRecord(CSheetCell(1, col), &dd))
            return QStringLiteral("dcmc:") + dd.GetModelName();
        if (col >= sheet.FirstAerwynColumn() && sheet.ReadAerwynRecord(CSheetCell(1, col), &aw))
            return QStringLiteral("aerwyn:") + aw.GetModelName();
        if (sheet.ReadSystemControllerRecord(CSheetCell(1, col), &sc))
            return QStringLiteral("syscon:") + sc.GetModelName();
    }
    // A record in an unexpected place, or one that cannot be read, still shows up in the dump
    // instead of vanishing.
    return QStringLiteral("?");
}

// Lines run row by row, then by column. A text cell at row 4, column 3 with text K-I, the record
// of a K-I unit and a span of two columns by three rows gives: 4,3 text "K-I" [unit:K-I] span 2x3.
inline QString Dump(const CODAViewFpSpread& sheet, bool sizes = false)
{
    QStringList lines;
    // Rows come first here, whereas the span of a cell line below gives columns first.
    lines << QStringLiteral("size %1x%2").arg(sheet.GetMaxRows()).arg(sheet.GetMaxCols());
    for (int r = 1; r <= sheet.GetMaxRows(); ++r) {
        for (int c = 1; c <= sheet.GetMaxCols(); ++c) {
            const int type = sheet.GetCellType(c, r);
            const QString text = sheet.GetText(c, r);
            const QString record = DescribeRecord(sheet, r, c);
            int ac = 0, ar = 0, nc = 1, nr = 1;
            sheet.GetCellSpan(c, r, &ac, &ar, &nc, &nr);
            // Inner cells of a span report the same span as its anchor, so only the anchor prints
            // it.
            const bool anchorOfSpan = (nc > 1 || nr > 1) && ac == c && ar == r;
            // Pictures, check boxes and span anchors are kept even when they hold nothing; an
            // unset box with empty text still gets its line, such as "4,12 box".
            if (type == CFpspread::kTypeEdit && text.isEmpty() && record.isEmpty() && !anchorOfSpan)
                continue;
            QString line = QStringLiteral("%1,%2 %3").arg(r).arg(c).arg(
                type == CFpspread::kTypePicture ? QStringLiteral("pic") : type == CFpspread::kTypeCheckBox ? QStringLiteral("box") : QStringLiteral("text"));
            if (!text.isEmpty())
                line += QStringLiteral(" \"%1\"").arg(text);
            if (!record.isEmpty())
                line += QStringLiteral(" [%1]").arg(record);
            if (anchorOfSpan)
                line += QStringLiteral(" span %1x%2").arg(nc).arg(nr);
            lines << line;
        }
    }
    // QString::number writes a double with six significant digits, so smaller differences in size
    // do not show.
    if (sizes) {
        QStringList h, w;
        for (int r = 1; r <= sheet.GetMaxRows(); ++r)
            h << QString::number(sheet.GetRowHeight(r));
        for (int c = 1; c <= sheet.GetMaxCols(); ++c)
            w << QString::number(sheet.GetColWidth(c));
        lines << QStringLiteral("heights ") + h.join(QLatin1Char(' '));
        lines << QStringLiteral("widths ") + w.join(QLatin1Char(' '));
    }
    return lines.join(QLatin1Char('\n'));
}

// Records of the sheet fixtures, added once to the program's catalogue.
inline void AddSheetRecords()
{
    netfix::AddControlRecords();
    CGeneralSpecCatalogue* c = GetGeneralSpecCatalogue();
    // The catalogue outlives a single test while SetUp runs before each one. S-IF stands for all
    // three records below, so a record added later belongs behind this check as well.
    if (c->FindSystemControllerSpec(QStringLiteral("S-IF")))
        return;
    // Fields are found by position, so the empty ones must stay: the category is the sixteenth
    // field, after four empty ones.
    auto sc = [c](const char* type, const char* model, const char* key, int category) {
        std::string line = std::string(",syscon,") + type + "," + model + "," + key + ",50,,,50,50,1,,,,," + std::to_string(category);
        c->AddSystemControllerSpec(std::make_unique<CSystemControllerSpec>(CCsvRow(line)));
    };
    // The mouse tests drop S-IF on the interface column and S-VXC on a group's block, and expect
    // S-HN to be refused.
    sc("TW Adapter", "S-IF", "ITEM_SC10", 2);
    sc("VXC Adapter", "S-VXC", "ITEM_SC16", 0);
    sc("Honeywell", "S-HN", "ITEM_SC14", 4);
}

// Records of a controller toolbox's own. The toolbox otherwise reads the
// process-wide catalogue, whose records depend on the tests run before: its
// first nine remote controller types and with them its height.
class ToolboxRecords {
public:
    // Returns the object itself, so several records can be chained in one statement.
    ToolboxRecords& Remote(const char* type, const char* model, const char* key)
    {
        c.AddRemoteControllerSpec(std::make_unique<CRemoteControllerSpec>(
            CCsvRow(ctlui::Row("remcon", type, model, key, 40, 18, 38, 1, 1, {{39, "0"}}))));
        return *this;
    }
    CGeneralSpecCatalogue c;
};

// The arrangement view over the document, the window's central widget,
// its toolbox on the given records (the process-wide ones when null).
inline CQuorOptionalDeviceArrangementView* OpenArrangementView(QMainWindow* window, CQuorProjectDoc* doc,
                                                               const CGeneralSpecCatalogue* toolboxRecords)
{
    // The window takes ownership through setCentralWidget, so the caller must not delete the
    // returned view. The toolbox gets its catalogue before OnInitialUpdate, so the initial update
    // already finds the chosen records.
    auto* view = new CQuorOptionalDeviceArrangementView(doc);
    if (toolboxRecords)
        view->Toolbox()->SetCatalogue(toolboxRecords);
    window->setCentralWidget(view);
    view->OnInitialUpdate();
    return view;
}

class SheetTest : public netfix::ControlNetworkTest {
public:
    void SetUp() override
    {
        // The base comes first, and the records must be in the catalogue before the loops below
        // copy its entries into the sheet's categories.
        netfix::ControlNetworkTest::SetUp();
        AddSheetRecords();
        m_window = std::make_unique<QMainWindow>();
        m_sheet = new CODAViewFpSpread;
        m_window->setCentralWidget(m_sheet);
        m_window->resize(1000, 600);
        m_sheet->SetListener(&m_listener);
        m_sheet->SetDropSource(&m_source);
        CGeneralSpecCatalogue* c = GetGeneralSpecCatalogue();
        // Goes through the whole process-wide catalogue, so the sheet also receives specs that
        // earlier tests have added.
        for (int i = 0; i < c->GetSystemControllerCount(); ++i)
            m_sheet->AddCategorySpec(1, c->GetSystemController(i));
        for (int i = 0; i < c->GetRemoteControllerCount(); ++i)
            m_sheet->AddCategorySpec(2, c->GetRemoteController(i));
        for (int i = 0; i < c->GetAerwynCount(); ++i)
            m_sheet->AddCategorySpec(3, c->GetAerwyn(i));
        for (int i = 0; i < c->GetPiAiDidoCount(); ++i)
            m_sheet->AddCategorySpec(4, c->GetPiAiDido(i));
    }
    void TearDown() override
    {
        // The window, and the sheet with it, must go while listener and drop source still exist.
        // Left to the destructor, those two members would be destroyed first, being declared after
        // the window.
        m_window.reset();
        netfix::ControlNetworkTest::TearDown();
    }

    void Fill() { m_sheet->FillFrom(m_doc.get(), P()); }
    // Call it again after adding systems or groups, as the scrolling tests do; the sheet is filled
    // only on request.
    void FillAndFormat()
    {
        Fill();
        m_sheet->FinishLayout();
    }
    CSystem* KSystem() { return AddSystem("K", "K-O1"); }
    CSystemController* Controller(const char* model, int address = -1)
    {
        return ListController(model, {address});
    }
    // Unlike Controller, this lists the device nowhere: the caller owns it and decides where it
    // goes.
    std::unique_ptr<CVXC> Vxc(const char* model = "S-VXC", int address = -1)
    {
        auto v = std::make_unique<CVXC>();
        v->m_strModel = QString::fromLatin1(model);
        v->SetAddress(0, address);
        return v;
    }

    std::unique_ptr<QMainWindow> m_window;
    // Owned by the window as its central widget; valid only from SetUp until TearDown resets the
    // window.
    CODAViewFpSpread* m_sheet = nullptr;
    RecordingListener m_listener;
    CDropController::CMyDropSouce m_source;
};

} // namespace sheetfix
