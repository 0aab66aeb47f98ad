#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <gtest/gtest.h>

#include "support/GuiTestSupport.h"
#include "framework/SalesRegion.h"
#include "support/ShellFixture.h"
#include "dialogs/ui/SeriesSelectDlg.h"
#include "views/ui/QuorProjectView.h"
#include "catalogue/CatalogueArea.h"
#include "catalogue/DeviceSpecCatalogue.h"
#include "model/DeviceFactory.h"
#include "model/IndoorDevice.h"

namespace {

// The series selection as the system list opens it, with a host that records.
class SeriesSelectTest : public ShellTest, public ISeriesSelectHost {
protected:
    void RemoveSelectedSystem() override { calls.push_back("remove"); }
    void SetSkipChecksOnce() override { calls.push_back("skip"); }
    void PostControlView() override { calls.push_back("control"); }
    void IgnoreNextSystemListDrag() override { calls.push_back("ignore"); }
    std::unique_ptr<CSeriesSelectDlg> Dialog(int startMode)
    {
        m_app->StartMode = startMode;
        auto d = std::make_unique<CSeriesSelectDlg>(m_doc.get(), this);
        d->show();
        return d;
    }
    std::vector<std::string> calls;
};

TEST_F(SeriesSelectTest, UlChoiceByArea)
{
    struct Case {
        const char* area;
        int ulFlag;       // of the current system
        bool groupShown;  // "Standard" with its radios
        int choice;       // 0 UL, 1 non-UL
        int resultingUl;  // the K system's flag after the K button
    };
    const Case cases[] = {
        {"USA (UL)", -1, false, 0, 1},  {"USA (non UL)", -1, false, 1, 0}, {"Europe", -1, false, 1, 0},
        {"Brazil", -1, true, 1, 0},     {"Canada", -1, true, 0, 1},        {"Canada", 0, true, 1, 0},
        {"USA (UL & non UL)", 1, true, 0, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.area);
        SetUserSetting("Area", QString::fromLatin1(c.area));
        // At the mains its region sells at: North America's K is a 60 Hz line.
        m_app->GetDeviceSpecCatalogue()->SetFrequency(RegionIsNorthAmerica(QString::fromLatin1(c.area)) ? 60 : 50);
        Current()->SetUlFlag(c.ulFlag);
        auto d = Dialog(kStartMainView);
        EXPECT_EQ(d->Control(CSeriesSelectDlg::kStandard)->isVisible(), c.groupShown);
        EXPECT_EQ(d->UlChoice(), c.choice);
        EXPECT_EQ(d->ControlAs<QRadioButton>(CSeriesSelectDlg::kUl)->isEnabled(), c.groupShown);
        d->Button(CSeriesSelectDlg::kK)->click();
        EXPECT_FALSE(d->isVisible());
        EXPECT_EQ(d->result(), QDialog::Accepted);
        EXPECT_EQ(Current()->GetTypeName(), "K");
        EXPECT_EQ(Current()->GetUlFlag(), c.resultingUl);
    }
    m_app->GetDeviceSpecCatalogue()->SetFrequency(50);
}

// Only a series the region is sold outdoor units of at the project's
// frequency has a button, and every button shown can be pressed. The
// shipped catalogue's released outdoor records: "USA (UL)" is sold K, Zelvo
// K, Q3, Zelvo Q3, WK, WQ3, N, G & H, T and the UL listed DOAS units at 60 Hz,
// but no hybrid, close-control, floor-standing or DLV unit, and nothing at
// 50 Hz; "Asia (60Hz)", Europe and "Asia (50Hz)" at 60 Hz only the 50/60 Hz
// models of K, Zelvo K, Q3 and Zelvo Q3; Europe at 50 Hz every series. Opened
// from the main view the dialog offers every series; from anywhere else
// (a system of the list, an import, the indoor or room input) it offers a
// plain system the plain series, and a G & H, T or hybrid system only its
// own. Where nothing is sold no series button is shown and a note says so.
// Cancel closes the dialog and leaves the system as it was.
TEST_F(SeriesSelectTest, OnlySeriesSoldAtTheFrequencyAreShown)
{
    using D = CSeriesSelectDlg;
    const std::vector<int> plain{D::kK, D::kZv, D::kQ3, D::kZvq3, D::kWk, D::kWq3, D::kN};
    const std::vector<int> fiftySixty{D::kK, D::kZv, D::kQ3, D::kZvq3};
    const struct {
        const char* area;
        int hz;
        int startMode;
        const char* type; // the current system's
        std::vector<int> shown; // series buttons, K to DLV
    } cases[] = {
        {"USA (UL)", 60, kStartMainView, "K",
         {D::kK, D::kZv, D::kQ3, D::kZvq3, D::kWk, D::kWq3, D::kDoa, D::kN, D::kGuhuNet, D::kGuhu, D::kTuNet, D::kTu}},
        {"USA (UL)", 50, kStartMainView, "K", {}},
        {"Asia (60Hz)", 60, kStartMainView, "K", fiftySixty},
        {"Europe", 60, kStartMainView, "K", fiftySixty},
        {"Europe", 50, kStartProjectOpened, "K", plain},
        {"Europe", 60, kStartQuotationImport, "Q3", fiftySixty},
        {"USA (UL)", 60, kStartIndoorInput, "WK", plain},
        {"Asia (50Hz)", 60, kStartNothingPending, "K", fiftySixty},
        {"Asia (60Hz)", 60, kStartRoomInput, "N", fiftySixty},
        {"Europe", 50, kStartProjectOpened, "TU", {D::kTuNet, D::kTu}},
        {"Europe", 50, kStartRoomInput, "GUHU", {D::kGuhuNet, D::kGuhu}},
        {"Europe", 50, kStartProjectOpened, "HVN", {D::kHvn}},
        {"USA (UL)", 50, kStartProjectOpened, "K", {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.area << " " << c.hz << " Hz, start mode " << c.startMode << ", " << c.type);
        SetUserSetting("Area", QString::fromLatin1(c.area));
        m_app->GetDeviceSpecCatalogue()->SetFrequency(c.hz);
        m_doc->ChangeSystemType(QString::fromLatin1(c.type), 1);
        CSystem* before = Current();
        ASSERT_EQ(before->GetTypeName(), QLatin1String(c.type));
        auto d = Dialog(c.startMode);
        std::vector<int> shown;
        for (int id = D::kK; id <= D::kAerwyn; ++id) {
            QPushButton* b = d->Button(id);
            if (!b->isVisibleTo(d.get()))
                continue;
            // What the user sees can be pressed and says what it is.
            EXPECT_FALSE(b->text().trimmed().isEmpty()) << id;
            EXPECT_TRUE(b->isEnabled()) << id << " '" << b->text().toStdString() << "' shown grey";
            if (id <= D::kDlv)
                shown.push_back(id);
        }
        EXPECT_EQ(shown, c.shown);
        auto* note = d->findChild<QLabel*>(QStringLiteral("nothingSold"));
        ASSERT_NE(note, nullptr);
        EXPECT_EQ(note->isVisible(), c.shown.empty());
        if (c.shown.empty()) {
            EXPECT_EQ(note->text(), QStringLiteral("No system series is sold in \"USA (UL)\" at 50 Hz.\nA new project "
                                                   "starts at a frequency at which units are sold in its region:\n"
                                                   "Cancel, then start again with File > New Project."));
            SaveScreenshot(d.get(), "dialogs_series_select_nothing_sold");
        }
        ASSERT_TRUE(d->Button(D::kCancel)->isVisible());
        ASSERT_TRUE(d->Button(D::kCancel)->isEnabled());
        calls.clear();
        d->Button(D::kCancel)->click();
        // Closed, with nothing changed.
        EXPECT_FALSE(d->isVisible());
        EXPECT_EQ(d->result(), QDialog::Rejected);
        EXPECT_EQ(Current(), before);
        EXPECT_EQ(Current()->GetTypeName(), QLatin1String(c.type));
        EXPECT_TRUE(calls.empty());
    }
    m_app->GetDeviceSpecCatalogue()->SetFrequency(50);
}

TEST_F(SeriesSelectTest, NonUlChoiceGreysTheNetworkSeriesAndDoas)
{
    SetUserSetting("Area", "Canada");
    Current()->SetUlFlag(-1);
    auto d = Dialog(kStartMainView);
    d->ControlAs<QRadioButton>(CSeriesSelectDlg::kNonUl)->click();
    for (int id : {CSeriesSelectDlg::kGuhuNet, CSeriesSelectDlg::kTu, CSeriesSelectDlg::kDlvNet, CSeriesSelectDlg::kDoa})
        EXPECT_FALSE(d->Button(id)->isEnabled()) << id;
    EXPECT_EQ(d->Button(CSeriesSelectDlg::kLh)->isEnabled(), m_app->IsSeriesVariantAvailable("LH", 0) != 0);
    d->ControlAs<QRadioButton>(CSeriesSelectDlg::kUl)->click();
    EXPECT_EQ(d->Button(CSeriesSelectDlg::kGuhuNet)->isEnabled(), m_app->IsSeriesAvailable("GUHU") != 0);
    SaveScreenshot(d.get(), "dialogs_series_select_canada");
}

TEST_F(SeriesSelectTest, RestrictedChoiceForATuSystem)
{
    SetUserSetting("Area", "Europe");
    m_doc->ChangeSystemType("TU", 1);
    auto d = Dialog(kStartProjectOpened);
    EXPECT_FALSE(d->IsFullChoice());
    for (int id : {CSeriesSelectDlg::kLh, CSeriesSelectDlg::kLf, CSeriesSelectDlg::kDlvNet,
                   CSeriesSelectDlg::kAerwynNet, CSeriesSelectDlg::kAerwyn, CSeriesSelectDlg::kGuhuNet})
        EXPECT_FALSE(d->Button(id)->isVisible()) << id;
    EXPECT_TRUE(d->Button(CSeriesSelectDlg::kTuNet)->isVisible());
    for (int id = CSeriesSelectDlg::kK; id <= CSeriesSelectDlg::kN; ++id)
        EXPECT_FALSE(d->Button(id)->isEnabled()) << id;
    EXPECT_EQ(d->Button(CSeriesSelectDlg::kTu)->isEnabled(), m_app->IsSeriesAvailable("TU") != 0);
    // "Exit" follows the last row shown.
    EXPECT_LT(d->Button(CSeriesSelectDlg::kTuNet)->geometry().bottom(),
              d->Button(CSeriesSelectDlg::kExit)->mapTo(d.get(), QPoint()).y());
    SaveScreenshot(d.get(), "dialogs_series_select_restricted_tu");
    d->Button(CSeriesSelectDlg::kTu)->click();
    EXPECT_EQ(Current()->GetTypeName(), "TU");
    EXPECT_EQ(Current()->GetNetworkFlag(), 0);
}

TEST_F(SeriesSelectTest, ExitEscapeAndVentilation)
{
    SetUserSetting("Area", "Europe");
    {
        auto d = Dialog(kStartMainView);
        m_doc->SetModifiedFlag(1);
        m_ui.QueueAnswer(kIdNo);
        d->Button(CSeriesSelectDlg::kExit)->click();
        EXPECT_TRUE(d->isVisible());
        m_ui.QueueAnswer(kIdYes);
        d->Button(CSeriesSelectDlg::kExit)->click();
        EXPECT_FALSE(d->isVisible());
        EXPECT_EQ(d->result(), CSeriesSelectDlg::kExitResult);
        EXPECT_EQ(m_app->StartMode, kStartNothingPending);
        EXPECT_FALSE(m_doc->IsModified());
    }
    {
        auto d = Dialog(kStartMainView);
        CSystem* before = Current();
        QTest::keyClick(d.get(), Qt::Key_Escape);
        EXPECT_FALSE(d->isVisible());
        EXPECT_EQ(d->result(), QDialog::Rejected);
        EXPECT_EQ(Current(), before);
        EXPECT_EQ(Current()->GetTypeName(), QStringLiteral("K"));
    }
    {
        calls.clear();
        auto d = Dialog(kStartMainView);
        if (d->Button(CSeriesSelectDlg::kAerwyn)->isEnabled()) {
            d->Button(CSeriesSelectDlg::kAerwyn)->click();
            EXPECT_EQ(calls, (std::vector<std::string>{"ignore", "remove", "skip", "control"}));
            EXPECT_EQ(ControlSystem()->m_aerwynWithoutQBus, 1);
        }
    }
}

TEST_F(SeriesSelectTest, OfferedOnceForANewSystemThroughTheList)
{
    SetUserSetting("Area", "Europe");
    Current()->SetSeriesConfirmed(0);
    Frame()->ProjectView()->SetSeriesOffer(1);
    m_app->StartMode = kStartMainView;
    m_dialogs.Add([](QDialog* d) {
        EXPECT_EQ(d->objectName(), "dlg205");
        FindChildNamed<QPushButton>(d, "ctl1103")->click(); // Q3
        return int(CModalSeam::kDialogResult);
    });
    EXPECT_TRUE(Frame()->ProjectView()->OfferSeriesSelection());
    EXPECT_EQ(Current()->GetTypeName(), "Q3");
    EXPECT_EQ(Current()->GetSeriesConfirmed(), 1);
    // Confirmed: not offered again.
    EXPECT_TRUE(Frame()->ProjectView()->OfferSeriesSelection());
    EXPECT_TRUE(m_dialogs.Done());
    EXPECT_TRUE(m_dialogs.unanswered.isEmpty());
}

} // namespace
