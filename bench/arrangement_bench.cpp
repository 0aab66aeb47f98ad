// The arrangement sheet at the limits: 50 indoor units in 25 groups with two
// remote controllers each, 50 system controllers and 50 PI/AI/DIDO
// controllers, on the shipped catalogue's models. Fill and format (aim
// under 30 ms), a repaint at 1920 x 1080 (under 16 ms) and the picture of
// the arrangement (under 50 ms); the whole PDF of it built in memory
// through the view, as Export PDF does (under 500 ms), also with every
// group named by 40 characters, the longest name a group takes.
#include <memory>
#include <cstdlib>
#include <functional>
#include <benchmark/benchmark.h>
#include <QImage>
#include <QPainter>

#include "GuiBenchMain.h"
#include "services/QuorPipingApp.h"
#include "catalogue/CatalogueLoader.h"
#include "catalogue/GeneralSpecCatalogue.h"
#include "framework/QuorPaths.h"
#include "control/DCMC.h"
#include "control/Group.h"
#include "control/RemoteController.h"
#include "control/SystemController.h"
#include "controlviews/ui/ODAViewFpSpread.h"
#include "controlviews/ui/QuorOptionalDeviceArrangementView.h"
#include "document/Project.h"
#include "document/ProjectDoc.h"
#include "model/IndoorDevice.h"
#include "model/ParentDevice.h"
#include "reports/PdfPage.h"
#include "support/HangDevice.h"
#include "systems/System.h"

namespace {

struct Fixture {
    std::unique_ptr<CQuorPipingApp> app;
    std::unique_ptr<CQuorProjectDoc> doc;
    std::unique_ptr<CODAViewFpSpread> sheet;

    explicit Fixture(bool longNames = false)
    {
        app = std::make_unique<CQuorPipingApp>();
        LoadCatalogue(app->CatalogueSet(), QuorPaths::ProgramDir());
        doc = std::make_unique<CQuorProjectDoc>(CQuorProjectDoc::NoCatalogue{});
        doc->OnNewDocument();
        app->SetActiveProjectDoc(doc.get());
        CProject* p = doc->GetCurrentProject();
        // Five K systems of ten units each, two units to a group.
        int group = 0;
        for (int s = 0; s < 5; ++s) {
            CSystem* system = p->AddSystemOfType(QStringLiteral("K"));
            CDevice* at = system->GetRoot();
            int port = 0;
            std::vector<CIndoorDevice*> units;
            for (int k = 0; k < 10; ++k) {
                if (k == 9) {
                    units.push_back(static_cast<CIndoorDevice*>(HangDevice(at, port, 17, QString())));
                    break;
                }
                CDevice* joint = HangDevice(at, port, 7, QString());
                units.push_back(static_cast<CIndoorDevice*>(HangDevice(joint, 0, 17, QString())));
                at = joint;
                port = 1;
            }
            for (int k = 0; k < 10; k += 2) {
                auto g = std::make_unique<CGroup>();
                ++group;
                g->SetName(longNames ? QStringLiteral("WESTWINGCONFERENCEROOMNUMBER%1FLOOR3").arg(group, 6, 10, QLatin1Char('0'))
                                     : QStringLiteral("Group %1").arg(group));
                g->AddIndoorUnit(units[size_t(k)]);
                g->AddIndoorUnit(units[size_t(k + 1)]);
                for (int r = 0; r < 2; ++r) {
                    auto rc = std::make_unique<CRemoteController>();
                    rc->SetModel(QStringLiteral("KIR-E30MAA"));
                    g->AddRemoteController(std::move(rc));
                }
                p->AppendGroup(std::move(g));
            }
        }
        for (int i = 0; i < 50; ++i) {
            auto c = std::make_unique<CSystemController>();
            c->m_strModel = QStringLiteral("R-50E");
            c->SetAddress(0, 201 + i);
            p->AppendSystemController(std::move(c));
            auto d = std::make_unique<CDCMC>();
            d->m_strModel = QStringLiteral("KAX-PI10A");
            p->AppendDcmc(std::move(d));
        }
        for (int i = 0; i < p->GetGroupCount(); ++i)
            for (CSystemController* c : p->m_systemControllers)
                p->GetGroup(i)->AddSystemController(c);
        sheet = std::make_unique<CODAViewFpSpread>();
        sheet->resize(1920, 1080);
    }

