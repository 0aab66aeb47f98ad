#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QTemporaryDir>
#include <QTest>
#include <QPainter>
#include <QScrollBar>
#include <QRegularExpression>
#include <QFontMetrics>
#include <algorithm>
#include <map>
#include <span>
#include <gtest/gtest.h>

#include "support/GuiTestSupport.h"
#include "support/ByteDifference.h"
#include "app/CmdUI.h"
#include "framework/SalesRegion.h"
#include "support/ShellFixture.h"
#include "app/ui/BmpRadioButton.h"
#include "app/ui/GuiHooks.h"
#include "catalogue/CatalogueArea.h"
#include "catalogue/DeviceSpec.h"
#include "catalogue/DeviceSpecCatalogue.h"
#include "catalogue/GeneralSpecCatalogue.h"
#include "document/ProjectProperty.h"
#include "dialogs/ui/OutDoorUnitDlg.h"
#include "dialogs/ui/SeriesSelectDlg.h"
#include "dialogs/ui/SetOutdoorDialog.h"
#include "framework/SettingsStore.h"
#include "framework/StringTable.h"
#include "model/Device.h"
#include "model/DeviceAttribute.h"
#include "model/DeviceTypeCode.h"
#include "model/IndoorAttribute.h"
#include "model/IndoorDevice.h"
#include "catalogue/ItemKind.h"
#include "model/OutdoorAttribute.h"
#include "model/PipeDevice.h"
#include "model/PipeJointDevice.h"
#include "services/GraphicsContext.h"
#include "views/ui/PipingViewWidget.h"
#include "views/ui/CheckBoxDlg.h"
#include "views/ui/EcListView.h"
#include "services/TwoPoint.h"
#include "views/ui/ToolBox.h"
#include "views/ui/MouseUI.h"
#include "systems/Rules.h"
#include "model/DeviceTotalStatus.h"

// Each series a user starts from the task selection, as a new user would:
// the property dialog, the series, the outdoor unit's dialog (the outdoor
// unit is chosen by hand), units dropped from the palette, Check System,
// Save As and the file opened again. A picture of each diagram goes to
// <build>/screenshots/series_*.png.

namespace {

// The diagram's texts where they really stand (the extent of the text in its
// rectangle, by its alignment and font) and its solid lines.
class DiagramRecorder : public CGraphicsContext {
public:
    struct Text {
        QString text;
        QRect extent;
    };
    explicit DiagramRecorder(QPainter* p) : CGraphicsContext(p) {}
    void DrawColoredTextNoClip(const CRect& r, const QString& t, COLORREF c, int format) override
    {
        const QFontMetrics fm(DiagramFont(CurrentFontType()));
        const int w = fm.horizontalAdvance(t);
        const int left = format == kTextRight ? r.right - w : format == kTextCenter ? (r.left + r.right - w) / 2 : r.left;
        texts.push_back({t, QRect(left, r.top, w, fm.height())});
        CGraphicsContext::DrawColoredTextNoClip(r, t, c, format);
    }
    void DrawLine(const C2Point& seg) override
    {
        lines.push_back(QLine(seg.x1, seg.y1, seg.x2, seg.y2));
        CGraphicsContext::DrawLine(seg);
    }
    void DrawBitmap(CPoint topLeft, int bitmapId) override
    {
        pictures.push_back({bitmapId, QPoint(topLeft.x, topLeft.y)});
        CGraphicsContext::DrawBitmap(topLeft, bitmapId);
    }
    // Whether a drawn picture covers the point with its own ink, not with a
    // transparent corner or margin.
    bool Inked(const QPoint& p) const
    {
        for (const auto& [id, at] : pictures) {
            const QImage image(BitmapResourcePath(id));
            const QPoint in = p - at;
            if (image.rect().contains(in) && qAlpha(image.pixel(in)) > 0)
                return true;
        }
        return false;
    }
    int Count(const QString& t) const
    {
        return int(std::count_if(texts.begin(), texts.end(), [&](const Text& x) { return x.text == t; }));
    }
    // Texts through which a line runs (a line along a text's edge does not count).
    QStringList Crossed() const
    {
        QStringList out;
        for (const Text& t : texts) {
            const QRect in = t.extent.adjusted(1, 1, -1, -1);
            for (const QLine& l : lines) {
                const QRect box = QRect(l.p1(), l.p2()).normalized();
                if (!t.text.trimmed().isEmpty() && in.intersects(box.adjusted(0, 0, 1, 1)))
                    out << QStringLiteral("%1 at %2,%3").arg(t.text).arg(t.extent.x()).arg(t.extent.y());
            }
        }
        return out;
    }
    std::vector<Text> texts;
    std::vector<QLine> lines;
    std::vector<std::pair<int, QPoint>> pictures;
};

// The model names of the tree, depth first: the reopened file must give the saved ones.
QStringList ModelsOf(CDevice* d)
{
    QStringList out;
    if (!d)
        return out;
    if (d->GetAttribute())
        out << d->GetAttribute()->GetModelName();
    if (d->HasChildren())
        for (CDevice* c : *d->GetChildren())
            out << ModelsOf(c);
    return out;
}

// Where a series' smallest system hangs its units: on the outdoor unit's
// places, on the family's single branch controller, on a main one (the
// single does not serve P144 and above) or on a branch box, each from the
// palette.
enum SeriesVia { kOutdoor, kController, kMainController, kBranchBox };
struct SeriesCase {
    const char* area;
    int button;
    const char* type;
    SeriesVia via;
    int units;                     // on the first places of the outdoor unit, controller or box
    const char* size;              // of the unit's model, within the port's limit
    const char* outdoor = nullptr; // chosen in the outdoor dialog, else as it preselects
    int unitKind = 0;              // the palette's unit, else its first (its area has no other)
    int hz = 0;                    // the mains set in the property dialog, else the area's own
    int ul = -1;                   // the radio clicked in a mixed UL market: 0 "UL", 1 "nonUL", else none
};

class SeriesRouteTest : public ::testing::Test {
protected:
    // What the user does with each dialog, by its object name; a message box
    // is recorded and closed with its first button (Yes, OK) unless the
    // script answers it.
    using Script = std::function<bool(QDialog*)>;

    void SetUp() override
    {
        m_app = ShellTestApp();
        m_app->StartMode = kStartTaskSelection;
        m_app->MainWindowShown = 0;
        InstallGuiHooks();
        for (const char* name : {"Area", "atselps", "appwinplace", "hz"})
            SetUserSetting(name, QString());
        ForgetRegionsFrequencies();
        SetUserSetting("ou_select", QStringLiteral("0"));
        m_previous = CModalSeam::SetHandler([this](QDialog* d) { return Answer(d); });
    }
    void TearDown() override
    {
        CModalSeam::SetHandler(std::move(m_previous));
        m_shell.reset();
        m_doc.reset();
        for (const char* name : {"Area", "ou_select", "hz"})
            SetUserSetting(name, QString());
        ForgetRegionsFrequencies();
        m_app->MainWindowShown = 0;
        // A 60 Hz project leaves its mains on the shared catalogues.
        m_app->GetDeviceSpecCatalogue()->SetFrequency(50);
        if (CGeneralSpecCatalogue* general = m_app->GetGeneralSpecCatalogue())
            general->SetFrequency(50);
    }
    // The frequency each region's last new project was started at.
    static void ForgetRegionsFrequencies()
    {
        for (const SalesRegionInfo& r : kSalesRegions)
            CSettingsStore::Instance().Remove(QLatin1String(kRegionFrequencyKey), QLatin1String(r.name));
    }
    int Answer(QDialog* d)
    {
        shown << d->objectName();
        if (auto* box = qobject_cast<QMessageBox*>(d))
            messages << box->text();
        if (m_script && m_script(d))
            return CModalSeam::kDialogResult;
        if (auto* box = qobject_cast<QMessageBox*>(d)) {
            if (!box->buttons().isEmpty())
                box->buttons().front()->click();
            else
                box->accept();
            return CModalSeam::kDialogResult;
        }
        unanswered << d->objectName();
        return QDialog::Rejected;
    }
    static bool Click(QDialog* d, int id)
    {
        auto* b = qobject_cast<QAbstractButton*>(Ctl(d, id));
        EXPECT_NE(b, nullptr) << qPrintable(d->objectName()) << " " << id;
        if (!b)
            return false;
        b->click();
        return true;
    }
    // Task selection with the area, the property dialog, the series button;
    // every later dialog goes to `then`.
    void StartWith(const QString& area, int seriesButton, Script then, int hz = 0)
    {
        m_doc = std::make_unique<CQuorProjectDoc>(CQuorProjectDoc::NoCatalogue{});
        m_shell = std::make_unique<CApplicationShell>(m_doc.get());
        m_script = [=, this](QDialog* d) {
            const QString name = d->objectName();
            if (name == QLatin1String("dlg") + QString::number(CSeriesSelectDlg::kDialogId) && !m_seriesChosen) {
                m_seriesChosen = true;
                if (m_ulRadio >= 0) {
                    // The choice of a mixed UL market, clicked as a user would.
                    auto* r = qobject_cast<QAbstractButton*>(
                        Ctl(d, m_ulRadio == 0 ? CSeriesSelectDlg::kUl : CSeriesSelectDlg::kNonUl));
                    EXPECT_TRUE(r && r->isEnabled() && !r->isHidden()) << "UL choice " << m_ulRadio;
                    if (r)
                        r->click();
                }
                m_offered.clear();
                for (int id = CSeriesSelectDlg::kK; id <= CSeriesSelectDlg::kDlv; ++id)
                    if (auto* o = qobject_cast<QAbstractButton*>(Ctl(d, id)); o && o->isEnabled() && !o->isHidden())
                        m_offered << id;
                auto* b = qobject_cast<QAbstractButton*>(Ctl(d, seriesButton));
                EXPECT_TRUE(b && b->isEnabled()) << "series " << seriesButton << " not offered";
                return Click(d, seriesButton);
            }
            if (!m_seriesChosen && Ctl(d, 1007)) { // the task selection
                FindChildNamed<QComboBox>(d, QStringLiteral("ctl1007"))->setCurrentText(area);
                return Click(d, 1004);
            }
            if (!m_seriesChosen && name == QLatin1String("dlg168")) {
                // A user in North America sets the mains to 60 Hz; with hz -1
                // the user keeps the frequency the dialog presets.
                if (hz == -1)
                    m_presetHz = qobject_cast<QAbstractButton*>(Ctl(d, 1047))->isChecked() ? 60 : 50;
                else
                    Click(d, hz == 60 || (hz == 0 && RegionIsNorthAmerica(area)) ? 1047 : 1046);
                return Click(d, 1);
            }
            return then ? then(d) : false;
        };
        ASSERT_TRUE(m_shell->Start({}));
        ASSERT_TRUE(m_seriesChosen) << shown.join(' ').toStdString();
        ASSERT_TRUE(Frame()->isVisible());
        Frame()->resize(1100, 700);
        Settle();
    }
    void Settle()
    {
        for (int i = 0; i < 4; ++i) {
            QCoreApplication::sendPostedEvents();
            QCoreApplication::processEvents();
        }
    }
    CMainFrame* Frame() const { return m_shell->Frame(); }
    CPipingViewWidget* View() const { return Frame()->PipingView(); }
    CSystem* Current() const
    {
        CProject* p = m_doc ? m_doc->GetCurrentProject() : nullptr;
        return p ? p->GetCurrentSystem() : nullptr;
    }
    void Run(int id)
    {
        ASSERT_TRUE(Frame()->Router().Execute(id)) << id;
        Settle();
    }
    QPoint At(CDevice* d) const
    {
        const CRect r = d->GetConnectRect();
        const CPoint o = View()->ScrollOffset();
        return QPoint((r.left + r.right) / 2 - o.x, (r.top + r.bottom) / 2 - o.y);
    }
    static CDevice* Child(CDevice* d, int i)
    {
        return d && d->HasChildren() && size_t(i) < d->GetChildren()->size() ? (*d->GetChildren())[size_t(i)] : nullptr;
    }
    CBmpRadioButton* ButtonOf(int kind) const
    {
        CToolBox* tb = View()->ToolBox();
        for (int i = 0; tb && i < CToolBox::kButtons; ++i)
            if (!tb->Button(i)->isHidden() && tb->Button(i)->GetIndex() == kind)
                return tb->Button(i);
        return nullptr;
    }
    // The first shown palette button whose kind passes `want`.
    int FirstShownKind(const std::function<bool(int)>& want) const
    {
        CToolBox* tb = View()->ToolBox();
        for (int i = 0; tb && i < CToolBox::kButtons; ++i)
            if (!tb->Button(i)->isHidden() && want(tb->Button(i)->GetIndex()))
                return tb->Button(i)->GetIndex();
        return -1;
    }
    // Scrolls a device outside the view into its middle, as a user would.
    void ScrollIntoView(CDevice* d)
    {
        const QPoint at = At(d);
        const QSize size = View()->viewport()->size();
        if (at.y() < 0 || at.y() >= size.height())
            View()->verticalScrollBar()->setValue(View()->verticalScrollBar()->value() + at.y() - size.height() / 2);
        if (at.x() < 0 || at.x() >= size.width())
            View()->horizontalScrollBar()->setValue(View()->horizontalScrollBar()->value() + at.x() - size.width() / 2);
        Settle();
    }
    // Presses a palette button, moves onto the device and lets go there.
    void DropFromPalette(int kind, CDevice* onto)
    {
        ASSERT_NE(onto, nullptr);
        CBmpRadioButton* b = ButtonOf(kind);
        ASSERT_NE(b, nullptr) << kind;
        ScrollIntoView(onto);
        const QPoint at = At(onto);
        QTest::mousePress(b, Qt::LeftButton);
        QTest::mouseMove(View()->viewport(), at);
        QTest::mouseRelease(View()->viewport(), Qt::LeftButton, {}, at);
        Settle();
    }
    // OK on every form, after `fill` (which may choose a model); counts them by name.
    Script OkEverywhere(std::function<void(QDialog*)> fill = {})
    {
        return [this, fill](QDialog* d) {
            if (qobject_cast<QMessageBox*>(d))
                return false;
            ++formsOked[d->objectName()];
            if (fill)
                fill(d);
            return Click(d, 1);
        };
    }
    // Selects the entry of the model list (control 1016) that `pick` likes best.
    static void ChooseModel(QDialog* d, const std::function<bool(const QString&)>& pick)
    {
        auto* list = qobject_cast<QComboBox*>(Ctl(d, 1016));
        if (!list)
            return;
        for (int i = 0; i < list->count(); ++i)
            if (pick(list->itemText(i))) {
                list->setCurrentIndex(i);
                return;
            }
    }
    static bool IsIndoorButton(int kind) { return kind >= 0 && IsIndoorKind(ItemKind(kind), 0); }
    // A cap from the palette on every empty place below the device.
    void CapEmptyPlaces(CDevice* d)
    {
        for (int i = 0; d && d->HasChildren() && size_t(i) < d->GetChildren()->size(); ++i) {
            CDevice* c = Child(d, i);
            if (c->IsActiveEmptySlot())
                DropFromPalette(kItemKindCap, c);
            else
                CapEmptyPlaces(c);
        }
    }
    // Selects the outdoor unit and changes its model through its dialog.
    void ChangeOutdoorModel(CSystem* s, const QString& model)
    {
        m_script = OkEverywhere([model](QDialog* d) {
            if (auto* list = qobject_cast<QComboBox*>(Ctl(d, 1000)))
                list->setCurrentText(model);
        });
        View()->MouseUI()->Select(s->GetRoot());
        View()->OnCmdMsg(20088);
        Settle();
        EXPECT_EQ(s->GetRoot()->GetAttribute()->GetModelName(), model);
    }
    // The charge message (20144) with the main pipe this long.
    QString ChargeMessage(CSystem* s, double mainLength)
    {
        s->GetRoot()->GetAttribute()->m_dPipeLength = mainLength;
        s->Recalculate(nullptr, 1);
        View()->MouseUI()->Select(s->GetRoot());
        messages.clear();
        View()->OnCmdMsg(20144);
        Settle();
        return messages.join(QLatin1Char('\n'));
    }
    // Check System on the diagram: the messages it showed, one a line.
    QString CheckSystem()
    {
        messages.clear();
        Frame()->SetActiveView(View());
        Run(20095);
        return messages.join(QLatin1Char('\n'));
    }
    // The check's own message says it passed (the height check may follow).
    static bool Passed(const QString& messages)
    {
        const QStringList all = messages.split(QLatin1Char('\n'));
        return !all.isEmpty() && all.front().startsWith(LoadQuorString(3000));
    }
    void Shot(const char* name)
    {
        // The diagram from its top left, where a drop may have scrolled it away.
        View()->verticalScrollBar()->setValue(0);
        View()->horizontalScrollBar()->setValue(0);
        Settle();
        SaveScreenshot(Frame(), QStringLiteral("series_%1").arg(QLatin1String(name)));
    }
    static int OpenPlaces(CDevice* d)
    {
        int n = d && d->IsActiveEmptySlot() ? 1 : 0;
        if (d && d->HasChildren())
            for (CDevice* c : *d->GetChildren())
                n += OpenPlaces(c);
        return n;
    }
    static int CountOfType(CDevice* d, int mask)
    {
        int n = d && (d->GetDeviceType() & mask) ? 1 : 0;
        if (d && d->HasChildren())
            for (CDevice* c : *d->GetChildren())
                n += CountOfType(c, mask);
        return n;
    }
    // Save As, then New Project > Open Project with the same file: the
    // reopened system, or null.
    CSystem* SaveAndReopen(const char* file)
    {
        const QString path = m_dir.filePath(QString::fromLatin1(file));
        m_script = [path](QDialog* d) {
            if (auto* f = qobject_cast<QFileDialog*>(d)) {
                f->selectFile(path);
                d->accept();
                return true;
            }
            if (Ctl(d, 1005) && Ctl(d, 1007)) // the task selection: Open Project
                return Click(d, 1005);
            if (d->objectName() == QLatin1String("dlg168"))
                return Click(d, 1);
            return false;
        };
        Run(57604);
        EXPECT_EQ(m_doc->GetPathName(), path);
        EXPECT_FALSE(m_doc->IsModified());
        Run(57600);
        EXPECT_EQ(m_doc->GetPathName(), path);
        return Current();
    }

