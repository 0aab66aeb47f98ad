#include <QComboBox>
#include <QGroupBox>
#include <QImage>
#include <QLabel>
#include <QApplication>
#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QKeyEvent>
#include <QTest>
#include <utility>
#include <vector>
#include <gtest/gtest.h>

#include "services/QuorPipingApp.h"
#include "document/ProjectDoc.h"
#include "document/ProjectProperty.h"
#include "app/DialogRegistry.h"
#include "document/ui/DocumentDialogs.h"
#include "document/ui/ProjectPropertyDlg.h"
#include "framework/SalesRegion.h"
#include "framework/Archive.h"
#include "framework/ScriptedUi.h"
#include "framework/SettingsStore.h"
#include "systems/DesignCondition.h"
#include "support/GuiTestSupport.h"

namespace {

class PropertyDialogTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        SetCelsius(-1);
        m_app = std::make_unique<CQuorPipingApp>();
        m_doc = std::make_unique<CQuorProjectDoc>(CQuorProjectDoc::NoCatalogue{});
        m_data.doc = m_doc.get();
        m_data.property = m_doc->GetProjectProperty();
        m_data.condition = m_doc->GetDesignCondition();
    }
    void TearDown() override
    {
        m_doc.reset();
        m_app.reset();
        SetCelsius(-1);
    }
    static void SetCelsius(int value)
    {
        const QString key = QString::fromLatin1(CSettingsStore::kUserKey);
        if (value < 0)
            CSettingsStore::Instance().Remove(key, QStringLiteral("unit_celsius"));
        else
            CSettingsStore::Instance().WriteDword(key, QStringLiteral("unit_celsius"), value);
    }
    QLineEdit* Edit(CProjectPropertyDlg& d, int id) { return qobject_cast<QLineEdit*>(d.Control(id)); }
    void Type(CProjectPropertyDlg& d, int id, const QString& text)
    {
        QLineEdit* e = Edit(d, id);
        e->selectAll();
        TypeCharacters(e, text);
    }
    void Set(CProjectPropertyDlg& d, int id, const QString& text) { Edit(d, id)->setText(text); }

    std::unique_ptr<CQuorPipingApp> m_app;
    std::unique_ptr<CQuorProjectDoc> m_doc;
    CQuorProjectDoc::PropertyDialogData m_data;
    CScriptedUi m_ui;
};

TEST_F(PropertyDialogTest, RangesInCelsiusAndFahrenheit)
{
    struct Case {
        int celsiusSetting; // -1 missing
        int id;
        const char* text;
        const char* message; // null: accepted
    };
    const Case cases[] = {
        {0, 1083, "96.0", "Range Error  Min=59.0 Max=95.0"},
        {0, 1083, "95.0", nullptr},
        {-1, 1083, "35.1", "Range Error  Min=15.0 Max=35.0"},
        {1, 1085, "14.9", "Range Error  Min=15.0 Max=24.0"},
        {1, 1086, "-10.0", nullptr},
        {1, 1086, "52.1", "Range Error  Min=-10.0 Max=52.0"},
        {0, 1086, "125.7", "Range Error  Min=14.0 Max=125.6"},
        {1, 1088, "27.5", "Range Error  Min=15.0 Max=27.0"},
        {1, 1087, "-25.5", "Range Error  Min=-25.0 Max=43.0"},
        {1, 1090, "15.7", "Range Error  Min=-25.0 Max=15.6"},
        {0, 1090, "60.1", "Range Error  Min=-13.0 Max=60.0"},
        {1, 1084, "101", "Range Error  Min=0.0 Max=100.0"},
        {1, 1089, "**", nullptr},
    };
    for (const Case& c : cases) {
        SetCelsius(c.celsiusSetting);
        m_ui.messages.clear();
        CProjectPropertyDlg dialog(m_data);
        Set(dialog, c.id, QString::fromLatin1(c.text));
        const bool valid = dialog.Validate();
        EXPECT_EQ(valid, c.message == nullptr) << c.id << " " << c.text;
        if (c.message) {
            ASSERT_EQ(m_ui.messages.size(), 1u) << c.id;
            EXPECT_EQ(m_ui.messages[0].text, QString::fromLatin1(c.message));
        }
    }
}

