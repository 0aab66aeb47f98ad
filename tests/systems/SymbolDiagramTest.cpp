// Reference diagrams of three series, recalculated and drawn with their
// labels on: written under <build>/screenshots for review, and checked that
// the labels of one device never run into one another.
#include "SystemTestSupport.h"

#include <QDir>
#include <QImage>
#include <QPainter>
#include "catalogue/CatalogueLookup.h"
#include "catalogue/ItemKind.h"
#include "systems/DescriptionBox.h"
#include "services/GraphicsContext.h"

using namespace systest;

namespace {

// Draws onto an image and keeps, per device asking, the rectangles of the
// texts it drew, measured with the fonts the diagram uses.
class LabelContext : public CGraphicsContext {
public:
    using CGraphicsContext::CGraphicsContext;
    // One text as it landed on the picture: the words without surrounding blanks, and the
    // rectangle they cover.
    struct Label {
        QString text;
        CRect rect;
    };
    // Grows in drawing order and is not cleared, so a context must serve one device only;
    // ExpectLabelsApart makes a new one for each.
    std::vector<Label> labels;
    std::vector<int> missingPictures;

    // The text is recorded first and then drawn as usual, so the override changes nothing on the
    // image.
    void DrawColoredTextNoClip(const CRect& r, const QString& t, COLORREF c, int format) override
    {
        Keep(r, t, format);
        CGraphicsContext::DrawColoredTextNoClip(r, t, c, format);
    }
    void DrawCenteredText(const CRect& r, const QString& t) override
    {
        // This call carries no format of its own, so the centred one is passed for Keep to place
        // the text the same way.
        Keep(r, t, kTextCenter);
        CGraphicsContext::DrawCenteredText(r, t);
    }
    void DrawBitmap(CPoint topLeft, int id) override
    {
        // Only the id is noted here; ExpectLabelsApart fails later, where the device is known and
        // can be named.
        if (!HasBitmap(id))
            missingPictures.push_back(id);
        CGraphicsContext::DrawBitmap(topLeft, id);
    }

private:
    // Where the text's ink goes: a centred or right-aligned text is placed
    // in its rectangle by its measured width.
    void Keep(const CRect& r, const QString& t, int format)
    {
        const QString inked = t.trimmed();
        if (inked.isEmpty())
            return;
        CSize size, lead;
        // The full text with its blanks is measured, because its full width decides where
        // alignment puts it.
        MeasureText(&size, t);
        CRect ink(r.left, r.top, r.left + size.cx, r.top + size.cy);
        // In a rectangle 100 wide, a text 40 wide moves right by 30 when centred and by 60 when
        // right-aligned. With other formats it stays at the left edge. A text wider than its
        // rectangle gets a negative shift and sticks out, which is what the overlap check has to
        // see. The top is r.top in every case.
        if (format == kTextCenter)
            ink.OffsetRect((r.Width() - size.cx) / 2, 0);
        else if (format == kTextRight)
            ink.OffsetRect(r.Width() - size.cx, 0);
        // Blanks around a text (" / ") are space, not ink.
        const int leading = int(t.indexOf(inked));
        if (leading > 0)
            MeasureText(&lead, t.left(leading));
        CSize inner;
        MeasureText(&inner, inked);
        // The left edge skips the leading blanks, and the right edge follows from the inked width,
        // which drops the trailing ones too. If " / " starts at 100 with a leading blank 4 wide
        // and a slash 5 wide, the ink runs from 104 to 109.
        ink.left += leading > 0 ? lead.cx : 0;
        ink.right = ink.left + inner.cx;
        labels.push_back({inked, ink});
    }
};

// The gap counts sideways only; above and below, rectangles may touch. With a gap of 2, a text
// ending at 10 collides with one starting at 11 on the same line, but not with one starting at 12.
bool Overlap(const CRect& a, const CRect& b, int gap)
{
    return a.left < b.right + gap && b.left < a.right + gap && a.top < b.bottom && b.top < a.bottom;
}

class SymbolDiagramTest : public SystemsTest {
protected:
    // The SetUp of SystemsTest is not called, so the application, document and view are all wired
    // up here. ResetFontSpec is static: the font choice belongs to no object made here and could
    // otherwise carry over from an earlier test into the measured widths.
    void SetUp() override
    {
        m_app = std::make_unique<CQuorPipingApp>();
        m_doc = std::make_unique<CQuorProjectDoc>(); // reads the catalogue beside the program
        m_app->SetActiveProjectDoc(m_doc.get());
        m_view.m_doc = m_doc.get(); // the legend follows the document's current system
        CGraphicsContext::ResetFontSpec();
    }
    CSystem* NewSystem(const char* type, const char* outdoor)
    {
        CSystem* s = AddSystem(type);
        s->AttachView(&m_view);
        s->GetRoot()->SetModel(QString::fromLatin1(outdoor));
        return s;
    }
    // The item kind is looked up from the model, so a diagram names models only. A model without a
    // kind is reported but does not stop the test. The length applies to the pipe of the new
    // device.
    CDevice* Put(CDevice* parent, int i, const char* model, double pipeLength = 5)
    {
        const int kind = GetItemKindOfModel(QString::fromLatin1(model));
        EXPECT_GT(kind, 0) << model;
        CDevice* d = Hang(parent, i, kind, model);
        d->Attribute()->m_dPipeLength = pipeLength;
        return d;
    }
    // Call this once the tree is complete and before Check. The second layout makes the drawing
    // use positions worked out after the calculation, not before it.
    static void Finish(CSystem* s)
    {
        s->Relayout();
        s->Recalculate(nullptr, 1);
        s->Relayout();
    }
    static void LabelsOn(CSystem* s)
    {
        for (auto set : {&CSystem::SetShowUnitName, &CSystem::SetShowUnitDescription, &CSystem::SetShowPipeLength,
                         &CSystem::SetShowPipeSize, &CSystem::SetShowErrorMessage})
            (s->*set)(1);
    }
    enum Mode { kCooling, kHeating, kBoth, kAddresses };
    // Each switch is set from a comparison, so choosing a mode also turns off the one before it.
    // kBoth has its own switch and leaves the cooling and heating ones off.
    static void SetMode(CSystem* s, Mode mode)
    {
        s->SetShowCapacityCooling(mode == kCooling);
        s->SetShowCapacityHeating(mode == kHeating);
        s->SetShowCapacityBoth(mode == kBoth);
        s->SetShowAddresses(mode == kAddresses);
        s->SetShowDescriptionBox(1);
    }