    // One series case from the task selection to the reopened file; see the
    // table tests below.
    void RunSeriesCase(const SeriesCase& c)
    {
        const QString name = QStringLiteral("%1 %2 %3 %4 Hz %5 UL choice %6")
                                 .arg(QLatin1String(c.area), QLatin1String(c.type), QLatin1String(c.outdoor))
                                 .arg(c.hz)
                                 .arg(c.button)
                                 .arg(c.ul);
        SCOPED_TRACE(name.toStdString());
        m_seriesChosen = false;
        m_ulRadio = c.ul;
        shown.clear();
        messages.clear();
        StartWith(QString::fromLatin1(c.area), c.button, OkEverywhere([&c](QDialog* d) {
                      if (c.outdoor && d->objectName() == QStringLiteral("dlg%1").arg(COutDoorUnitDlg::kDialogId))
                          qobject_cast<QComboBox*>(Ctl(d, 1000))->setCurrentText(QLatin1String(c.outdoor));
                  }),
                  c.hz);
        CSystem* s = Current();
        ASSERT_NE(s, nullptr);
        ASSERT_EQ(s->GetTypeName(), QString::fromLatin1(c.type));
        ASSERT_FALSE(s->GetRoot()->GetAttribute()->GetModelName().isEmpty()) << messages.join('|').toStdString();
        if (c.outdoor) {
            ASSERT_EQ(s->GetRoot()->GetAttribute()->GetModelName(), QLatin1String(c.outdoor));
        }
        // The palette offers a branch box only where the units go on one (the
        // rules refuse it everywhere else), in DLV a joint likewise.
        EXPECT_EQ(ButtonOf(kItemKindBranchBox) != nullptr, c.via == kBranchBox);
        if (s->IsTypeName("DLV")) {
            EXPECT_EQ(ButtonOf(7) != nullptr, c.via == kBranchBox);
        }
        if (CountOfType(s->GetRoot(), kDeviceTypeIndoor) == 0) {
            CDevice* parent = s->GetRoot();
            if (c.via != kOutdoor) {
                const int kind = c.via == kBranchBox       ? kItemKindBranchBox
                                 : c.via == kMainController ? kItemKindDvMain
                                 // The family's single branch controller, as the palette names it.
                                 : FirstShownKind([](int k) { return k == kItemKindDvSingle || k == 129 || k == 89; });
                ASSERT_GE(kind, 0);
                m_script = OkEverywhere();
                DropFromPalette(kind, Child(parent, 0));
                parent = Child(parent, 0);
                ASSERT_NE(parent->GetDeviceType(), int(kDeviceTypeEmpty)) << messages.join('|').toStdString();
            }
            std::vector<CDevice*> places;
            for (int i = 0; i < c.units; ++i)
                places.push_back(Child(parent, i));
            int unitKind = c.unitKind ? c.unitKind : FirstShownKind([](int k) { return IsIndoorButton(k); });
            // The ceiling-concealed unit goes up to 12.5 kW where the first kind stops lower.
            if (!c.unitKind && c.via == kController && ButtonOf(15))
                unitKind = 15;
            ASSERT_GE(unitKind, 0);
            // In DLV, TU and N the first unit's pipe is typed: the recalculated
            // totals must count it, wherever the series records it.
            const bool typed = s->IsTypeName("DLV") || s->IsTypeName("TU") || s->IsTypeName("N");
            const double before = s->GetTotals().m_dPipeLengthSum;
            int typedUnits = 0;
            m_script = OkEverywhere([&c, &typedUnits, typed](QDialog* d) {
                ChooseModel(d, [&c](const QString& m) { return m.contains(QLatin1String(c.size)); });
                if (typed && typedUnits++ == 0) {
                    qobject_cast<QLineEdit*>(Ctl(d, 1017))->setText(QStringLiteral("12.3"));
                    qobject_cast<QLineEdit*>(Ctl(d, 1019))->setText(QStringLiteral("0"));
                }
            });
            for (CDevice* at : places)
                DropFromPalette(unitKind, at);
            // Every unit dropped is placed: none refused, none without a place.
            EXPECT_EQ(CountOfType(s->GetRoot(), kDeviceTypeIndoor), c.units) << messages.join('|').toStdString();
            if (typed) {
                int feet = 0;
                m_app->GetUnitFeet(&feet);
                EXPECT_NEAR(s->GetTotals().m_dPipeLengthSum - before, feet == 1 ? 12.3 * 0.3048 : 12.3, 1e-9)
                    << (feet == 1 ? "ft" : "m");
            }
        }
        EXPECT_GE(CountOfType(s->GetRoot(), kDeviceTypeIndoor), 1) << messages.join('|').toStdString();
        m_script = OkEverywhere();
        CapEmptyPlaces(s->GetRoot());
        EXPECT_EQ(OpenPlaces(s->GetRoot()), 0);
        const QString area = QString::fromLatin1(c.area).remove(QRegularExpression(QStringLiteral("[^A-Za-z0-9]")));
        QString tag = QStringLiteral("%1_%2").arg(area.toLower(), QString::fromLatin1(c.type).toLower());
        if (c.button == CSeriesSelectDlg::kGuhuNet || c.button == CSeriesSelectDlg::kTuNet ||
            c.button == CSeriesSelectDlg::kDlvNet)
            tag += QStringLiteral("_net");
        if (c.outdoor)
            tag += QLatin1Char('_') + QString::fromLatin1(c.outdoor).toLower();
        if (c.hz)
            tag += QStringLiteral("_%1hz").arg(c.hz);
        if (c.ul >= 0)
            tag += c.ul == 0 ? QStringLiteral("_ul") : QStringLiteral("_nonul");
        Shot(qPrintable(QStringLiteral("table_") + tag));
        {
            // No size label names a pipe pair the unit lacks (a pair of 0.0 sizes).
            QImage image(1600, 1200, QImage::Format_RGB32);
            QPainter painter(&image);
            DiagramRecorder gc(&painter);
            s->GetRoot()->Draw(gc);
            for (const DiagramRecorder::Text& t : gc.texts)
                EXPECT_FALSE(t.text.contains(QLatin1String("0.0 / 0.0"))) << t.text.toStdString();
            // No text is drawn twice over itself (it reads bold and smeared).
            for (size_t i = 0; i < gc.texts.size(); ++i)
                for (size_t j = i + 1; j < gc.texts.size(); ++j)
                    if (gc.texts[i].text == gc.texts[j].text && !gc.texts[i].text.trimmed().isEmpty()) {
                        EXPECT_FALSE(gc.texts[i].extent.intersects(gc.texts[j].extent))
                            << tag.toStdString() << ": " << gc.texts[i].text.toStdString() << " at "
                            << gc.texts[i].extent.x() << "," << gc.texts[i].extent.y() << " and "
                            << gc.texts[j].extent.x() << "," << gc.texts[j].extent.y();
                    }
        }
        const QString message = CheckSystem();
        EXPECT_TRUE(Passed(message)) << message.toStdString() << " | " << ModelsOf(s->GetRoot()).join(' ').toStdString();
        const QStringList saved = ModelsOf(s->GetRoot());
        const QByteArray file = QStringLiteral("table-%1.vdz").arg(tag).toLatin1();
        CSystem* again = SaveAndReopen(file.constData());
        ASSERT_NE(again, nullptr);
        EXPECT_EQ(again->GetTypeName(), QString::fromLatin1(c.type));
        EXPECT_EQ(ModelsOf(again->GetRoot()), saved);
        EXPECT_TRUE(Passed(CheckSystem()));
        if (m_everyDetail)
            DetailOkOnEveryPipeAndDevice();
    }
    // The devices of the tree depth first, each followed by its pipes and
    // their joint pipes.
    static void Collect(CDevice* d, std::vector<CDevice*>* out)
    {
        if (!d)
            return;
        out->push_back(d);
        if (CPipeArray* pipes = d->GetPipes())
            for (const auto& p : *pipes) {
                out->push_back(p.get());
                if (p->m_pJoint && std::find(out->begin(), out->end(), p->m_pJoint) == out->end())
                    out->push_back(p->m_pJoint);
            }
        if (d->HasChildren())
            for (CDevice* c : *d->GetChildren())
                Collect(c, out);
    }
    // Detail OK with nothing changed on every pipe and device of the current
    // system, each selected and drawn as a click leaves it: the project keeps
    // the bytes it was opened with and stays unmarked (so New asks nothing).
    void DetailOkOnEveryPipeAndDevice()
    {
        ASSERT_FALSE(m_doc->IsModified());
        const QByteArray opened = m_doc->StoredContent();
        std::vector<CDevice*> all;
        Collect(Current()->GetRoot(), &all);
        int pipes = 0, devices = 0;
        for (size_t i = 0; i < all.size(); ++i) {
            // Taken again: an OK may put another device of the model in place.
            std::vector<CDevice*> now;
            Collect(Current()->GetRoot(), &now);
            ASSERT_EQ(now.size(), all.size());
            CDevice* d = now[i];
            const int type = d->GetDeviceType();
            SCOPED_TRACE(std::string(d->GetTypeName() ? d->GetTypeName() : "") + " " + std::to_string(i));
            ScrollIntoView(d);
            View()->MouseUI()->Select(d);
            View()->viewport()->repaint();
            CCmdUI ui(20088);
            View()->OnUpdateCmdUI(ui);
            if (!ui.IsEnabled())
                continue;
            ++(type & (kDeviceTypePipe | kDeviceTypePipeJoint | kDeviceTypePipeJoint4) ? pipes : devices);
            m_script = OkEverywhere();
            View()->OnCmdMsg(20088);
            Settle();
            EXPECT_EQ(ByteDifference(m_doc->StoredContent(), opened), "");
            EXPECT_FALSE(m_doc->IsModified());
        }
        EXPECT_GT(pipes, 0);
        EXPECT_GT(devices, 1);
    }
    void RunSeriesCases(std::initializer_list<SeriesCase> cases)
    {
        for (const SeriesCase& c : cases) {
            RunSeriesCase(c);
            ResetForNextCase();
        }
    }
    // A fresh document and shell whose task selection starts a new project
    // in the main view in the area; every later dialog goes to `then`.
    void NewProjectIn(const QString& area, Script then)
    {
        m_doc = std::make_unique<CQuorProjectDoc>(CQuorProjectDoc::NoCatalogue{});
        m_shell = std::make_unique<CApplicationShell>(m_doc.get());
        m_script = [area, then](QDialog* d) {
            if (d->objectName() == QLatin1String("dlg270")) {
                FindChildNamed<QComboBox>(d, QStringLiteral("ctl1007"))->setCurrentText(area);
                return Click(d, 1004);
            }
            return then(d);
        };
    }
    // A new project in the area: the frequency its property dialog presets,
    // which `button` then closes (1 OK, 2 Cancel); the series dialog is cancelled.
    int PresetOfANewProject(const QString& area, int button)
    {
        int preset = 0;
        NewProjectIn(area, [&](QDialog* d) {
            if (d->objectName() == QLatin1String("dlg168")) {
                preset = qobject_cast<QAbstractButton*>(Ctl(d, 1047))->isChecked() ? 60 : 50;
                return Click(d, button);
            }
            return false;
        });
        EXPECT_TRUE(m_shell->Start({}));
        m_script = {}; // it holds this frame's locals
        return preset;
    }
    void ResetForNextCase()
    {
        m_shell.reset();
        m_doc.reset();
        m_app->MainWindowShown = 0;
        m_app->StartMode = kStartTaskSelection;
        m_ulRadio = -1;
    }