TEST_F(PropertyDialogTest, IndividualTemperaturesSkipTheRanges)
{
    m_data.condition->m_perUnitTemperatures = 1;
    CProjectPropertyDlg dialog(m_data);
    Set(dialog, 1083, QStringLiteral("99.0"));
    EXPECT_TRUE(dialog.Validate());
    EXPECT_TRUE(m_ui.messages.empty());
}

TEST_F(PropertyDialogTest, TypingOutsideTheFormsRestoresTheText)
{
    CProjectPropertyDlg dialog(m_data);
    dialog.show();
    struct Case {
        int id;
        const char* typed;
        const char* expected;
    };
    const Case cases[] = {
        {1083, "12.5", "12.5"},
        {1083, "12.55", "12.5"},   // a second digit after the point
        {1083, "1-", "1"},         // a minus sign after a digit
        {1083, "1234", "123"},     // a fourth digit before the point
        {1083, "-.", "-"},         // a point right after the minus sign
        {1083, "-7.5", "-7.5"},
        {1084, "1a", "1"},
        {1084, "1000", "100"},
        {1060, "ABCDEFGHIJK", "ABCDEFGHIJ"},
    };
    for (const Case& c : cases) {
        Edit(dialog, c.id)->clear();
        TypeCharacters(Edit(dialog, c.id), QString::fromLatin1(c.typed));
        EXPECT_EQ(Edit(dialog, c.id)->text(), QString::fromLatin1(c.expected)) << c.id << " " << c.typed;
    }
}

// At its limit the contract number takes no further key; the text typed so
// far stays whole.
TEST_F(PropertyDialogTest, ContractNumberStopsAtItsLimit)
{
    CProjectPropertyDlg dialog(m_data);
    dialog.show();
    QLineEdit* e = Edit(dialog, 1060);
    e->clear();
    TypeCharacters(e, QStringLiteral("C-2026-0012345"));
    EXPECT_EQ(e->text(), QStringLiteral("C-2026-001"));
    EXPECT_FALSE(e->hasSelectedText());
}