    // Every device draws into its own context, so that its labels are
    // compared with one another only.
    static void ExpectLabelsApart(CSystem* s, const char* what)
    {
        std::vector<CDevice*> devices;
        Collect(s->GetRoot(), devices);
        // The image can be tiny because its pixels are never looked at; only the recorded
        // rectangles count.
        QImage scratch(10, 10, QImage::Format_RGB32);
        for (CDevice* d : devices) {
            QPainter painter(&scratch);
            LabelContext gc(&painter);
            // The fonts must exist before the device draws, since Keep measures each text while it
            // is being drawn.
            gc.CreateFonts();
            // A parent is asked for DrawSelf, to keep its children's labels out of its list; the
            // children get their own turn in this loop.
            if (auto* p = dynamic_cast<CParentDevice*>(d))
                p->DrawSelf(gc);
            else
                d->Draw(gc);
            EXPECT_TRUE(gc.missingPictures.empty()) << what << ": " << d->GetTypeName() << " has no picture";
            for (size_t i = 0; i < gc.labels.size(); ++i)
                for (size_t j = i + 1; j < gc.labels.size(); ++j)
                    EXPECT_FALSE(Overlap(gc.labels[i].rect, gc.labels[j].rect, 2))
                        << what << ": " << d->GetTypeName() << " draws \"" << qPrintable(gc.labels[i].text) << "\" into \""
                        << qPrintable(gc.labels[j].text) << "\"";
        }
    }
    // Lists a device before its children, depth first. Empty ports are child devices as well and
    // are included.
    static void Collect(CDevice* d, std::vector<CDevice*>& out)
    {
        out.push_back(d);
        if (auto* p = dynamic_cast<CParentDevice*>(d))
            for (int i = 0; i < p->ChildCount(); ++i)
                Collect(p->ChildAt(i), out);
    }
    static void Screenshot(CSystem* s, const QString& name)
    {
        const CRect extent = s->GetExtent();
        QImage image(extent.right + 160, extent.bottom + 10, QImage::Format_RGB32);
        // A new QImage holds undefined pixels until it is filled.
        image.fill(Qt::white);
        QPainter painter(&image);
        s->DrawTo(painter, CRect(0, 0, image.width(), image.height()), CPoint(0, 0));
        // Painting has to be finished before the image is saved.
        painter.end();
        const QString dir = QuorPaths::ProgramDir() + QStringLiteral("/../screenshots");
        QDir().mkpath(dir);
        EXPECT_TRUE(image.save(dir + QLatin1Char('/') + name)) << qPrintable(name);
    }
    void Check(CSystem* s, const char* name)
    {
        LabelsOn(s);
        for (Mode m : {kCooling, kHeating, kBoth, kAddresses}) {
            SetMode(s, m);
            ExpectLabelsApart(s, name);
        }
        // The loop ends in address mode, so cooling is set again for the picture.
        SetMode(s, kCooling);
        Screenshot(s, QString::fromLatin1(name) + QStringLiteral(".png"));
    }