    CQuorPipingApp* m_app = nullptr;
    std::unique_ptr<CQuorProjectDoc> m_doc;
    std::unique_ptr<CApplicationShell> m_shell;
    CModalSeam::Handler m_previous;
    Script m_script;
    bool m_seriesChosen = false;
    bool m_everyDetail = false; // Detail OK on every pipe and device of the reopened file
    int m_ulRadio = -1;        // the UL choice clicked in the series dialog, else none
    int m_presetHz = 0;        // the frequency the property dialog preset, where kept
    QList<int> m_offered;      // the series buttons enabled when the series was chosen
    QTemporaryDir m_dir;
    QStringList shown, messages, unanswered;
    std::map<QString, int> formsOked;
};

// DOAS in Europe: the outdoor wet bulb is asked for in the property dialog,
// the outdoor unit's dialog offers the DOAS models, and the system's layout
// with its unit follows the model.
TEST_F(SeriesRouteTest, DoasFromTheTaskSelectionToAReopenedFile)
{
    int outdoorDialogs = 0;
    StartWith(QStringLiteral("Europe"), CSeriesSelectDlg::kDoa, [&](QDialog* d) {
        if (d->objectName() == QLatin1String("dlg168"))
            return Click(d, 1);
        if (d->objectName() == QStringLiteral("dlg%1").arg(COutDoorUnitDlg::kDialogId)) {
            ++outdoorDialogs;
            return Click(d, 1);
        }
        return false;
    });
    EXPECT_TRUE(unanswered.isEmpty()) << unanswered.join(' ').toStdString();
    EXPECT_FALSE(messages.contains(LoadQuorString(239))) << messages.join('|').toStdString();
    // The start flow gives every unit its own temperatures, so no outdoor
    // wet bulb of the project is asked for and the property dialog runs once.
    EXPECT_EQ(messages.count(LoadQuorString(183)), 0) << messages.join('|').toStdString();
    EXPECT_EQ(shown.count(QStringLiteral("dlg168")), 1) << shown.join(' ').toStdString();
    CSystem* s = Current();
    ASSERT_NE(s, nullptr);
    ASSERT_EQ(s->GetTypeName(), QStringLiteral("DOA"));
    EXPECT_EQ(s->GetUlFlag(), 1);
    EXPECT_EQ(outdoorDialogs, 1) << shown.join(' ').toStdString();
    const QString model = s->GetRoot()->GetAttribute()->GetModelName();
    EXPECT_FALSE(model.isEmpty());
    EXPECT_EQ(CountOfType(s->GetRoot(), kDeviceTypeIndoor), 1);
    Shot("doa");
    const QString message = CheckSystem();
    EXPECT_TRUE(Passed(message)) << message.toStdString();
    CSystem* again = SaveAndReopen("doa.vdz");
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(again->GetTypeName(), QStringLiteral("DOA"));
    EXPECT_EQ(again->GetRoot()->GetAttribute()->GetModelName(), model);
    EXPECT_EQ(CountOfType(again->GetRoot(), kDeviceTypeIndoor), 1);
    EXPECT_TRUE(Passed(CheckSystem()));
    // VMK: 12.5 m of 9.52 mm liquid at 0.06 kg/m, plus 3.0, up to the tenth.
    EXPECT_EQ(ChargeMessage(again, 12.5), QStringLiteral("The amount of additional refrigerant charge is 3.8 kg."));
}

// A user in the USA who sets 50 Hz in the property dialog of a new project:
// the region sells no outdoor unit at 50 Hz. Series Select shows no series
// button, says why and how to go on, and its Cancel leads to the main
// window, from which File > New Project (at 60 Hz, as preset) and K give a
// system with its outdoor unit.
TEST_F(SeriesRouteTest, NothingSoldAtTheProjectsFrequencyIsSaidAndCancelLeadsOn)
{
    QStringList shownSeries;
    QString note;
    bool cancelShown = false;
    NewProjectIn(QStringLiteral("USA (UL)"), [&](QDialog* d) {
        if (d->objectName() == QLatin1String("dlg168")) {
            Click(d, 1046);
            return Click(d, 1);
        }
        if (d->objectName() == QLatin1String("dlg") + QString::number(CSeriesSelectDlg::kDialogId)) {
            for (int id = CSeriesSelectDlg::kK; id <= CSeriesSelectDlg::kAerwyn; ++id)
                if (auto* b = qobject_cast<QAbstractButton*>(Ctl(d, id)); b && !b->isHidden())
                    shownSeries << QStringLiteral("%1 '%2'").arg(id).arg(b->text());
            if (auto* label = d->findChild<QLabel*>(QStringLiteral("nothingSold")); label && !label->isHidden())
                note = label->text();
            auto* cancel = qobject_cast<QAbstractButton*>(Ctl(d, CSeriesSelectDlg::kCancel));
            cancelShown = cancel && !cancel->isHidden() && cancel->isEnabled();
            return Click(d, CSeriesSelectDlg::kCancel);
        }
        return false;
    });
    ASSERT_TRUE(m_shell->Start({}));
    EXPECT_EQ(m_doc->GetProjectProperty()->m_frequency, 50);
    EXPECT_TRUE(shownSeries.isEmpty()) << shownSeries.join(' ').toStdString();
    EXPECT_EQ(note, QStringLiteral("No system series is sold in \"USA (UL)\" at 50 Hz.\nA new project starts at a "
                                   "frequency at which units are sold in its region:\nCancel, then start again with File > "
                                   "New Project."));
    EXPECT_TRUE(cancelShown);
    EXPECT_TRUE(Frame()->isVisible());
    // As the note says: a new project, its frequency as preset, K.
    int outdoorModels = 0;
    int preset = 0;
    m_script = [&](QDialog* d) {
        if (auto* box = qobject_cast<QMessageBox*>(d)) {
            if (QAbstractButton* no = box->button(QMessageBox::No)) { // the empty project is not saved
                no->click();
                return true;
            }
            return false;
        }
        if (d->objectName() == QLatin1String("dlg270")) { // the task selection: the main view
            FindChildNamed<QComboBox>(d, QStringLiteral("ctl1007"))->setCurrentText(QStringLiteral("USA (UL)"));
            return Click(d, 1004);
        }
        if (d->objectName() == QLatin1String("dlg168")) {
            preset = qobject_cast<QAbstractButton*>(Ctl(d, 1047))->isChecked() ? 60 : 50;
            return Click(d, 1);
        }
        if (d->objectName() == QLatin1String("dlg") + QString::number(CSeriesSelectDlg::kDialogId))
            return Click(d, CSeriesSelectDlg::kK);
        if (d->objectName() == QStringLiteral("dlg%1").arg(COutDoorUnitDlg::kDialogId)) {
            outdoorModels = qobject_cast<QComboBox*>(Ctl(d, 1000))->count();
            return Click(d, 1);
        }
        return false;
    };
    messages.clear();
    Run(57600); // File > New Project
    EXPECT_EQ(preset, 60);
    EXPECT_GT(outdoorModels, 0) << messages.join('|').toStdString() << shown.join(' ').toStdString();
    ASSERT_NE(Current(), nullptr);
    EXPECT_EQ(Current()->GetTypeName(), QStringLiteral("K"));
    EXPECT_FALSE(Current()->GetRoot()->GetAttribute()->GetModelName().isEmpty()) << messages.join('|').toStdString();
}

// A first project in North America and in "Asia (60Hz)" with fresh settings
// ("hz" unset): the property dialog cancelled as it opens, or after another
// region was chosen in it (one at 50 Hz, which the dialog then shows).
// Cancel keeps the region of the task selection and the project at 60 Hz,
// the mains there; Series Select shows only captioned buttons, each one
// that can be pressed (a mixed UL market's radio may grey some), and K
// makes a system with its outdoor unit.
TEST_F(SeriesRouteTest, AFirstProjectWithThePropertyCancelledIsFinishedToASystem)
{
    const struct {
        const char* region;
        bool mixedUl;
    } regions[] = {{"USA (UL)", false}, {"USA (non UL)", false}, {"USA (UL & non UL)", true}, {"Canada", true},
                   {"Asia (60Hz)", false}};
    for (const auto& r : regions) {
        for (const bool changeRegion : {false, true}) {
            const QString area = QString::fromLatin1(r.region);
            SCOPED_TRACE(std::string(r.region) + (changeRegion ? ", region changed" : ""));
            SetUserSetting("hz", QString());
            QStringList blank, greyed;
            int dialogHz = 0, changedHz = 0, outdoorModels = 0;
            bool kShown = false;
            messages.clear();
            NewProjectIn(area, [&](QDialog* d) {
                const QString name = d->objectName();
                if (name == QLatin1String("dlg168")) {
                    auto* hz60 = qobject_cast<QAbstractButton*>(Ctl(d, 1047));
                    dialogHz = hz60->isChecked() ? 60 : 50;
                    if (changeRegion) {
                        auto* list = FindChildNamed<QComboBox>(d, QStringLiteral("ctl1227"));
                        list->setCurrentIndex(list->findText(QStringLiteral("Asia (50Hz)")));
                        changedHz = hz60->isChecked() ? 60 : 50;
                    }
                    return Click(d, 2); // Cancel
                }
                if (name == QLatin1String("dlg") + QString::number(CSeriesSelectDlg::kDialogId)) {
                    for (int id = CSeriesSelectDlg::kK; id <= CSeriesSelectDlg::kAerwyn; ++id) {
                        auto* b = qobject_cast<QAbstractButton*>(Ctl(d, id));
                        if (!b || b->isHidden())
                            continue;
                        if (b->text().trimmed().isEmpty())
                            blank << QString::number(id);
                        if (!b->isEnabled())
                            greyed << b->text();
                    }
                    auto* k = qobject_cast<QAbstractButton*>(Ctl(d, CSeriesSelectDlg::kK));
                    kShown = k && !k->isHidden() && k->isEnabled();
                    return Click(d, CSeriesSelectDlg::kK);
                }
                if (name == QStringLiteral("dlg%1").arg(COutDoorUnitDlg::kDialogId)) {
                    outdoorModels = qobject_cast<QComboBox*>(Ctl(d, 1000))->count();
                    return Click(d, 1);
                }
                return false;
            });
            ASSERT_TRUE(m_shell->Start({}));
            EXPECT_EQ(dialogHz, 60);
            if (changeRegion) {
                EXPECT_EQ(changedHz, 50);
            }
            EXPECT_EQ(ReadSalesRegion(), area);
            EXPECT_EQ(m_doc->GetProjectProperty()->m_frequency, 60);
            EXPECT_EQ(m_app->GetDeviceSpecCatalogue()->GetFrequency(), 60);
            EXPECT_TRUE(blank.isEmpty()) << blank.join(' ').toStdString();
            if (!r.mixedUl) {
                EXPECT_TRUE(greyed.isEmpty()) << greyed.join('|').toStdString();
            }
            EXPECT_TRUE(kShown);
            EXPECT_GT(outdoorModels, 0) << messages.join('|').toStdString();
            ASSERT_NE(Current(), nullptr);
            EXPECT_EQ(Current()->GetTypeName(), QStringLiteral("K"));
            EXPECT_FALSE(Current()->GetRoot()->GetAttribute()->GetModelName().isEmpty())
                << messages.join('|').toStdString();
            ResetForNextCase();
            m_app->GetDeviceSpecCatalogue()->SetFrequency(50);
            if (CGeneralSpecCatalogue* general = m_app->GetGeneralSpecCatalogue())
                general->SetFrequency(50);
        }
    }
}

// The frequency a new project's property dialog presets, and the project
// keeps when the dialog is cancelled, in every region: with no earlier new
// project, after new projects at 60 Hz in every other region (the setting
// "hz" at 60 too), and after one at 60 Hz in this region. A region whose name
// gives its frequency, and the regions of North America (60 Hz mains, and
// sold outdoor units at 60 Hz only), are at theirs; every other region is
// sold outdoor units at both (the 50/60 Hz K models), so it starts at 50 Hz
// unless its own last new project was at 60 Hz.
TEST_F(SeriesRouteTest, TheFrequencyANewProjectStartsAtInEachRegion)
{
    const struct {
        const char* region;
        int first, lastHere60;
    } cases[] = {
        {"Europe", 50, 60},       {"Oceania", 50, 60},      {"Africa", 50, 60},
        {"Middle East", 50, 60},  {"China", 50, 60},        {"Korea", 50, 60},
        {"Brazil", 50, 60},       {"Taiwan", 50, 60},       {"Asia (50Hz)", 50, 50},
        {"Asia (60Hz)", 60, 60},  {"USA (UL)", 60, 60},     {"USA (non UL)", 60, 60},
        {"USA (UL & non UL)", 60, 60}, {"Canada", 60, 60},  {"U.K", 50, 60},
        {"Hong Kong", 50, 60},    {"Italy", 50, 60},        {"Turkey", 50, 60},
    };
    ASSERT_EQ(std::size(cases), std::size(kSalesRegions));
    const QString key = QLatin1String(CSettingsStore::kUserKey);
    enum Before { kNone, kElsewhere60, kHere60 };
    for (const auto& c : cases) {
        for (const Before before : {kNone, kElsewhere60, kHere60}) {
            const QString area = QString::fromLatin1(c.region);
            SCOPED_TRACE(std::string(c.region) + (before == kNone         ? ", no earlier new project"
                                                  : before == kElsewhere60 ? ", last ones elsewhere at 60 Hz"
                                                                           : ", last one here at 60 Hz"));
            ForgetRegionsFrequencies();
            SetUserSetting("hz", QString());
            if (before == kElsewhere60) {
                CSettingsStore::Instance().WriteDword(key, QStringLiteral("hz"), 60);
                for (const SalesRegionInfo& r : kSalesRegions)
                    if (QLatin1String(r.name) != area)
                        WriteRegionLastFrequency(QLatin1String(r.name), 60);
            } else if (before == kHere60) {
                WriteRegionLastFrequency(area, 60);
            }
            const int expected = before == kHere60 ? c.lastHere60 : c.first;
            EXPECT_EQ(PresetOfANewProject(area, 2), expected);
            EXPECT_EQ(m_doc->GetProjectProperty()->m_frequency, expected);
            ResetForNextCase();
            m_app->GetDeviceSpecCatalogue()->SetFrequency(50);
        }
    }
}

// The frequency a new project is confirmed at (OK in its property dialog)
// presets the next new project in the same region and in no other: after a
// project in the USA (60 Hz) a new one in Europe starts at 50 Hz; 60 Hz
// chosen in Europe is Europe's next preset, not the U.K.'s or Oceania's.
TEST_F(SeriesRouteTest, ANewProjectStartsAtTheFrequencyLastChosenInItsRegion)
{
    const struct {
        const char* region;
        int chosen; // clicked before OK; 0 keeps the preset
        int preset;
    } steps[] = {
        {"USA (UL)", 0, 60}, {"Europe", 0, 50}, {"Oceania", 0, 50}, {"Europe", 60, 50}, {"Europe", 0, 60},
        {"U.K", 0, 50},      {"Oceania", 0, 50}, {"USA (UL)", 0, 60}, {"Europe", 50, 60}, {"Europe", 0, 50},
    };
    for (const auto& step : steps) {
        SCOPED_TRACE(testing::Message() << step.region << ", " << step.chosen);
        int preset = 0;
        NewProjectIn(QString::fromLatin1(step.region), [&](QDialog* d) {
            if (d->objectName() != QLatin1String("dlg168"))
                return false; // the series dialog: cancelled
            preset = qobject_cast<QAbstractButton*>(Ctl(d, 1047))->isChecked() ? 60 : 50;
            if (step.chosen)
                Click(d, step.chosen == 60 ? 1047 : 1046);
            return Click(d, 1);
        });
        ASSERT_TRUE(m_shell->Start({}));
        m_script = {};
        EXPECT_EQ(preset, step.preset);
        EXPECT_EQ(m_doc->GetProjectProperty()->m_frequency, step.chosen ? step.chosen : step.preset);
        ResetForNextCase();
        m_app->GetDeviceSpecCatalogue()->SetFrequency(50);
    }
}

// A new project whose frequency the user changed in its property dialog (OK,
// or Apply and Cancel) and whose Series Select (or its note that nothing is
// sold there) was cancelled holds nothing the user made: the title carries
// no mark and File > New Project asks nothing. A contract number typed there
// is something made: the mark stays and New asks to save it.
TEST_F(SeriesRouteTest, ANewProjectLeftAtItsStartIsNotMarked)
{
    const struct {
        const char* region;
        int chosen;          // clicked in the property dialog
        bool applyCancel;    // else OK
        const char* typed;   // a contract number typed, or null
        bool nothingSold;    // Series Select shows only its note
    } cases[] = {
        {"Europe", 60, false, nullptr, false},  {"Europe", 60, true, nullptr, false},
        {"Europe", 50, false, nullptr, false},  {"U.K", 60, true, nullptr, false},
        {"USA (UL)", 50, false, nullptr, true}, {"USA (UL)", 50, true, nullptr, true},
        {"Europe", 60, false, "C-1", false},
    };
    const QString series = QLatin1String("dlg") + QString::number(CSeriesSelectDlg::kDialogId);
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.region << " " << c.chosen << " Hz" << (c.applyCancel ? ", Apply, Cancel" : ", OK")
                                        << (c.typed ? ", typed" : ""));
        ForgetRegionsFrequencies();
        bool note = false;
        NewProjectIn(QString::fromLatin1(c.region), [&](QDialog* d) {
            if (d->objectName() == QLatin1String("dlg168")) {
                Click(d, c.chosen == 60 ? 1047 : 1046);
                if (c.typed)
                    qobject_cast<QLineEdit*>(Ctl(d, 1060))->setText(QLatin1String(c.typed));
                if (c.applyCancel) {
                    Click(d, 4);
                    return Click(d, 2);
                }
                return Click(d, 1);
            }
            if (d->objectName() == series) {
                auto* label = d->findChild<QLabel*>(QStringLiteral("nothingSold"));
                note = label && label->isVisibleTo(d);
                Click(d, CSeriesSelectDlg::kCancel);
                EXPECT_FALSE(d->isVisible());
                return true;
            }
            return false;
        });
        ASSERT_TRUE(m_shell->Start({}));
        Settle();
        EXPECT_EQ(note, c.nothingSold);
        EXPECT_EQ(m_doc->GetProjectProperty()->m_frequency, c.chosen);
        EXPECT_EQ(Frame()->isWindowModified(), c.typed != nullptr);
        EXPECT_EQ(m_doc->IsModified(), c.typed != nullptr);
        // File > New Project: the save question only for what was typed.
        messages.clear();
        m_script = [](QDialog* d) {
            if (auto* box = qobject_cast<QMessageBox*>(d); box && box->button(QMessageBox::Cancel)) {
                box->button(QMessageBox::Cancel)->click();
                return true;
            }
            return false;
        };
        Run(57600);
        EXPECT_EQ(messages, c.typed ? QStringList{QStringLiteral("Save changes to Untitled?")} : QStringList{});
        m_script = {};
        ResetForNextCase();
        m_app->GetDeviceSpecCatalogue()->SetFrequency(50);
        if (CGeneralSpecCatalogue* general = m_app->GetGeneralSpecCatalogue())
            general->SetFrequency(50);
    }
}