// Every design input sits in its "Indoor", "Outdoor" or "Water" box under
// "Cooling" or "Heating", each temperature with its unit beside it.
TEST_F(PropertyDialogTest, ConditionRowsNameIndoorOutdoorAndTheUnit)
{
    const struct {
        int id;
        const char* box;
        bool cooling;
        int unitId; // 0: a humidity, in per cent by its label
    } rows[] = {
        {1083, "Indoor", true, 1162},  {1084, "Indoor", true, 0},   {1085, "Indoor", true, 1163},
        {1086, "Outdoor", true, 1164}, {1091, "Outdoor", true, 0},  {1092, "Outdoor", true, 1165},
        {1088, "Indoor", false, 1166}, {1087, "Outdoor", false, 1167}, {1089, "Outdoor", false, 0},
        {1090, "Outdoor", false, 1168}, {1093, "Water", true, 1169}, {1101, "Water", false, 1078},
    };
    const struct {
        int setting;
        const char* unit;
    } units[] = {{-1, "\u00B0C"}, {1, "\u00B0C"}, {0, "\u00B0F"}};
    m_data.hasWaterCooled = 1;
    m_data.hasDoa = 1;
    for (const auto& u : units) {
        SetCelsius(u.setting);
        CProjectPropertyDlg dialog(m_data);
        dialog.show();
        for (const auto& r : rows) {
            SCOPED_TRACE(r.id);
            QWidget* edit = dialog.Control(r.id);
            ASSERT_NE(edit, nullptr);
            EXPECT_TRUE(edit->isVisible());
            auto* box = qobject_cast<QGroupBox*>(edit->parentWidget());
            ASSERT_NE(box, nullptr);
            EXPECT_EQ(box->title(), QString::fromLatin1(r.box));
            EXPECT_TRUE(box->isVisible());
            // The box stands in the column of its season: left cooling, right heating.
            const int x = box->mapTo(&dialog, QPoint(0, 0)).x();
            const int heatingX = Edit(dialog, 1087)->parentWidget()->mapTo(&dialog, QPoint(0, 0)).x();
            if (r.cooling)
                EXPECT_LT(x, heatingX);
            else
                EXPECT_EQ(x, heatingX);
            if (r.unitId) {
                auto* unit = qobject_cast<QLabel*>(dialog.Control(r.unitId));
                ASSERT_NE(unit, nullptr);
                EXPECT_EQ(unit->text(), QString::fromUtf8(u.unit));
                EXPECT_EQ(unit->parentWidget(), box);
                EXPECT_TRUE(unit->isVisible());
            }
        }
    }
    // Without water-cooled systems the water boxes go with their rows.
    m_data.hasWaterCooled = 0;
    CProjectPropertyDlg dry(m_data);
    dry.show();
    EXPECT_FALSE(dry.Control(1093)->parentWidget()->isVisible());
    EXPECT_FALSE(dry.Control(1078)->isVisible());
    // Without the outdoor humidity pair the cooling outdoor box keeps its one
    // row at the top, level with the heating outdoor dry bulb (it sat lower,
    // centred in the box).
    m_data.hasDoa = 0;
    m_data.outdoorWetBulbNeeded = 0;
    CProjectPropertyDlg single(m_data);
    single.show();
    ASSERT_FALSE(single.Control(1091)->isVisible());
    EXPECT_EQ(single.Control(1086)->mapTo(&single, QPoint(0, 0)).y(),
              single.Control(1087)->mapTo(&single, QPoint(0, 0)).y());
}

// The season captions and the height note stand out as the dialog draws
// them: cooling blue, heating and the note red, all three bold.
TEST_F(PropertyDialogTest, SeasonCaptionsAndTheHeightNoteKeepTheirColours)
{
    CProjectPropertyDlg dialog(m_data);
    dialog.show();
    const struct {
        const char* text;
        QColor colour;
    } captions[] = {
        {"Cooling", Qt::blue},
        {"Heating", Qt::red},
        {"This software does NOT consider the height differences among units.", Qt::red},
    };
    for (const auto& c : captions) {
        SCOPED_TRACE(c.text);
        QLabel* found = nullptr;
        for (QLabel* l : dialog.findChildren<QLabel*>())
            if (l->text().startsWith(QString::fromLatin1(c.text)))
                found = l;
        ASSERT_NE(found, nullptr);
        EXPECT_EQ(found->palette().color(QPalette::WindowText), c.colour);
        EXPECT_TRUE(found->font().bold());
        // Painted, not only asked for: the caption's own pixels carry the colour.
        const QImage shot = found->grab().toImage();
        bool coloured = false;
        for (int y = 0; y < shot.height() && !coloured; ++y)
            for (int x = 0; x < shot.width() && !coloured; ++x)
                coloured = shot.pixelColor(x, y) == c.colour;
        EXPECT_TRUE(coloured);
    }
}