    RecordingView m_view{nullptr};
};

} // namespace

TEST_F(SymbolDiagramTest, HeatPumpSystem)
{
    SYSTEST_NEEDS_LIBRARY();
    SYSTEST_NEEDS_LAYOUT();
    CSystem* s = NewSystem("K", "TAVK-P250YHM-A");
    CDevice* joint = Put(s->GetRoot(), 0, "BQJ-Y102S-G2", 20);
    Put(joint, 0, "ROLA-P40DJQ-N");
    // The header hangs on the second port of the joint, so the diagram shows both kinds of
    // branching, with four units side by side below the header.
    CDevice* header = Put(joint, 1, "BQJ-HA4-G2", 10);
    Put(header, 0, "ROKA-P25DYQ-N");
    Put(header, 1, "RONE-P50DKP1-N");
    Put(header, 2, "ROFA-P40DXQ-N");
    Put(header, 3, "ROMA-P25DGQ-N");
    Finish(s);
    Check(s, "symbols-k-system");
}

TEST_F(SymbolDiagramTest, HeatRecoverySystemWithSubControllers)
{
    SYSTEST_NEEDS_LIBRARY();
    SYSTEST_NEEDS_LAYOUT();
    CSystem* s = NewSystem("Q3", "TAVQ-P400YGM-A");
    CDevice* main = Put(s->GetRoot(), 0, "BQD-P16V-GB1", 20);
    Put(main, 0, "ROLA-P50DJQ-N");
    Put(main, 1, "ROKA-P25DYQ-N");
    Put(main, 2, "ROLB-P25DWFT-N");
    CDevice* joint = Put(main, 15, "BQJ-K102S-G2", 10);
    // Braced initializers run from left to right, so subs[0] is on port 0 of the joint and subs[1]
    // on port 1.
    CDevice* subs[2] = {Put(joint, 0, "BQD-P8V-GB"), Put(joint, 1, "BQD-P8V-GB")};
    Put(subs[0], 0, "ROLB-P25DWFT-N");
    Put(subs[0], 1, "ROMA-P15DGQ-N");
    Put(subs[1], 0, "RONE-P20DKP1-N");
    Finish(s);
    Check(s, "symbols-q3-system");
}

TEST_F(SymbolDiagramTest, SmallHeatPumpSystemWithBranchBoxes)
{
    SYSTEST_NEEDS_LIBRARY();
    SYSTEST_NEEDS_LAYOUT();
    CSystem* s = NewSystem("N", "TAVN-P140YHM");
    CDevice* joint = Put(s->GetRoot(), 0, "BQJ-Y102S-G2", 15);
    // The boxes carry three units and one, so branches of unequal size are drawn beside each
    // other.
    CDevice* boxes[2] = {Put(joint, 0, "KAX-MK30", 10), Put(joint, 1, "KAX-MK20", 10)};
    Put(boxes[0], 0, "ROLA-P25DJQ-N");
    Put(boxes[0], 1, "ROKA-P25DYQ-N");
    Put(boxes[0], 2, "RONE-P25DKP1-N");
    Put(boxes[1], 0, "ROMA-P25DGQ-N");
    Finish(s);
    Check(s, "symbols-n-system");
}