// A first project in each region, the frequency left as the property dialog
// presets it with fresh settings ("hz" unset, 50 by default): the regions of
// North America are sold outdoor units at 60 Hz only, and "Asia (60Hz)" is
// named for its mains, so the preset is 60 there and 50 elsewhere, and the
// region is sold an outdoor unit at it.
TEST_F(SeriesRouteTest, ANewProjectInEachRegionPresetsAFrequencyItSells)
{
    for (const SalesRegionInfo& region : kSalesRegions) {
        const QString area = QString::fromLatin1(region.name);
        SCOPED_TRACE(region.name);
        SetUserSetting("hz", QString());
        const int preset = PresetOfANewProject(area, 1);
        EXPECT_EQ(preset, RegionIsNorthAmerica(area) || area == QLatin1String("Asia (60Hz)") ? 60 : 50);
        bool sold = false;
        const CDeviceSpecCatalogue* devices = m_app->GetDeviceSpecCatalogue();
        for (const CDeviceSpec* spec : *devices->GetList(3, preset))
            sold = sold || (spec->GetSpecKind() == kSpecOutdoor && DeviceSpecAreaFlag(spec, FindSalesRegion(area)) != 0);
        EXPECT_TRUE(sold);
        ResetForNextCase();
        m_app->GetDeviceSpecCatalogue()->SetFrequency(50);
    }
}

// A region chosen in a new project's property dialog presets the frequency
// a new project in that region starts at (the test above: 60 Hz in North
// America and "Asia (60Hz)", 50 Hz elsewhere), not the one an earlier region preset: from
// USA (UL) at 60 Hz to each region in turn, then back to USA (UL).
TEST_F(SeriesRouteTest, ARegionChosenInANewProjectPresetsTheFrequencyANewProjectThereStartsAt)
{
    SetUserSetting("hz", QString());
    std::vector<std::pair<QString, int>> shown;
    m_doc = std::make_unique<CQuorProjectDoc>(CQuorProjectDoc::NoCatalogue{});
    m_shell = std::make_unique<CApplicationShell>(m_doc.get());
    m_script = [&](QDialog* d) {
        if (d->objectName() == QLatin1String("dlg270")) {
            FindChildNamed<QComboBox>(d, QStringLiteral("ctl1007"))->setCurrentText(QStringLiteral("USA (UL)"));
            return Click(d, 1004);
        }
        if (d->objectName() == QLatin1String("dlg168")) {
            auto* region = FindChildNamed<QComboBox>(d, QStringLiteral("ctl1227"));
            auto* hz60 = qobject_cast<QAbstractButton*>(Ctl(d, 1047));
            shown.emplace_back(region->currentText(), hz60->isChecked() ? 60 : 50);
            std::vector<QString> order;
            for (const SalesRegionInfo& r : kSalesRegions)
                order.push_back(QString::fromLatin1(r.name));
            order.push_back(QStringLiteral("USA (UL)"));
            for (const QString& name : order) {
                region->setCurrentIndex(region->findText(name));
                shown.emplace_back(region->currentText(), hz60->isChecked() ? 60 : 50);
            }
            return Click(d, 1);
        }
        return false; // the series dialog: cancelled
    };
    ASSERT_TRUE(m_shell->Start({}));
    ASSERT_EQ(shown.size(), std::size(kSalesRegions) + 2);
    EXPECT_EQ(shown.front(), std::make_pair(QStringLiteral("USA (UL)"), 60));
    for (const auto& [area, hz] : shown)
        EXPECT_EQ(hz, RegionIsNorthAmerica(area) || area == QLatin1String("Asia (60Hz)") ? 60 : 50)
            << area.toStdString();
    EXPECT_EQ(m_doc->GetProjectProperty()->m_frequency, 60);
    ResetForNextCase();
}