// Individual settings take the design inputs away and collective ones bring
// them back, the water boxes only with water-cooled systems.
TEST_F(PropertyDialogTest, TheSettingTakesTheDesignInputsAwayAndBringsThemBack)
{
    for (int water : {0, 1}) {
        SCOPED_TRACE(water);
        m_data.hasWaterCooled = water;
        CProjectPropertyDlg dialog(m_data);
        dialog.show();
        // The area, the cooling and heating indoor dry bulbs, a water box's row.
        const int ids[] = {1059, 1086, 1087, 1093};
        auto expectShown = [&](bool design) {
            for (int id : ids) {
                QWidget* w = dialog.Control(id);
                ASSERT_NE(w, nullptr) << id;
                EXPECT_EQ(w->isVisible(), design && (id != 1093 || water == 1)) << id;
            }
        };
        expectShown(true);
        static_cast<QRadioButton*>(dialog.Control(1451))->click();
        expectShown(false);
        static_cast<QRadioButton*>(dialog.Control(1450))->click();
        expectShown(true);
    }
}

TEST_F(PropertyDialogTest, AtMostTwoCadLinesCanBeChecked)
{
    CProjectPropertyDlg dialog(m_data);
    dialog.show();
    auto box = [&](int i) { return qobject_cast<QCheckBox*>(dialog.Control(1538 + i)); };
    box(0)->click();
    box(3)->click();
    EXPECT_FALSE(box(1)->isEnabled());
    EXPECT_FALSE(box(5)->isEnabled());
    EXPECT_TRUE(box(0)->isEnabled());
    box(5)->click();
    EXPECT_FALSE(box(5)->isChecked());
    box(0)->click();
    EXPECT_TRUE(box(5)->isEnabled());
}

TEST_F(PropertyDialogTest, AStartedProjectKeepsFrequencyRefrigerantAndRegion)
{
    m_data.notNewProject = 1;
    CProjectPropertyDlg started(m_data);
    for (int id : {1046, 1047, 1048, 1049, 1227})
        EXPECT_FALSE(started.Control(id)->isEnabled()) << id;
    m_data.notNewProject = 0;
    CProjectPropertyDlg fresh(m_data);
    for (int id : {1046, 1047, 1048, 1049, 1227})
        EXPECT_TRUE(fresh.Control(id)->isEnabled()) << id;
}

// A fresh installation has no area: no region is shown and OK keeps it unset.
TEST_F(PropertyDialogTest, RegionShowsTheConfiguredAreaOrNone)
{
    const QString key = QString::fromLatin1(CSettingsStore::kUserKey);
    m_data.notNewProject = 0;
    for (const char* area : {"", "Canada", "Nowhere"}) {
        CSettingsStore::Instance().Remove(key, QStringLiteral("Area"));
        if (*area)
            m_app->SetArea(QString::fromLatin1(area));
        CProjectPropertyDlg dialog(m_data);
        auto* region = qobject_cast<QComboBox*>(dialog.Control(1227));
        ASSERT_NE(region, nullptr);
        EXPECT_EQ(region->count(), 18);
        const QString shown = QString::fromLatin1(QByteArray(area) == "Canada" ? "Canada" : "");
        EXPECT_EQ(region->currentText(), shown) << area;
        dialog.OnOk();
        QString stored;
        stored = ReadSalesRegion();
        EXPECT_EQ(stored, shown) << area;
    }
    CSettingsStore::Instance().Remove(key, QStringLiteral("Area"));
}