    void Fill()
    {
        CODAViewFpSpread& s = *sheet;
        CProject* p = doc->GetCurrentProject();
        s.BindDocument(doc.get());
        CSheetCell out;
        for (CSystemController* c : p->m_systemControllers)
            s.AppendSystemControllerItem(c, &out, 0);
        for (CDCMC* d : p->m_dcmcs)
            s.AppendDcmcItem(d, &out, 0);
        for (int i = 0; i < p->GetGroupCount(); ++i) {
            CGroup* g = p->GetGroup(i);
            CSheetCell block;
            s.AppendGroupBlock(g, &block);
            for (const auto& e : g->m_units)
                s.AddIndoorUnitToBlock(e->m_pIndoor, block, &out);
            for (const auto& rc : g->m_remoteControllers)
                s.AddRemoteControllerToBlock(rc.get(), block, &out);
            s.SetBlockVxcFlag(block, 0);
            for (CSystemController* c : g->m_systemControllers)
                s.MarkSystemControllerLink(block, c, 1);
        }
        s.AppendTrailingRows(&out);
        s.FinishLayout();
    }
};

Fixture& Shared()
{
    static Fixture f;
    return f;
}

Fixture& SharedLongNames()
{
    static Fixture f(true);
    return f;
}

// Whether anything but the white ground was painted.
bool Painted(const QImage& image)
{
    for (int y = 0; y < image.height(); ++y) {
        const auto* line = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        for (int x = 0; x < image.width(); ++x)
            if ((line[x] & 0xFFFFFF) != 0xFFFFFF)
                return true;
    }
    return false;
}

void FillAndFormat(benchmark::State& state, Fixture& f)
{
    for (auto _ : state)
        f.Fill();
    state.counters["rows"] = f.sheet->GetMaxRows();
    state.counters["cols"] = f.sheet->GetMaxCols();
    if (f.sheet->GetMaxRows() == 0 || f.sheet->GetMaxCols() == 0)
        state.SkipWithError("the sheet was not filled");
}
void BM_FillAndFormat(benchmark::State& state) { FillAndFormat(state, Shared()); }
void BM_FillAndFormatLongNames(benchmark::State& state) { FillAndFormat(state, SharedLongNames()); }
BENCHMARK(BM_FillAndFormat)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FillAndFormatLongNames)->Unit(benchmark::kMillisecond);

void BM_Repaint1080p(benchmark::State& state)
{
    Fixture& f = Shared();
    f.Fill();
    QImage image(1920, 1080, QImage::Format_RGB32);
    image.fill(Qt::white);
    for (auto _ : state) {
        QPainter p(&image);
        f.sheet->PaintCells(p, image.rect());
    }
    if (!Painted(image))
        state.SkipWithError("no cell was painted");
}
BENCHMARK(BM_Repaint1080p)->Unit(benchmark::kMillisecond);

void BM_Picture(benchmark::State& state)
{
    Fixture& f = Shared();
    f.Fill();
    // The drawing alone; the picture is 11642 pixels wide, so the image is
    // made once, in the painter's own format.
    QImage image(f.sheet->GetPictureWidth(), f.sheet->GetPictureHeight(), QImage::Format_RGB32);
    image.fill(Qt::white);
    for (auto _ : state) {
        QPainter p(&image);
        f.sheet->DrawArrangement(&p);
    }
    state.counters["width"] = image.width();
    state.counters["height"] = image.height();
    if (!Painted(image))
        state.SkipWithError("nothing was drawn");
}
BENCHMARK(BM_Picture)->Unit(benchmark::kMillisecond);

// The view fills its own sheet from the document, so the PDF covers every
// group the user would see.
void WholePdf(benchmark::State& state, Fixture& f)
{
    CQuorOptionalDeviceArrangementView view(f.doc.get());
    view.resize(1920, 1080);
    view.OnInitialUpdate();
    qsizetype bytes = 0;
    for (auto _ : state) {
        const QByteArray pdf = view.BuildPdf();
        bytes = pdf.size();
        if (!pdf.startsWith("%PDF-")) {
            state.SkipWithError("no PDF was made");
            return;
        }
        benchmark::DoNotOptimize(pdf.constData());
    }
    state.counters["bytes"] = double(bytes);
    const std::vector<CPdfPage> pages = view.ComposePdfPages();
    state.counters["pages"] = double(pages.size());
    if (!pages.empty())
        state.counters["percent"] = pages.front().Items().back().widthScale.chopped(1).toDouble();
}
void BM_WholePdf(benchmark::State& state) { WholePdf(state, Shared()); }
void BM_WholePdfLongNames(benchmark::State& state) { WholePdf(state, SharedLongNames()); }
BENCHMARK(BM_WholePdf)->Name("BM_WholePdf/warm")->Unit(benchmark::kMillisecond);
BENCHMARK(BM_WholePdfLongNames)->Name("BM_WholePdfLongNames/warm")->Unit(benchmark::kMillisecond);

// The first PDF of a fresh process (pictures not yet decoded, fonts not
// yet measured); the sheet is filled outside the time.
std::function<void()> ColdPdf(Fixture& f)
{
    auto* view = new CQuorOptionalDeviceArrangementView(f.doc.get());
    view->resize(1920, 1080);
    view->OnInitialUpdate();
    return std::function<void()>([view] {
        if (!view->BuildPdf().startsWith("%PDF-"))
            std::_Exit(3); // the parent fails the case
    });
}
TESS_COLD_CASE("BM_WholePdf", [] { return ColdPdf(Shared()); });
TESS_COLD_CASE("BM_WholePdfLongNames", [] { return ColdPdf(SharedLongNames()); });

} // namespace

TESS_GUI_BENCHMARK_MAIN();