// Close control (LH) and large capacity floor standing (LF) are sold in
// Europe, the U.K. and "Asia (50Hz)" at 50 Hz only (every packaged row of
// the catalogue: 50 Hz, refrigerant 3, those regions among its areas), so
// they are offered exactly where the open project is at 50 Hz, whatever the
// user's last new project left in the settings: through the New System
// menu (grey, its tip naming 50 Hz, at 60 Hz), a new control system's Series
// Select and a new project's Series Select, with the new project's property
// dialog closed by OK or by Apply and Cancel. The project is a new one at
// the frequency its property dialog is left at, or a file at it opened
// after a new project at the other.
TEST_F(SeriesRouteTest, ClosedControlAndFloorStandingFollowTheOpenProjectsFrequency)
{
    enum How { kOpened, kOk, kApplyCancel };
    const char* const hows[] = {"a file opened", "OK", "Apply, Cancel"};
    QTemporaryDir files;
    const auto fileAt = [&](int hz) {
        const QString path = files.filePath(QStringLiteral("at%1.vdz").arg(hz));
        if (!QFile::exists(path)) {
            CQuorProjectDoc doc(CQuorProjectDoc::NoCatalogue{});
            doc.OnNewDocument();
            doc.GetProjectProperty()->m_frequency = hz;
            EXPECT_TRUE(doc.OnSaveDocument(path));
        }
        return path;
    };
    const QString series = QLatin1String("dlg") + QString::number(CSeriesSelectDlg::kDialogId);
    // The two buttons as a user finds them: shown and enabled; then Cancel, which closes the dialog.
    const auto offeredThenCancel = [&](QDialog* d) {
        QString offered;
        for (const auto& [id, code] : {std::pair{CSeriesSelectDlg::kLh, 'H'}, std::pair{CSeriesSelectDlg::kLf, 'F'}})
            if (auto* b = qobject_cast<QAbstractButton*>(Ctl(d, id)); b && b->isVisibleTo(d) && b->isEnabled())
                offered += QLatin1Char(code);
        Click(d, CSeriesSelectDlg::kCancel);
        EXPECT_FALSE(d->isVisible()) << "Series Select stayed open after Cancel";
        return offered;
    };
    for (const char* region : {"Europe", "U.K", "Asia (50Hz)"}) {
        for (const int last : {50, 60}) {
            for (const int hz : {50, 60}) {
                for (const How how : {kOpened, kOk, kApplyCancel}) {
                    SCOPED_TRACE(testing::Message() << region << ", last new project at " << last << " Hz, project at "
                                                    << hz << " Hz, " << hows[how]);
                    const QString area = QString::fromLatin1(region);
                    const QString expected = hz == 50 ? QStringLiteral("HF") : QString();
                    // The user's last new project, in this region and anywhere.
                    CSettingsStore::Instance().WriteDword(QLatin1String(CSettingsStore::kUserKey), QStringLiteral("hz"), last);
                    WriteRegionLastFrequency(area, last);
                    const int started = how == kOpened ? last : hz;
                    QString atStart;
                    messages.clear();
                    NewProjectIn(area, [&](QDialog* d) {
                        if (d->objectName() == QLatin1String("dlg168")) {
                            Click(d, started == 60 ? 1047 : 1046);
                            if (how == kApplyCancel) {
                                Click(d, 4);
                                return Click(d, 2);
                            }
                            return Click(d, 1);
                        }
                        if (d->objectName() == series) {
                            atStart = offeredThenCancel(d);
                            return true;
                        }
                        return false;
                    });
                    ASSERT_TRUE(m_shell->Start({}));
                    EXPECT_EQ(atStart, started == 50 ? QStringLiteral("HF") : QString()) << "a new project's Series Select";
                    if (how == kOpened) {
                        const QString path = fileAt(hz);
                        m_script = [&](QDialog* d) {
                            if (auto* f = qobject_cast<QFileDialog*>(d)) {
                                f->selectFile(path);
                                d->accept();
                                return true;
                            }
                            if (auto* box = qobject_cast<QMessageBox*>(d); box && box->button(QMessageBox::No)) {
                                box->button(QMessageBox::No)->click();
                                return true;
                            }
                            return d->objectName() == QLatin1String("dlg168") && Click(d, 1);
                        };
                        Run(57601); // File > Open
                        ASSERT_EQ(m_doc->GetPathName(), path);
                    }
                    ASSERT_EQ(m_doc->GetProjectProperty()->m_frequency, hz);
                    QString menu;
                    for (const auto& [id, code] : {std::pair{20264, 'H'}, std::pair{20331, 'F'}}) {
                        CCmdUI ui(id);
                        Frame()->Router().Update(ui);
                        if (ui.IsEnabled()) {
                            menu += QLatin1Char(code);
                        } else if (hz == 60) {
                            EXPECT_EQ(ui.StatusTip(), QStringLiteral("No outdoor unit of %1 is sold in \"%2\" at 60 Hz, "
                                                                     "only at 50 Hz. The frequency is chosen in the Project "
                                                                     "Property of a new project: start again with File > New "
                                                                     "Project and choose 50 Hz there.")
                                                          .arg(QLatin1String(code == 'H' ? "LH" : "LF"), area));
                        }
                    }
                    EXPECT_EQ(menu, expected) << "New System";
                    QString added;
                    m_script = [&](QDialog* d) {
                        if (d->objectName() != series)
                            return false;
                        added = offeredThenCancel(d);
                        return true;
                    };
                    Frame()->EcListView()->OnCmdMsg(20296); // New Control System
                    Settle();
                    EXPECT_EQ(m_doc->GetProjectCount(), 2);
                    EXPECT_EQ(added, expected) << "a new control system's Series Select";
                    EXPECT_TRUE(unanswered.isEmpty()) << unanswered.join(' ').toStdString();
                    m_script = {};
                    ResetForNextCase();
                    ForgetRegionsFrequencies();
                    m_app->GetDeviceSpecCatalogue()->SetFrequency(50);
                    if (CGeneralSpecCatalogue* general = m_app->GetGeneralSpecCatalogue())
                        general->SetFrequency(50);
                }
            }
        }
    }
}

// A system built in USA (UL) with fresh settings, the frequency as preset:
// K is offered, its outdoor dialog offers models and the system gets one.
TEST_F(SeriesRouteTest, ASystemBuiltInUsaUlWithFreshSettings)
{
    int outdoorModels = 0;
    StartWith(QStringLiteral("USA (UL)"), CSeriesSelectDlg::kK, [&](QDialog* d) {
        if (d->objectName() == QStringLiteral("dlg%1").arg(COutDoorUnitDlg::kDialogId)) {
            outdoorModels = qobject_cast<QComboBox*>(Ctl(d, 1000))->count();
            return Click(d, 1);
        }
        return false;
    }, -1);
    EXPECT_EQ(m_presetHz, 60);
    EXPECT_GT(outdoorModels, 0) << messages.join('|').toStdString();
    ASSERT_NE(Current(), nullptr);
    EXPECT_EQ(Current()->GetTypeName(), QStringLiteral("K"));
    EXPECT_EQ(Current()->GetUlFlag(), 1);
    EXPECT_FALSE(Current()->GetRoot()->GetAttribute()->GetModelName().isEmpty()) << messages.join('|').toStdString();
}

// Close control: the packaged set's dialog, whose set brings its indoor
// unit; the diagram names the set's outdoor unit once and no pipe text lies
// across a pipe.
TEST_F(SeriesRouteTest, CloseControlFromTheTaskSelectionToAReopenedFile)
{
    StartWith(QStringLiteral("Europe"), CSeriesSelectDlg::kLh, OkEverywhere());
    EXPECT_TRUE(unanswered.isEmpty()) << unanswered.join(' ').toStdString();
    EXPECT_EQ(formsOked[QStringLiteral("dlg9396")], 1) << shown.join(' ').toStdString();
    CSystem* s = Current();
    ASSERT_NE(s, nullptr);
    ASSERT_EQ(s->GetTypeName(), QStringLiteral("LH"));
    const QString model = s->GetRoot()->GetAttribute()->GetModelName();
    EXPECT_EQ(model, QStringLiteral("QDHN-P250VM-E"));
    EXPECT_EQ(CountOfType(s->GetRoot(), kDeviceTypeIndoor), 1);
    EXPECT_EQ(OpenPlaces(s->GetRoot()), 0);
    Shot("lh");
    {
        // The diagram as the view draws it.
        QImage image(1200, 900, QImage::Format_RGB32);
        image.fill(Qt::white);
        QPainter painter(&image);
        DiagramRecorder gc(&painter);
        s->GetRoot()->Draw(gc);
        // The set's own paired outdoor unit, once.
        EXPECT_EQ(gc.Count(QStringLiteral("TAVK-P250YHM-A")), 1);
        const QStringList crossed = gc.Crossed();
        EXPECT_TRUE(crossed.isEmpty()) << crossed.join(" | ").toStdString();
    }
    const QString message = CheckSystem();
    EXPECT_TRUE(Passed(message)) << message.toStdString();
    CSystem* again = SaveAndReopen("lh.vdz");
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(again->GetTypeName(), QStringLiteral("LH"));
    EXPECT_EQ(again->GetRoot()->GetAttribute()->GetModelName(), model);
    EXPECT_EQ(CountOfType(again->GetRoot(), kDeviceTypeIndoor), 1);
    EXPECT_TRUE(Passed(CheckSystem()));
    // 12.5 m of 9.52 mm liquid at 0.066 kg/m, plus 2.0 for a 250 set, up to the tenth.
    EXPECT_EQ(ChargeMessage(again, 12.5), QStringLiteral("The amount of additional refrigerant charge is 2.9 kg."));
}

// The packaged sets of one outdoor unit (close control QDHN-P250VM-E,
// "TAVK-P250YHM-A x 1"; floor standing ROFV-P300VM-E-F): Outdoor Unit
// Detail offers only the run from the outdoor unit to the indoor unit (the
// runs A and B join two outdoor units), and 10 m typed there is the
// system's total pipe length and goes into its charge: 10 m of 9.52 mm
// liquid at 0.066 kg/m = 0.66 kg on the set's own 2.0 kg (LH 250) or 3.0 kg
// (LF 300), rounded up to the tenth: 2.7 and 3.7 kg.
TEST_F(SeriesRouteTest, PackagedSetsOfOneOutdoorUnitCountTheRunTheDialogTakes)
{
    const struct {
        int button;
        const char* type;
        const char* model;
        const char* charge;
    } cases[] = {
        {CSeriesSelectDlg::kLh, "LH", "QDHN-P250VM-E", "2.7"},
        {CSeriesSelectDlg::kLf, "LF", "ROFV-P300VM-E-F", "3.7"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.type);
        m_seriesChosen = false;
        StartWith(QStringLiteral("Europe"), c.button, OkEverywhere());
        CSystem* s = Current();
        ASSERT_NE(s, nullptr);
        ASSERT_EQ(s->GetRoot()->GetAttribute()->GetModelName(), QLatin1String(c.model));
        QStringList offered;
        m_script = [&offered](QDialog* d) {
            if (d->objectName() != QStringLiteral("dlg%1").arg(CSetOutdoorDialog::kDialogId))
                return false;
            for (int id : {1006, 1007, 1008})
                if (Ctl(d, id) && Ctl(d, id)->isVisibleTo(d))
                    offered << QString::number(id);
            if (auto* main = qobject_cast<QLineEdit*>(Ctl(d, 1008)))
                main->setText(QStringLiteral("10"));
            return Click(d, 1);
        };
        View()->MouseUI()->Select(s->GetRoot());
        View()->OnCmdMsg(20088);
        Settle();
        // Only the main run: a box that counts nowhere is not offered.
        EXPECT_EQ(offered, QStringList{QStringLiteral("1008")});
        EXPECT_DOUBLE_EQ(s->GetTotals().m_dPipeLengthSum, 10.0);
        View()->MouseUI()->Select(s->GetRoot());
        messages.clear();
        View()->OnCmdMsg(20144);
        Settle();
        EXPECT_EQ(messages.join('|'),
                  QStringLiteral("The amount of additional refrigerant charge is %1 kg.").arg(QLatin1String(c.charge)));
        ResetForNextCase();
    }
}

// Q3: a single branch controller from the palette, then a wall-mounted unit
// taken as the dialog preselects it, and a larger unit for the outdoor
// unit's smallest total, on the controller's ports.
TEST_F(SeriesRouteTest, HeatRecoveryWithAWallMountedUnitFromTheTaskSelectionToAReopenedFile)
{
    StartWith(QStringLiteral("Europe"), CSeriesSelectDlg::kQ3, OkEverywhere());
    CSystem* s = Current();
    ASSERT_NE(s, nullptr);
    ASSERT_EQ(s->GetTypeName(), QStringLiteral("Q3"));
    ASSERT_FALSE(s->GetRoot()->GetAttribute()->GetModelName().isEmpty());
    m_script = OkEverywhere();
    DropFromPalette(kItemKindDvSingle, Child(s->GetRoot(), 0));
    CDevice* controller = Child(s->GetRoot(), 0);
    ASSERT_NE(controller, nullptr);
    ASSERT_TRUE(controller->GetDeviceType() & kDeviceTypeSingleController) << shown.join(' ').toStdString();
    messages.clear();
    DropFromPalette(17, Child(controller, 0)); // wall mounted, the preselected model
    EXPECT_TRUE(messages.isEmpty()) << messages.join('|').toStdString();
    ASSERT_EQ(Child(controller, 0)->GetDeviceType(), int(kDeviceTypeIndoor));
    const int big = 15; // ceiling concealed, up to 12.5 kW
    ASSERT_NE(ButtonOf(big), nullptr);
    CDevice* port = nullptr;
    for (size_t i = 1; !port && i < controller->GetChildren()->size(); ++i)
        if (Child(controller, int(i))->IsActiveEmptySlot())
            port = Child(controller, int(i));
    ASSERT_NE(port, nullptr);
    m_script = OkEverywhere([](QDialog* d) { ChooseModel(d, [](const QString& m) { return m.contains("P125"); }); });
    DropFromPalette(big, port);
    EXPECT_EQ(CountOfType(s->GetRoot(), kDeviceTypeIndoor), 2) << messages.join('|').toStdString();
    m_script = OkEverywhere();
    CapEmptyPlaces(s->GetRoot());
    EXPECT_EQ(OpenPlaces(s->GetRoot()), 0);
    Shot("q3");
    const QString message = CheckSystem();
    EXPECT_TRUE(Passed(message)) << message.toStdString();
    CSystem* again = SaveAndReopen("q3.vdz");
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(again->GetTypeName(), QStringLiteral("Q3"));
    EXPECT_EQ(CountOfType(again->GetRoot(), kDeviceTypeIndoor), 2);
    EXPECT_TRUE(Passed(CheckSystem()));
}