// Whatever the dialog takes, in degrees C or F, with the design values for
// the project or per unit, and in every region, goes into a project file
// that opens again.
TEST_F(PropertyDialogTest, WhatTheDialogTakesSavesIntoAFileThatOpens)
{
    struct Case {
        int celsius;
        int perUnit;
        std::vector<std::pair<int, const char*>> texts;
    };
    // The ends of the ranges in degrees C: indoor cooling 15..35, its wet
    // bulb 15..24, outdoor cooling -10..52, indoor heating 15..27, outdoor
    // heating -25..43, its wet bulb -25..15.6; the same in degrees F
    // (C x 1.8 + 32, the property dialog's own F bounds).
    const Case cases[] = {
        {1, 0, {{1083, "15.0"}, {1085, "15.0"}, {1084, "0"}, {1086, "-10.0"}, {1088, "15.0"}, {1087, "-25.0"},
                {1090, "-25.0"}, {1089, "0"}}},
        {1, 0, {{1083, "35.0"}, {1085, "24.0"}, {1084, "100"}, {1086, "52.0"}, {1088, "27.0"}, {1087, "43.0"},
                {1090, "15.6"}, {1089, "100"}}},
        {0, 0, {{1083, "59.0"}, {1085, "59.0"}, {1086, "14.0"}, {1088, "59.0"}, {1087, "-13.0"}, {1090, "-13.0"}}},
        {0, 0, {{1083, "95.0"}, {1085, "75.0"}, {1086, "125.6"}, {1088, "80.0"}, {1087, "109.0"}, {1090, "60.0"}}},
        // Per unit the edits check nothing: the widest texts they take.
        {1, 1, {{1083, "999.9"}, {1085, "-999.9"}, {1084, "999"}, {1087, "-999.9"}, {1090, "999.9"}, {1089, "101"}}},
        {0, 1, {{1083, "-999.9"}, {1086, "999.9"}, {1091, "999"}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.texts.front().second);
        SetCelsius(c.celsius);
        m_data.property = m_doc->GetProjectProperty();
        m_data.condition = m_doc->GetDesignCondition();
        m_data.condition->LoadDefaults();
        m_data.condition->m_perUnitTemperatures = c.perUnit;
        {
            CProjectPropertyDlg dialog(m_data);
            for (const auto& [id, text] : c.texts)
                Set(dialog, id, QString::fromLatin1(text));
            dialog.OnOk();
            ASSERT_EQ(dialog.result(), int(QDialog::Accepted));
        }
        CArchive ar;
        m_doc->Serialize(ar);
        EXPECT_EQ(m_doc->OpenFromBytes(ar.Data(), QStringLiteral("ok.vdz")), 1) << m_doc->GetLastFileError().toStdString();
    }
    SetCelsius(-1);
    m_data.notNewProject = 0;
    for (int region = 0; region < 18; ++region) {
        SCOPED_TRACE(region);
        m_app->SetArea(SalesRegionName(region));
        m_data.property = m_doc->GetProjectProperty();
        m_data.condition = m_doc->GetDesignCondition();
        {
            CProjectPropertyDlg dialog(m_data);
            dialog.OnOk();
            ASSERT_EQ(dialog.result(), int(QDialog::Accepted));
        }
        CArchive ar;
        m_doc->Serialize(ar);
        EXPECT_EQ(m_doc->OpenFromBytes(ar.Data(), QStringLiteral("ok.vdz")), 1) << m_doc->GetLastFileError().toStdString();
    }
    CSettingsStore::Instance().Remove(QString::fromLatin1(CSettingsStore::kUserKey), QStringLiteral("Area"));
}

TEST_F(PropertyDialogTest, OkWritesTheRecords)
{
    m_data.notNewProject = 0;
    CProjectPropertyDlg dialog(m_data);
    Set(dialog, 1060, QStringLiteral("C-1"));
    Set(dialog, 1064, QStringLiteral("third comment"));
    Set(dialog, 1088, QStringLiteral("21.5"));
    qobject_cast<QRadioButton*>(dialog.Control(1047))->setChecked(true);
    qobject_cast<QRadioButton*>(dialog.Control(1049))->setChecked(true);
    qobject_cast<QRadioButton*>(dialog.Control(1217))->setChecked(true);
    dialog.OnOk();
    EXPECT_EQ(dialog.result(), int(QDialog::Accepted));
    const CProjectProperty& p = *m_data.property;
    EXPECT_EQ(p.GetContractNumber(), QStringLiteral("C-1"));
    EXPECT_EQ(p.GetComment3(), QStringLiteral("third comment"));
    EXPECT_EQ(p.m_frequency, 60);
    EXPECT_EQ(p.m_refrigerant, 0);
    EXPECT_EQ(m_data.capacityIndex, 2);
    EXPECT_DOUBLE_EQ(m_data.condition->m_heatIndoorDb, 21.5);
    EXPECT_EQ(p.m_date.size(), 8);
}

// A text the project's code page cannot hold is named when the field is
// left and at OK, and the field keeps it for correction; nothing is changed
// behind the user's back.
TEST_F(PropertyDialogTest, CharactersTheCodePageLacksAreNamedAndKeptForCorrection)
{
    m_data.notNewProject = 0;
    CProjectPropertyDlg dialog(m_data);
    dialog.show();
    dialog.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&dialog));
    QLineEdit* customer = Edit(dialog, 1061);
    ASSERT_NE(customer, nullptr);
    customer->setFocus();
    QApplication::processEvents();
    const QString typed = QString::fromUtf16(u"Caf\u00e9 \u65e5\u672c Ltd");
    Type(dialog, 1061, typed);
    // Left with Tab: told, the field has the focus back and its text.
    QTest::keyClick(customer, Qt::Key_Tab);
    QApplication::processEvents();
    ASSERT_EQ(m_ui.messages.size(), 1u);
    const QString message = m_ui.messages[0].text;
    EXPECT_TRUE(message.contains(QString::fromUtf16(u"\"\u65e5\" \"\u672c\""))) << qPrintable(message);
    EXPECT_FALSE(message.contains(QString::fromUtf16(u"\u00e9"))) << qPrintable(message);
    EXPECT_TRUE(message.contains(QStringLiteral("WINDOWS-1252"), Qt::CaseInsensitive)) << qPrintable(message);
    EXPECT_EQ(QApplication::focusWidget(), customer);
    EXPECT_EQ(customer->text(), typed);
    // OK by Enter and by a click: told again, the dialog stays.
    QTest::keyClick(customer, Qt::Key_Return);
    EXPECT_EQ(m_ui.messages.size(), 2u);
    QTest::mouseClick(dialog.Control(1), Qt::LeftButton);
    QApplication::processEvents();
    EXPECT_EQ(m_ui.messages.size(), 3u);
    EXPECT_TRUE(dialog.isVisible());
    EXPECT_NE(m_data.property->GetCustomerName1(), typed);
    // Corrected, OK takes it.
    Type(dialog, 1061, QString::fromUtf16(u"Caf\u00e9 Ltd"));
    QTest::keyClick(customer, Qt::Key_Return);
    QApplication::processEvents();
    EXPECT_EQ(m_ui.messages.size(), 3u);
    EXPECT_EQ(dialog.result(), int(QDialog::Accepted));
    EXPECT_EQ(m_data.property->GetCustomerName1(), QString::fromUtf16(u"Caf\u00e9 Ltd"));
}