// The legend follows the current system's family and label mode, and the
// correction setting; without a view it is the default legend.
TEST_F(SymbolDiagramTest, LegendFollowsFamilyModeAndCorrection)
{
    CSystem* k = NewSystem("K", "TAVK-P250YHM-A");
    CSystem* q3 = NewSystem("Q3", "TAVQ-P400YGM-A");
    CDescriptionBox box;
    EXPECT_EQ(box.GetLegendBitmapId(), 165);
    box.SetView(&m_view);
    struct Case {
        int system;
        Mode mode;
        // The raw value for SetCapacityCorrect, where 0 means that the correction is on.
        int corrected;
        int legend;
    };
    // Cooling and address labels can share a legend: "K" gives 165 for both at setting 0.
    const Case cases[] = {
        {0, kCooling, 0, 165}, {0, kHeating, 0, 167}, {0, kBoth, 0, 166}, {0, kAddresses, 0, 165},
        {0, kCooling, 1, 343}, {0, kHeating, 1, 345}, {0, kBoth, 1, 347},
        {1, kCooling, 0, 245}, {1, kHeating, 0, 244}, {1, kBoth, 0, 246},
        {1, kHeating, 1, 346}, {1, kAddresses, 1, 344}, {1, kBoth, 1, 348},
    };
    for (const Case& c : cases) {
        CSystem* s = c.system ? q3 : k;
        // The box finds its system through the view's document, so the system must be made current
        // before the legend is read.
        ASSERT_EQ(Project().SetCurrentSystem(Project().IndexOfSystem(s)), s);
        SetMode(s, c.mode);
        m_app->SetCapacityCorrect(c.corrected);
        EXPECT_EQ(box.GetLegendBitmapId(), c.legend) << qPrintable(s->GetTypeName()) << " mode " << c.mode;
        EXPECT_TRUE(CGraphicsContext::HasBitmap(c.legend));
    }
    // The last case leaves the setting at 1.
    m_app->SetCapacityCorrect(0);
}

// The legend's written lines: "corrected" while the correction is on
// ("capacitycorrect" 0), "rated" while it is off, in the unit the labels use;
// the Q-BUS address labels get an address sample and no capacity notes.
TEST_F(SymbolDiagramTest, LegendNamesTheCorrectionTheUnitAndTheLabels)
{
    CSystem* k = NewSystem("K", "TAVK-P250YHM-A");
    CSystem* q3 = NewSystem("Q3", "TAVQ-P400YGM-A");
    CDescriptionBox box;
    box.SetView(&m_view);
    const struct {
        int system;
        Mode mode;
        int correctSetting;
        // Both 0 means kW; btu 1 selects BTU/h and cal 1 selects kcal/h. No case sets both.
        int btu, cal;
        const char* sample;
        const char* note; // empty: no notes
    } cases[] = {
        {0, kCooling, 0, 0, 0, "Cooling Sensible", "Capacity in kW, corrected"},
        {0, kCooling, 1, 0, 0, "Cooling Sensible", "Capacity in kW, rated"},
        {0, kHeating, 0, 1, 0, "Heating", "Capacity in BTU/h, corrected"},
        {0, kBoth, 1, 1, 0, "Cooling / Heating", "Capacity in BTU/h, rated"},
        {0, kBoth, 0, 0, 1, "Cooling / Heating", "Capacity in kcal/h, corrected"},
        {1, kCooling, 1, 1, 0, "Cooling Sensible", "Capacity in BTU/h, rated"},
        {1, kHeating, 0, 0, 0, "Heating", "Capacity in kW, corrected"},
        {1, kAddresses, 0, 0, 0, "Q-BUS Address", ""},
        {0, kAddresses, 1, 1, 0, "Q-BUS Address", ""},
    };
    for (const auto& c : cases) {
        CSystem* s = c.system ? q3 : k;
        ASSERT_EQ(Project().SetCurrentSystem(Project().IndexOfSystem(s)), s);
        SetMode(s, c.mode);
        m_app->SetCapacityCorrect(c.correctSetting);
        m_app->SetUnitBtu(c.btu);
        m_app->SetUnitCal(c.cal);
        // The bitmap id alone cannot tell address labels from cooling ones, as both may use 165,
        // so the address flag is passed along.
        const CDescriptionBox::Texts t = CDescriptionBox::LegendTexts(box.GetLegendBitmapId(), s->GetShowAddresses() != 0);
        QString sample;
        // The sample comes in pieces; joining them checks the wording without depending on where
        // it is split.
        for (const auto& part : t.sample)
            sample += part.text;
        EXPECT_EQ(sample.toStdString(), c.sample) << c.mode << " " << c.correctSetting;
        if (*c.note) {
            // The count is asserted because notes[0] is read next. The second note is only
            // counted, its text is not compared.
            ASSERT_EQ(t.notes.size(), 2u);
            EXPECT_EQ(t.notes[0].text.toStdString(), c.note);
        } else {
            EXPECT_TRUE(t.notes.empty());
        }
    }
    m_app->SetCapacityCorrect(0);
    m_app->SetUnitBtu(0);
    m_app->SetUnitCal(0);
}