// N with a branch box: the box from the palette on the outdoor unit's place,
// through its dialog, then an indoor unit on the box's first port.
TEST_F(SeriesRouteTest, NWithABranchBoxFromTheTaskSelectionToAReopenedFile)
{
    StartWith(QStringLiteral("Europe"), CSeriesSelectDlg::kN, OkEverywhere());
    CSystem* s = Current();
    ASSERT_NE(s, nullptr);
    ASSERT_EQ(s->GetTypeName(), QStringLiteral("N"));
    ASSERT_FALSE(s->GetRoot()->GetAttribute()->GetModelName().isEmpty());
    // An outdoor unit that takes no branch box: the palette offers none.
    ChangeOutdoorModel(s, QStringLiteral("TAVN-71VM"));
    EXPECT_EQ(ButtonOf(kItemKindBranchBox), nullptr);
    {
        // The buttons left shown form a column without empty rows.
        const std::vector<int> shownKinds = View()->ToolBox()->ShownKinds();
        EXPECT_FALSE(shownKinds.empty());
        EXPECT_EQ(std::count(shownKinds.begin(), shownKinds.end(), -1), 0);
        int row = 0;
        for (int i = 0; i < CToolBox::kButtons; ++i)
            if (!View()->ToolBox()->Button(i)->isHidden()) {
                // 18 px apart
                EXPECT_EQ(View()->ToolBox()->Button(i)->y(), View()->ToolBox()->Button(0)->y() + row++ * 18) << i;
            }
    }
    // One that takes them (its record's DLV flag is 2).
    ChangeOutdoorModel(s, QStringLiteral("TAVN-P100VHM"));
    ASSERT_NE(ButtonOf(kItemKindBranchBox), nullptr);
    m_script = OkEverywhere();
    messages.clear();
    DropFromPalette(kItemKindBranchBox, Child(s->GetRoot(), 0));
    CDevice* box = Child(s->GetRoot(), 0);
    ASSERT_NE(box, nullptr);
    QString why;
    ASSERT_EQ(box->GetDeviceType(), int(kDeviceTypeBranchBox))
        << shown.join(' ').toStdString() << " " << messages.join('|').toStdString() << " model "
        << s->GetRoot()->GetAttribute()->GetModelName().toStdString() << " insert "
        << s->GetRules()->CanInsertItem(kItemKindBranchBox, box, why, 0) << " boxes "
        << s->GetTotals().m_nBranchBoxes;
    const int unitKind = FirstShownKind([](int k) { return IsIndoorButton(k); });
    ASSERT_GE(unitKind, 0);
    m_script = OkEverywhere([](QDialog* d) { ChooseModel(d, [](const QString& m) { return m.contains("P50"); }); });
    DropFromPalette(unitKind, Child(box, 0));
    ASSERT_EQ(Child(box, 0)->GetDeviceType(), int(kDeviceTypeIndoor)) << messages.join('|').toStdString();
    m_script = OkEverywhere();
    CapEmptyPlaces(s->GetRoot());
    EXPECT_EQ(OpenPlaces(s->GetRoot()), 0);
    Shot("n_branch_box");
    const QString message = CheckSystem();
    EXPECT_TRUE(Passed(message)) << message.toStdString();
    CSystem* again = SaveAndReopen("n.vdz");
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(again->GetTypeName(), QStringLiteral("N"));
    EXPECT_EQ(CountOfType(again->GetRoot(), kDeviceTypeBranchBox), 1);
    EXPECT_EQ(CountOfType(again->GetRoot(), kDeviceTypeIndoor), 1);
    EXPECT_TRUE(Passed(CheckSystem()));

    // Save As of the reopened project: besides the save counter only the
    // diagram's extent may differ, laid out again at the opening before the
    // units' capacity labels were back.
    const QString second = m_dir.filePath(QStringLiteral("n-again.vdz"));
    m_script = [second](QDialog* d) {
        auto* f = qobject_cast<QFileDialog*>(d);
        if (!f)
            return false;
        f->selectFile(second);
        d->accept();
        return true;
    };
    Run(57604);
    QFile firstFile(m_dir.filePath(QStringLiteral("n.vdz"))), secondFile(second);
    ASSERT_TRUE(firstFile.open(QIODevice::ReadOnly));
    ASSERT_TRUE(secondFile.open(QIODevice::ReadOnly));
    const QByteArray before = firstFile.readAll(), after = secondFile.readAll();
    ASSERT_EQ(before.size(), after.size());
    const CRect e = again->GetExtent();
    QByteArray extent;
    for (std::int32_t v : {std::int32_t(e.left), std::int32_t(e.top), std::int32_t(e.right), std::int32_t(e.bottom)})
        for (int i = 0; i < 4; ++i)
            extent.append(char((quint32(v) >> (8 * i)) & 0xff));
    const qsizetype at = after.indexOf(extent);
    ASSERT_GE(at, 0);
    QStringList differing;
    for (qsizetype i = 0; i < before.size(); ++i)
        if (before[i] != after[i] && !(i >= 16 && i < 20) && !(i >= at && i < at + 16))
            differing << QString::number(i);
    EXPECT_TRUE(differing.isEmpty()) << differing.join(' ').toStdString();
}

// Large capacity floor standing: the packaged set as the dialog preselects
// it, to a passing Check System and back from the file.
TEST_F(SeriesRouteTest, FloorStandingFromTheTaskSelectionToAReopenedFile)
{
    StartWith(QStringLiteral("Europe"), CSeriesSelectDlg::kLf, OkEverywhere());
    EXPECT_TRUE(unanswered.isEmpty()) << unanswered.join(' ').toStdString();
    CSystem* s = Current();
    ASSERT_NE(s, nullptr);
    ASSERT_EQ(s->GetTypeName(), QStringLiteral("LF"));
    const QString model = s->GetRoot()->GetAttribute()->GetModelName();
    EXPECT_FALSE(model.isEmpty());
    EXPECT_EQ(model, QStringLiteral("ROFV-P300VM-E-F"));
    // The set's unit carries its model, so the check counts it.
    CDevice* unit = Child(s->GetRoot(), 0);
    ASSERT_NE(unit, nullptr);
    EXPECT_EQ(unit->GetAttribute()->GetModelName(), QStringLiteral("LFI-P250VM-E-F"));
    EXPECT_EQ(CountOfType(s->GetRoot(), kDeviceTypeIndoor), 1);
    EXPECT_EQ(OpenPlaces(s->GetRoot()), 0);
    Shot("lf");
    const QString message = CheckSystem();
    EXPECT_TRUE(Passed(message)) << model.toStdString() << ": " << message.toStdString();
    CSystem* again = SaveAndReopen("lf.vdz");
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(again->GetTypeName(), QStringLiteral("LF"));
    EXPECT_EQ(again->GetRoot()->GetAttribute()->GetModelName(), model);
    EXPECT_EQ(CountOfType(again->GetRoot(), kDeviceTypeIndoor), 1);
    ASSERT_NE(Child(again->GetRoot(), 0), nullptr);
    EXPECT_EQ(Child(again->GetRoot(), 0)->GetAttribute()->GetModelName(), QStringLiteral("LFI-P250VM-E-F"));
    EXPECT_TRUE(Passed(CheckSystem()));
}

// The series whose smallest system is one unit on the outdoor unit's place,
// each from the task selection to a passing Check System and back from the file.
TEST_F(SeriesRouteTest, OneUnitSeriesFromTheTaskSelectionToAReopenedFile)
{
    struct Case {
        int button;
        const char* type;
    } cases[] = {
        {CSeriesSelectDlg::kK, "K"},
        {CSeriesSelectDlg::kZv, "ZV"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type);
        m_seriesChosen = false;
        shown.clear();
        messages.clear();
        StartWith(QStringLiteral("Europe"), c.button, OkEverywhere());
        CSystem* s = Current();
        ASSERT_NE(s, nullptr);
        ASSERT_EQ(s->GetTypeName(), QString::fromLatin1(c.type));
        ASSERT_FALSE(s->GetRoot()->GetAttribute()->GetModelName().isEmpty()) << shown.join(' ').toStdString();
        const int unitKind = FirstShownKind([](int k) { return IsIndoorButton(k); });
        ASSERT_GE(unitKind, 0);
        m_script = OkEverywhere(
            [](QDialog* d) { ChooseModel(d, [](const QString& m) { return m.contains(QLatin1String("P125")); }); });
        DropFromPalette(unitKind, Child(s->GetRoot(), 0));
        EXPECT_EQ(CountOfType(s->GetRoot(), kDeviceTypeIndoor), 1) << messages.join('|').toStdString();
        EXPECT_EQ(OpenPlaces(s->GetRoot()), 0);
        SaveScreenshot(Frame(), QStringLiteral("series_%1").arg(QString::fromLatin1(c.type).toLower()));
        const QString message = CheckSystem();
        EXPECT_TRUE(Passed(message)) << message.toStdString();
        // A file of its own: the file dialog would ask before replacing one.
        const QByteArray file = QStringLiteral("one-%1.vdz").arg(QString::fromLatin1(c.type)).toLatin1();
        CSystem* again = SaveAndReopen(file.constData());
        ASSERT_NE(again, nullptr);
        EXPECT_EQ(again->GetTypeName(), QString::fromLatin1(c.type));
        EXPECT_EQ(CountOfType(again->GetRoot(), kDeviceTypeIndoor), 1);
        EXPECT_TRUE(Passed(CheckSystem()));
        m_shell.reset();
        m_doc.reset();
        m_app->MainWindowShown = 0;
        m_app->StartMode = kStartTaskSelection;
    }
}

// Every series in the areas that sell it, through one route: the series as
// the outdoor dialog preselects it, the smallest system from the palette
// (one unit on the outdoor unit's place, or on a branch controller's first
// port in the heat-recovery family), caps on the open places, a passing Check
// System, and the same tree back from the file.
TEST_F(SeriesRouteTest, EverySeriesInItsAreasFromTheTaskSelectionToAReopenedFile)
{
    RunSeriesCases({
        {"Europe", CSeriesSelectDlg::kWk, "WK", kOutdoor, 1, "P125"},
        {"Europe", CSeriesSelectDlg::kWq3, "WQ3", kController, 2, "P125"},
        {"Europe", CSeriesSelectDlg::kZvq3, "ZVQ3", kController, 2, "P125"},
        {"Europe", CSeriesSelectDlg::kHvn, "HVN", kController, 3, "P50"},
        {"Oceania", CSeriesSelectDlg::kQ3, "Q3", kController, 2, "P125"},
        {"Europe", CSeriesSelectDlg::kGuhu, "GUHU", kOutdoor, 1, "P125"},
        {"Oceania", CSeriesSelectDlg::kK, "K", kOutdoor, 1, "P125"},
        {"Oceania", CSeriesSelectDlg::kWk, "WK", kOutdoor, 1, "P125"},
        {"Oceania", CSeriesSelectDlg::kGuhu, "GUHU", kOutdoor, 1, "P125"},
        {"Middle East", CSeriesSelectDlg::kK, "K", kOutdoor, 1, "P125"},
        {"Middle East", CSeriesSelectDlg::kLf, "LF", kOutdoor, 1, "P125"},
        // its set names a unit without a record of its own: the file must still open
        {"Oceania", CSeriesSelectDlg::kLh, "LH", kOutdoor, 1, "P125"},
        {"Europe", CSeriesSelectDlg::kTu, "TU", kOutdoor, 1, "P35"},
        // the preselected DLV unit takes its units on branch boxes only
        {"Europe", CSeriesSelectDlg::kDlv, "DLV", kBranchBox, 1, "P35"},
        // a multi unit takes them on its own places, and neither joints nor boxes
        {"Europe", CSeriesSelectDlg::kDlv, "DLV", kOutdoor, 1, "P50", "TAVM-P50VHA-T"},
        {"Oceania", CSeriesSelectDlg::kTu, "TU", kOutdoor, 1, "P35"},
        {"Middle East", CSeriesSelectDlg::kDlv, "DLV", kBranchBox, 1, "P35"},
        {"Oceania", CSeriesSelectDlg::kDoa, "DOA", kOutdoor, 1, ""},
    });
}