// Cancel is never held up by a text the code page lacks.
TEST_F(PropertyDialogTest, CancelLeavesWithAnUnstorableText)
{
    m_data.notNewProject = 0;
    CProjectPropertyDlg dialog(m_data);
    dialog.show();
    dialog.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&dialog));
    Edit(dialog, 1061)->setFocus();
    Type(dialog, 1061, QString::fromUtf16(u"\u65e5\u672c"));
    QTest::mouseClick(dialog.Control(2), Qt::LeftButton);
    QApplication::processEvents();
    EXPECT_TRUE(m_ui.messages.empty());
    EXPECT_EQ(dialog.result(), int(QDialog::Rejected));
    EXPECT_FALSE(dialog.isVisible());
}

TEST_F(PropertyDialogTest, ExitAsksAndEndsWith1299)
{
    CProjectPropertyDlg dialog(m_data);
    m_ui.QueueAnswer(kIdNo);
    dialog.OnExit();
    EXPECT_EQ(m_data.exitPressed, 0);
    m_ui.QueueAnswer(kIdYes);
    dialog.OnExit();
    EXPECT_EQ(m_data.exitPressed, 1);
    EXPECT_EQ(dialog.result(), CQuorProjectDoc::kPropertyExitButton);
    ASSERT_EQ(m_ui.messages.size(), 2u);
    EXPECT_EQ(m_ui.messages[0].text, QStringLiteral("Are you sure?"));
}

// Dialog 168 by its id: this dialog, on the dialog base, its OK, Cancel and
// Exit answered as the document expects.
TEST_F(PropertyDialogTest, ItsIdOpensItWithOkCancelAndExit)
{
    RegisterDocumentDialogs();
    ASSERT_TRUE(CDialogRegistry::Contains(CQuorProjectDoc::kPropertyDialogId));
    ScopedModalAnswers answers;
    answers.Add([](QDialog* d) {
        auto* dialog = qobject_cast<CProjectPropertyDlg*>(d);
        EXPECT_NE(dialog, nullptr);
        EXPECT_EQ(dialog ? dialog->DialogId() : 0, 168);
        EXPECT_EQ(d->windowTitle(), QStringLiteral("Project Property"));
        qobject_cast<QLineEdit*>(Ctl(d, 1060))->setText(QStringLiteral("C-7"));
        qobject_cast<QPushButton*>(Ctl(d, 1))->click();
        return CModalSeam::kDialogResult;
    });
    answers.Click(QStringLiteral("Cancel"));
    answers.Add([](QDialog* d) {
        qobject_cast<QPushButton*>(Ctl(d, 1299))->click();
        return CModalSeam::kDialogResult;
    });
    EXPECT_EQ(CDialogRegistry::Run(CQuorProjectDoc::kPropertyDialogId, &m_data), kIdOk);
    EXPECT_EQ(m_data.property->GetContractNumber(), QStringLiteral("C-7"));
    EXPECT_EQ(CDialogRegistry::Run(CQuorProjectDoc::kPropertyDialogId, &m_data), kIdCancel);
    m_ui.QueueAnswer(kIdYes);
    EXPECT_EQ(CDialogRegistry::Run(CQuorProjectDoc::kPropertyDialogId, &m_data), CQuorProjectDoc::kPropertyExitButton);
    EXPECT_EQ(m_data.exitPressed, 1);
    EXPECT_TRUE(answers.Done());
}

// With every row shown (a water-cooled and a DOA system), the dialog fits a
// 1024 x 768 screen less a 40-pixel task bar and a 30-pixel title bar, and
// OK stands inside it and takes a click.
TEST_F(PropertyDialogTest, FitsA1024By768ScreenWithOkInReach)
{
    constexpr int kRoomWidth = 1024, kRoomHeight = 768 - 40 - 30;
    m_data.hasWaterCooled = 1;
    m_data.hasDoa = 1;
    CProjectPropertyDlg dialog(m_data);
    dialog.show();
    QCoreApplication::processEvents();
    SaveScreenshot(&dialog, QStringLiteral("property-dialog-all-rows"));
    EXPECT_LE(dialog.sizeHint().height(), kRoomHeight);
    EXPECT_LE(dialog.sizeHint().width(), kRoomWidth);
    EXPECT_LE(dialog.height(), kRoomHeight);
    EXPECT_LE(dialog.width(), kRoomWidth);
    for (int id : {1093, 1101, 1091, 1092, 1546})
        EXPECT_TRUE(dialog.Control(id)->isVisible()) << id;
    QWidget* ok = dialog.Control(1);
    ASSERT_NE(ok, nullptr);
    EXPECT_TRUE(ok->isVisible());
    const QRect okRect(ok->mapTo(&dialog, QPoint(0, 0)), ok->size());
    EXPECT_TRUE(dialog.rect().contains(okRect));
    QTest::mouseClick(ok, Qt::LeftButton);
    EXPECT_TRUE(m_ui.messages.empty());
    EXPECT_EQ(dialog.result(), int(QDialog::Accepted));
    EXPECT_FALSE(dialog.isVisible());
}

} // namespace