// A residential multi-split through the windows: the multi unit chosen in
// its dialog has a place for each unit of its largest combination
// (vuv_multi.csv: P50 two, P60 three, P71 four), each filled from the
// palette with a combination of the table (25+25; 25+25+25; 22+22+22+22),
// checked, saved and opened again.
TEST_F(SeriesRouteTest, ResidentialMultiSplitOfTwoThreeAndFourUnitsFromThePalette)
{
    RunSeriesCases({
        {"Europe", CSeriesSelectDlg::kDlv, "DLV", kOutdoor, 2, "P25", "TAVM-P50VHA-T"},
        {"Europe", CSeriesSelectDlg::kDlv, "DLV", kOutdoor, 3, "P25", "TAVM-P60VHA-T"},
        // the wall-mounted unit (ITEM_IDU6) comes in size 22
        {"Europe", CSeriesSelectDlg::kDlv, "DLV", kOutdoor, 4, "P22", "TAVM-P71VHA-T", 17},
    });
}

// The close-control set of its own market (Oceania): its unit is the set's
// indoor section, drawn with that section's name and capacities; the furthest
// mark and the check-box panel's lengths go with Check System, passing and
// failing.
TEST_F(SeriesRouteTest, CloseControlSetOfItsOwnMarketDrawsItsUnitsCapacities)
{
    StartWith(QStringLiteral("Oceania"), CSeriesSelectDlg::kLh, OkEverywhere());
    CSystem* s = Current();
    ASSERT_NE(s, nullptr);
    ASSERT_EQ(s->GetRoot()->GetAttribute()->GetModelName(), QStringLiteral("QDHN-P250VM-E_C"));
    CDevice* unit = Child(s->GetRoot(), 0);
    ASSERT_NE(unit, nullptr);
    ASSERT_EQ(unit->GetDeviceType(), int(kDeviceTypeIndoor));
    EXPECT_EQ(unit->GetAttribute()->GetModelName(), QStringLiteral("QDCC-P250VM-E_C"));
    const QString message = CheckSystem();
    EXPECT_TRUE(Passed(message)) << message.toStdString();
    Shot("lh_oceania");
    // The texts right of the unit, on its row, as the view draws them.
    struct NameRecorder : DiagramRecorder {
        using DiagramRecorder::DiagramRecorder;
        void DrawCenteredText(const CRect& r, const QString& t) override
        {
            centred << t;
            DiagramRecorder::DrawCenteredText(r, t);
        }
        QStringList centred;
    };
    auto rightOfUnit = [&] {
        QImage image(1200, 900, QImage::Format_RGB32);
        QPainter painter(&image);
        NameRecorder gc(&painter);
        s->GetRoot()->Draw(gc);
        const CRect r = unit->GetRect();
        QStringList out;
        for (const auto& t : gc.texts)
            if (t.extent.left() >= r.right && t.extent.bottom() >= r.top - 20 && t.extent.top() <= r.bottom)
                out << t.text;
        return std::make_pair(out, int(gc.centred.count(QStringLiteral("QDCC-P250VM-E"))));
    };
    // The set's section at the design point (27 DB / 19 WB indoor, 35 DB
    // outdoor, pipes under 7.5 m): its 28.0 kW rated cooling at factor 1.0;
    // 46.95 % indoor humidity, so the sensible factor is the humidity
    // table's row for 26 degrees and load 1.0 up to 50 %:
    // 1.045 - 0.002 x 46.95 = 0.9511, 28.0 x 0.9511 = 26.63 kW. Its name
    // drops the "_C". The only unit ends the furthest run.
    const auto [passing, names] = rightOfUnit();
    EXPECT_EQ(names, 1);
    EXPECT_EQ(passing.join(QStringLiteral(" | ")), QStringLiteral("28.00kW | 26.63kW | Furthest Actual Equivalent"));
    CCheckBoxDlg* panel = View()->CheckBoxPanel();
    const QColor black(0, 0, 0), red(255, 0, 0);
    for (int id : {1176, 1177, 1178})
        EXPECT_EQ(panel->CellColor(id), black) << id;

    // 110 m of main pipe: over the set's 100 m furthest actual limit, under
    // its 120 m equivalent and total limits.
    s->GetRoot()->GetAttribute()->m_dPipeLength = 110.0;
    s->Recalculate(s->GetRoot(), 0);
    Settle();
    const QString failed = CheckSystem();
    EXPECT_FALSE(Passed(failed));
    EXPECT_TRUE(failed.contains(LoadQuorString(2015))) << failed.toStdString();
    EXPECT_FALSE(failed.contains(LoadQuorString(2016))) << failed.toStdString();
    EXPECT_FALSE(failed.contains(LoadQuorString(2010))) << failed.toStdString();
    EXPECT_EQ(panel->CellText(1177), QStringLiteral("110.0"));
    EXPECT_EQ(panel->CellText(1183), QStringLiteral("100.0"));
    EXPECT_EQ(panel->CellColor(1177), red);
    EXPECT_EQ(panel->CellColor(1176), black);
    EXPECT_EQ(panel->CellColor(1178), black);
}


// The two-circuit close-control set: each pipe of the outdoor unit opens the
// piping detail on its own circuit's length, shows it and keeps what is typed
// there; the longer circuit is the furthest run.
TEST_F(SeriesRouteTest, CloseControlCircuitPipesEditTheirOwnLengths)
{
    StartWith(QStringLiteral("Oceania"), CSeriesSelectDlg::kLh, OkEverywhere());
    CSystem* s = Current();
    ASSERT_NE(s, nullptr);
    CDevice* root = s->GetRoot();
    ASSERT_EQ(root->GetAttribute()->GetModelName(), QStringLiteral("QDHN-P250VM-E_C"));
    auto* outdoor = dynamic_cast<COutDoorAttribute*>(root->GetAttribute());
    ASSERT_NE(outdoor, nullptr);
    CPipeArray* pipes = root->GetPipes();
    ASSERT_TRUE(pipes && pipes->size() == 2u);
    outdoor->m_dCircuitLength = 5.0;
    outdoor->m_dPipeLength = 0.0;
    s->Recalculate(root, 0);
    Settle();
    // The first pipe carries the second circuit, the second the main one.
    struct Case {
        int pipe;
        const char* shown;
        const char* typed;
    } cases[] = {{0, "5.0", "30"}, {1, "0.0", "20"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pipe);
        QString shownText;
        int dialogs = 0;
        m_script = [&](QDialog* d) {
            if (d->objectName() != QLatin1String("dlg161"))
                return false;
            ++dialogs;
            auto* length = qobject_cast<QLineEdit*>(Ctl(d, 1045));
            if (!length)
                return false;
            shownText = length->text();
            length->setText(QString::fromLatin1(c.typed));
            return Click(d, 1);
        };
        View()->MouseUI()->Select((*pipes)[size_t(c.pipe)].get());
        View()->OnCmdMsg(20088);
        Settle();
        EXPECT_EQ(dialogs, 1);
        EXPECT_EQ(shownText, QString::fromLatin1(c.shown));
    }
    EXPECT_EQ(outdoor->m_dCircuitLength, 30.0);
    EXPECT_EQ(outdoor->m_dPipeLength, 20.0);
    EXPECT_EQ(View()->CheckBoxPanel()->CellText(1177), QStringLiteral("30.0"));
}


// The two-circuit close-control set's unit stands for the set's two modules:
// its rectangle is a module and a pipe's run taller, and each circuit's pipe
// ends on its own section of the unit's picture, as drawn.
TEST_F(SeriesRouteTest, CloseControlCircuitPipesEndOnTheirSectionsOfTheUnit)
{
    StartWith(QStringLiteral("Oceania"), CSeriesSelectDlg::kLh, OkEverywhere());
    CSystem* s = Current();
    ASSERT_NE(s, nullptr);
    CDevice* root = s->GetRoot();
    ASSERT_EQ(root->GetAttribute()->GetModelName(), QStringLiteral("QDHN-P250VM-E_C"));
    CDevice* unit = Child(root, 0);
    ASSERT_NE(unit, nullptr);
    // A 16-unit module, 41 more for the second.
    EXPECT_EQ(unit->GetRect().Height(), 57);
    QImage image(1200, 900, QImage::Format_RGB32);
    QPainter painter(&image);
    DiagramRecorder gc(&painter);
    root->Draw(gc);
    CPipeArray* pipes = root->GetPipes();
    ASSERT_TRUE(pipes && pipes->size() == 2u);
    const CRect r = unit->GetRect();
    for (size_t i = 0; i < pipes->size(); ++i) {
        SCOPED_TRACE(i);
        const C2Point& run = (*pipes)[i]->m_seg2;
        const QLine drawn(run.x1, run.y1, run.x2, run.y2);
        EXPECT_NE(std::find(gc.lines.begin(), gc.lines.end(), drawn), gc.lines.end());
        const QPoint end(run.x2, run.y2);
        EXPECT_TRUE(r.ToQRect().contains(end)) << end.x() << "," << end.y();
        EXPECT_TRUE(gc.Inked(end)) << end.x() << "," << end.y();
    }
    Shot("lh_oceania_circuits");
}


// A DOA unit's joint pipe opens the piping detail on the unit's joint-pipe
// length, not on the pipe to the unit.
TEST_F(SeriesRouteTest, DoasJointPipeEditsTheUnitsJointPipeLength)
{
    StartWith(QStringLiteral("Europe"), CSeriesSelectDlg::kDoa, OkEverywhere());
    CSystem* s = Current();
    ASSERT_NE(s, nullptr);
    ASSERT_EQ(s->GetTypeName(), QStringLiteral("DOA"));
    // The unit on a heat-recovery DOAS outdoor unit's controller hangs on a joint pipe.
    ChangeOutdoorModel(s, QStringLiteral("TADQ-P200YGM-ZXRNP-C"));
    // The first joint pipe of the tree and the unit it leads to.
    std::function<CPipeDevice*(CDevice*)> jointPipe = [&](CDevice* d) -> CPipeDevice* {
        if (!d)
            return nullptr;
        if (CPipeArray* pipes = d->GetPipes())
            for (auto& p : *pipes)
                if (p && p->GetJointPipe() && p->GetJointPipe()->GetDeviceType() == kDeviceTypePipeJoint)
                    return p->GetJointPipe();
        if (d->HasChildren())
            for (CDevice* c : *d->GetChildren())
                if (CPipeDevice* j = jointPipe(c))
                    return j;
        return nullptr;
    };
    CPipeDevice* joint = jointPipe(s->GetRoot());
    ASSERT_NE(joint, nullptr);
    auto* unit = dynamic_cast<CIndoorAttribute*>(joint->GetAttribute());
    ASSERT_NE(unit, nullptr);
    unit->m_dJointPipeLength = 4.0;
    unit->m_dPipeLength = 1.0;
    QString shownText;
    m_script = [&](QDialog* d) {
        auto* length = qobject_cast<QLineEdit*>(Ctl(d, 1045));
        if (d->objectName() != QLatin1String("dlg161") || !length)
            return false;
        shownText = length->text();
        length->setText(QStringLiteral("6"));
        return Click(d, 1);
    };
    View()->MouseUI()->Select(joint);
    View()->OnCmdMsg(20088);
    Settle();
    EXPECT_EQ(shownText, QStringLiteral("4.0"));
    EXPECT_EQ(unit->m_dJointPipeLength, 6.0);
    EXPECT_EQ(unit->m_dPipeLength, 1.0);
}


// The replacement line: the piping detail of the outdoor unit's pipe shows
// the existing-pipe sizes to reuse.
TEST_F(SeriesRouteTest, ReplacementPipesShowTheExistingSizes)
{
    StartWith(QStringLiteral("Europe"), CSeriesSelectDlg::kZv, OkEverywhere());
    CSystem* s = Current();
    ASSERT_NE(s, nullptr);
    ASSERT_EQ(s->GetTypeName(), QStringLiteral("ZV"));
    const int unitKind = FirstShownKind([](int k) { return IsIndoorButton(k); });
    ASSERT_GE(unitKind, 0);
    m_script = OkEverywhere([](QDialog* d) { ChooseModel(d, [](const QString& m) { return m.contains("P125"); }); });
    DropFromPalette(unitKind, Child(s->GetRoot(), 0));
    CDevice* unit = Child(s->GetRoot(), 0);
    ASSERT_EQ(unit->GetDeviceType(), int(kDeviceTypeIndoor));
    for (CPipeDevice* pipe : {(*s->GetRoot()->GetPipes())[0].get()}) {
        bool rows = false;
        int dialogs = 0;
        m_script = [&](QDialog* d) {
            if (d->objectName() != QLatin1String("dlg161"))
                return false;
            ++dialogs;
            rows = Ctl(d, 1537) && !Ctl(d, 1537)->isHidden() && !Ctl(d, 1538)->isHidden();
            return Click(d, 2);
        };
        View()->MouseUI()->Select(pipe);
        View()->OnCmdMsg(20088);
        Settle();
        EXPECT_EQ(dialogs, 1);
        EXPECT_TRUE(rows);
    }
}


// Water-cooled heat recovery: two units on the branch controller's ports
// with 0 m pipes pass, and the check-box panel's lengths are black; a unit
// 45 m past the controller is over the 40 m after the controller, which
// Check System names and the panel shows red, and under every other limit.
TEST_F(SeriesRouteTest, WaterCooledHeatRecoveryLengthsAgreeWithTheCheck)
{
    StartWith(QStringLiteral("Europe"), CSeriesSelectDlg::kWq3, OkEverywhere());
    CSystem* s = Current();
    ASSERT_NE(s, nullptr);
    ASSERT_EQ(s->GetTypeName(), QStringLiteral("WQ3"));
    ASSERT_EQ(s->GetRoot()->GetAttribute()->GetModelName(), QStringLiteral("TAWQ-P200YLM-A"));
    const int controllerKind = FirstShownKind([](int k) { return k == kItemKindDvSingle || k == 129 || k == 89; });
    ASSERT_GE(controllerKind, 0);
    m_script = OkEverywhere();
    DropFromPalette(controllerKind, Child(s->GetRoot(), 0));
    CDevice* controller = Child(s->GetRoot(), 0);
    ASSERT_NE(controller, nullptr);
    m_script = OkEverywhere([](QDialog* d) { ChooseModel(d, [](const QString& m) { return m.contains("P125"); }); });
    for (int i = 0; i < 2; ++i)
        DropFromPalette(15, Child(controller, i));
    CDevice* far = Child(controller, 1);
    ASSERT_EQ(far->GetDeviceType(), int(kDeviceTypeIndoor));
    m_script = OkEverywhere();
    CapEmptyPlaces(s->GetRoot());
    const QString passed = CheckSystem();
    EXPECT_TRUE(Passed(passed)) << passed.toStdString();
    CCheckBoxDlg* panel = View()->CheckBoxPanel();
    const QColor black(0, 0, 0), red(255, 0, 0);
    // TAWQ-P200YLM-A: 500 m in all, 165 m furthest, 190 m equivalent, 40 m
    // and 90 m equivalent after the controller.
    struct Cell {
        int actual, limit;
        const char* shownLimit;
    } cells[] = {{1176, 1182, "500.0"}, {1177, 1183, "165.0"}, {1178, 1184, "190.0"}, {1179, 1185, "40.0"},
                 {1180, 1186, "90.0"}};
    for (const Cell& c : cells) {
        EXPECT_EQ(panel->CellText(c.limit), QString::fromLatin1(c.shownLimit)) << c.limit;
        EXPECT_EQ(panel->CellColor(c.actual), black) << c.actual;
    }

    far->GetAttribute()->m_dPipeLength = 45.0;
    s->Recalculate(far, 0);
    Settle();
    const QString failed = CheckSystem();
    EXPECT_FALSE(Passed(failed));
    // That rule alone, then the question of the height check.
    ASSERT_FALSE(messages.isEmpty());
    EXPECT_EQ(messages.front(), LoadQuorString(2020) + QLatin1Char('\n') + LoadQuorString(266));
    for (const Cell& c : cells) {
        EXPECT_EQ(panel->CellText(c.actual), QStringLiteral("45.0")) << c.actual;
        EXPECT_EQ(panel->CellColor(c.actual), c.actual == 1179 ? red : black) << c.actual;
    }
}

} // namespace


// The recipe of a series button, for the area, mains and UL choice given.
SeriesCase FromRecipes(std::span<const SeriesCase> recipes, const char* area, int button, int hz, int ul)
{
    for (SeriesCase c : recipes)
        if (c.button == button) {
            c.area = area;
            c.hz = hz;
            c.ul = ul;
            return c;
        }
    ADD_FAILURE() << "no recipe for series button " << button;
    return {area, button, "", kOutdoor, 0, ""};
}

// The smallest system of each series in the metric areas, as the table above
// builds it in Europe.
SeriesCase MetricCase(const char* area, int button, int hz = 0)
{
    using D = CSeriesSelectDlg;
    static const SeriesCase recipes[] = {
        {nullptr, D::kK, "K", kOutdoor, 1, "P125"},
        {nullptr, D::kQ3, "Q3", kController, 2, "P125"},
        {nullptr, D::kN, "N", kOutdoor, 1, "P50"},
        {nullptr, D::kWk, "WK", kOutdoor, 1, "P125"},
        {nullptr, D::kWq3, "WQ3", kController, 2, "P125"},
        {nullptr, D::kZv, "ZV", kOutdoor, 1, "P125"},
        {nullptr, D::kZvq3, "ZVQ3", kController, 2, "P125"},
        {nullptr, D::kHvn, "HVN", kController, 3, "P50"},
        {nullptr, D::kDoa, "DOA", kOutdoor, 1, ""},
        {nullptr, D::kLh, "LH", kOutdoor, 1, "P125"},
        {nullptr, D::kLf, "LF", kOutdoor, 1, "P125"},
        {nullptr, D::kGuhu, "GUHU", kOutdoor, 1, "P125"},
        {nullptr, D::kGuhuNet, "GUHU", kOutdoor, 1, "P125"},
        {nullptr, D::kTu, "TU", kOutdoor, 1, "P35"},
        {nullptr, D::kTuNet, "TU", kOutdoor, 1, "P35"},
        {nullptr, D::kDlv, "DLV", kBranchBox, 1, "P35"},
        {nullptr, D::kDlvNet, "DLV", kBranchBox, 1, "P35"},
    };
    return FromRecipes(recipes, area, button, hz, -1);
}

// Every series the New System menu offers in the other areas, each from the
// task selection to a passing Check System and back from the file.
TEST_F(SeriesRouteTest, EverySeriesOfTheOtherAreasFromTheTaskSelectionToAReopenedFile)
{
    using D = CSeriesSelectDlg;
    // Offered everywhere below.
    const int common[] = {D::kK, D::kQ3, D::kN, D::kZv, D::kZvq3, D::kGuhu, D::kGuhuNet,
                          D::kTu, D::kTuNet, D::kDlv, D::kDlvNet};
    // The water-cooled and packaged series, at 50 Hz where they are sold.
    const int fiftyHertz[] = {D::kWk, D::kWq3, D::kLh, D::kLf};
    const int doas[] = {D::kDoa};
    struct Area {
        const char* name;
        bool fiftyHertzSeries;
        bool hvn;
    } areas[] = {
        {"Africa", true, false},    {"China", true, false},     {"Korea", false, false},  {"Brazil", false, false},
        {"Taiwan", false, false},   {"Asia (50Hz)", true, false}, {"Asia (60Hz)", false, false},
        {"U.K", true, true},        {"Hong Kong", true, false}, {"Italy", true, true},    {"Turkey", true, true},
    };
    for (const Area& a : areas) {
        std::vector<int> buttons(std::begin(common), std::end(common));
        if (a.fiftyHertzSeries)
            buttons.insert(buttons.end(), std::begin(fiftyHertz), std::end(fiftyHertz));
        if (QLatin1String(a.name) != QLatin1String("Brazil"))
            buttons.insert(buttons.end(), std::begin(doas), std::end(doas));
        if (a.hvn)
            buttons.push_back(D::kHvn);
        for (int b : buttons) {
            RunSeriesCase(MetricCase(a.name, b));
            ResetForNextCase();
        }
    }
    // Asia's 60 Hz market at its own mains: the series with 60 Hz records.
    for (int b : {D::kK, D::kQ3, D::kZv, D::kZvq3}) {
        RunSeriesCase(MetricCase("Asia (60Hz)", b, 60));
        ResetForNextCase();
    }
    // In Brazil DOAS makes a UL system, checked in imperial codes and degF:
    // only the UL units at 60 Hz are sold for it.
    RunSeriesCase(MetricCase("Brazil", D::kDoa, 60));
    ResetForNextCase();
}


// The smallest system of each series built from the UL records (60 Hz,
// imperial codes), as the UL cases above build it.
SeriesCase UlCase(const char* area, int button, int hz, int ul)
{
    using D = CSeriesSelectDlg;
    static const SeriesCase recipes[] = {
        {nullptr, D::kK, "K", kOutdoor, 1, "P48"},
        {nullptr, D::kQ3, "Q3", kController, 2, "P18"},
        {nullptr, D::kN, "N", kOutdoor, 1, "P36"},
        {nullptr, D::kWk, "WK", kOutdoor, 1, "P48"},
        {nullptr, D::kWq3, "WQ3", kController, 2, "P18"},
        {nullptr, D::kZv, "ZV", kOutdoor, 1, "P48"},
        // the single controllers stop below the replacement line's units
        {nullptr, D::kZvq3, "ZVQ3", kMainController, 2, "P48", nullptr, 12},
        {nullptr, D::kGuhu, "GUHU", kOutdoor, 1, "P08", nullptr, 17},
        {nullptr, D::kGuhuNet, "GUHU", kOutdoor, 1, "P08", nullptr, 17},
        {nullptr, D::kTu, "TU", kOutdoor, 1, "P12", nullptr, 15},
        {nullptr, D::kTuNet, "TU", kOutdoor, 1, "P12", nullptr, 15},
        {nullptr, D::kDoa, "DOA", kOutdoor, 1, ""},
    };
    return FromRecipes(recipes, area, button, hz, ul);
}

// The American and mixed UL markets: every series button the dialog enables,
// at the mains the area's user sets, with each choice of the "Standard"
// radios where the market offers them, from the task selection to a passing
// Check System and back from the file.
TEST_F(SeriesRouteTest, EverySeriesOfTheAmericanAndMixedUlMarketsWithEachUlChoice)
{
    using D = CSeriesSelectDlg;
    // What the dialog enables: "K" always; the other series when an outdoor
    // record of the series is sold in the area at the mains (any UL listing);
    // DOAS when a UL "VMK" or "VMQ" outdoor unit with its indoor unit is sold
    // there; close control and floor standing by their packaged sets of the
    // choice's listing (50 Hz sets of the metric markets only). Clicking
    // "nonUL" disables the network pairs and DOAS. The catalogue sells the
    // UL lines (60 Hz) in the three North American UL areas and Brazil, the
    // non-UL 60 Hz VRF lines in the two non-UL US areas and Canada (N, WK
    // and WQ3 also in Brazil), the metric lines of both mains in Brazil (and
    // its UL ones of the series they offer at 50 Hz), and the water-cooled
    // and packaged ones at 50 Hz outside the Americas.
    const std::vector<int> vrf = {D::kK, D::kZv, D::kQ3, D::kZvq3, D::kWk, D::kWq3, D::kN};
    const std::vector<int> ulAll = {D::kK,  D::kZv,      D::kQ3,   D::kZvq3, D::kWk,   D::kWq3, D::kDoa,
                                    D::kN,  D::kGuhuNet, D::kGuhu, D::kTuNet, D::kTu};
    struct Market {
        const char* area;
        int hz;
        int ul; // the radio clicked, -1 none (the area fixes the listing)
        std::vector<int> offered;
    } markets[] = {
        {"USA (UL)", 60, -1, ulAll},
        {"USA (non UL)", 60, -1, vrf},
        {"USA (UL & non UL)", 60, 0, ulAll},
        {"USA (UL & non UL)", 60, 1, vrf},
        {"Canada", 60, 0, ulAll},
        {"Canada", 60, 1, vrf},
        {"Brazil", 60, 0, ulAll},
        {"Brazil", 60, 1, vrf},
        {"Brazil", 0, 0, {D::kK, D::kZv, D::kQ3, D::kZvq3, D::kN, D::kGuhuNet, D::kGuhu, D::kTuNet, D::kTu,
                          D::kDlvNet, D::kDlv}},
        {"Brazil", 0, 1, {D::kK, D::kZv, D::kQ3, D::kZvq3, D::kN}},
    };
    for (const Market& m : markets) {
        // A UL system builds from the UL records, a non-UL one from the
        // metric ones; the network pairs pass no choice: Brazil's are
        // non-UL, North America's UL.
        const bool brazil = QLatin1String(m.area) == QLatin1String("Brazil");
        const bool ulChoice = m.ul == 0 || (m.ul < 0 && QLatin1String(m.area) == QLatin1String("USA (UL)"));
        for (int b : m.offered) {
            const bool network = b >= D::kGuhuNet && b <= D::kDlv;
            const bool ulRecords = network ? !brazil : ulChoice;
            SeriesCase c = ulRecords ? UlCase(m.area, b, m.hz, m.ul) : MetricCase(m.area, b, m.hz);
            c.ul = m.ul;
            RunSeriesCase(c);
            std::vector<int> offered(m_offered.begin(), m_offered.end());
            std::sort(offered.begin(), offered.end());
            std::vector<int> expected = m.offered;
            std::sort(expected.begin(), expected.end());
            EXPECT_EQ(offered, expected) << m.area << " " << m.hz << " Hz, UL choice " << m.ul;
            ResetForNextCase();
        }
    }
}

// A reopened project of each series: Detail OK with nothing changed on every
// pipe and device leaves the file as it was opened, and the project unmarked.
TEST_F(SeriesRouteTest, DetailOkOnEveryPipeAndDeviceOfAReopenedFileChangesNothing)
{
    using D = CSeriesSelectDlg;
    m_everyDetail = true;
    RunSeriesCases({
        MetricCase("Oceania", D::kLh),
        MetricCase("Middle East", D::kLf),
        MetricCase("Oceania", D::kDoa),
        MetricCase("Europe", D::kGuhu),
        MetricCase("Europe", D::kDlv), // its units on a branch box
        MetricCase("Europe", D::kTu),
        MetricCase("Europe", D::kWk),
        {"Europe", D::kN, "N", kBranchBox, 1, "P50", "TAVN-P100VHM"},
        MetricCase("Europe", D::kHvn),
        UlCase("USA (UL)", D::kQ3, 60, -1),
    });
}
