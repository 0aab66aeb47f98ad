// The piping list at the left of a page: its frame, the joint, header,
// pipe-size and water rows with their symbols, and the notes under it.
#include <QTemporaryDir>
#include "autocad/AcScrGeneratorImpl.h"
#include "framework/QuorPaths.h"
#include "model/OutdoorAttribute.h"
#include "support/ControlNetworkFixture.h"
#include "support/ScopedSettingsFiles.h"
#include "support/ScriptReplay.h"

using namespace netfix;

namespace {

// Compares the script lines of the piping list with lines rebuilt from plain coordinates. A test
// fills the generator's pipingList or builds systems in the project, Draw returns the lines of
// that one drawing, and the static helpers spell out the expected commands. The frame hangs from y
// = 220 and grows downwards in rows of 4, with each text 0.5 above the lower edge of its row.
// Notes come from the systems, not from the table. SetUp supplies the temporary settings and the
// catalogue records these notes draw on.
class PipingListDrawing : public ControlNetworkTest {
protected:
    // The base SetUp runs first, because the later steps use m_app and m_doc. A failed ASSERT
    // leaves this method, and the framework then skips the test body but still calls TearDown.
    void SetUp() override
    {
        ControlNetworkTest::SetUp();
        ASSERT_TRUE(m_dir.isValid());
        m_settings = std::make_unique<ScopedSettingsFiles>(m_dir.path());
        QuorPaths::SetProgramDir(QStringLiteral("/opt/tess"));
        CatalogueText t;
        // Column 10 capacity code, 50-52 first pair and third diameter.
        t.Outdoor("K", "K-P250", {{8, "61"}, {10, "250"}, {50, "9.52"}, {51, "25.4"}, {52, "28.58"}, {74, "1"}});
        // Differs from K-P250 only in having no column 52, so this model has no third diameter to
        // offer.
        t.Outdoor("K", "K-P250-HP", {{8, "61"}, {10, "250"}, {50, "9.52"}, {51, "25.4"}, {74, "1"}});
        ParseDeviceCatalogueText(std::string_view(t.Text()), m_app->CatalogueSet());
        m_doc->GetProjectProperty()->m_refrigerant = 3;
    }
    // Undoes SetUp in reverse order. Resetting m_settings is harmless when SetUp stopped before
    // creating it.
    void TearDown() override
    {
        QuorPaths::SetProgramDir({});
        m_settings.reset();
        ControlNetworkTest::TearDown();
    }
    // The fit option takes a start point, an end point and a height, so the end is computed from
    // the character count. "J1" at x = 13 with height 3 and factor 0.6375 ends at 13 + 2 * 3 *
    // 0.6375 = 16.825. Blanks count as characters too.
    static QString Text(double x, double y, double h, double factor, const QString& t)
    {
        return QString::asprintf("_TEXT _J _F %f,%f %f,%f %f ", x, y, x + t.size() * h * factor, y, h) + t;
    }
    // Both ends are given, so a long text is squeezed between x1 and x2 instead of running on with
    // its length.
    static QString Fitted(double x1, double x2, double y, const QString& t)
    {
        return QString::asprintf("_TEXT _J _F %f,%f %f,%f 3.000000 ", x1, y, x2, y) + t;
    }
    static QString Line(double x1, double y1, double x2, double y2)
    {
        return QString::asprintf("_LINE %f,%f %f,%f ", x1, y1, x2, y2);
    }
    static QString Style(int obliquing)
    {
        return QString::asprintf("_STYLE romans romans.shx 0 0.750000 %d _n _n _n", obliquing);
    }
    // Clearing first keeps the lines of an earlier call on the same generator out of the result;
    // the notes test draws twice with one generator.
    QStringList Draw(CAcScrGeneratorImpl& g)
    {
        g.commandLines.clear();
        g.DrawPipingList(&P());
        return g.GetCommandLines();
    }
    // One multi-line string lets a failed comparison show which lines differ.
    static std::string Joined(const QStringList& l) { return l.join('\n').toStdString(); }

    // Declared before m_settings, so the directory is destroyed after the object that was given
    // its path.
    QTemporaryDir m_dir;
    std::unique_ptr<ScopedSettingsFiles> m_settings;
};

} // namespace

TEST_F(PipingListDrawing, AnEmptyTableKeepsItsFrameAndHeaders)
{
    CAcScrGeneratorImpl g(512, 0, 0, 0);
    // Two rows of 4 make the frame end at 220 - 8 = 212. The pipe-size header is drawn even
    // without sizes, while the branch and water headers are left out.
    const QStringList expected = {
        "_layer _s 1_Cooling ",
        "_RECTANG 12.000000,220.000000 55.000000,212.000000",
        Line(12, 216, 55, 216),
        Text(13, 216.5, 3, 0.75, "    PIPING LIST"),
        Line(12, 212, 55, 212),
        Fitted(13, 54, 212.5, "SYMBOL LIQUID PIPE/GAS PIPE SIZE"),
        Style(0),
        "_layer _s 0 ",
    };
    EXPECT_EQ(Joined(Draw(g)), Joined(expected));
    // Nothing on the ventilation page.
    CAcScrGeneratorImpl ventilation(512, 0, 0, 1);
    EXPECT_TRUE(Draw(ventilation).isEmpty());
}

TEST_F(PipingListDrawing, RowsOfEveryKindWithTheirSymbols)
{
    CAcScrGeneratorImpl g(512, 0, 0, 0);
    g.pipingList.AddJoint(QStringLiteral("BQJ-Y102S-G2"));
    g.pipingList.AddJoint(QStringLiteral("BQJ-Y102S-G2-LONG1")); // 18 characters: fitted
    g.pipingList.AddHeader(QStringLiteral("BQJ-HA4-G2-EXTRA-LONG"));
    const char* sizes[] = {"0.0 / 15.88", "9.52 / 0.0", "6.35 / 12.7", "9.52 / 15.88", "9.52 / 19.05",
                           "12.7 / 22.22", "12.7 / 25.4", "15.88 / 28.58", "15.88 / 31.75", "19.05 / 34.93",
                           "19.05 / 28.58 / 41.28"};
    // The sizes have to differ from each other: a repeated text gets no new number, and the
    // expected P numbers below are simply the array index plus 1.
    for (const char* s : sizes)
        g.pipingList.AddPipeSize(QString::fromLatin1(s));
    g.pipingList.AddWaterPipe(QStringLiteral("20A / 20A"));
    // R = 11 + 2 + 1 + 1 + 2, one row more for the joints and headers and
    // one for the water: 19 rows, so the table ends at 220 - 76 = 144.
    QStringList expected = {
        "_layer _s 1_Cooling ",
        "_RECTANG 12.000000,220.000000 55.000000,144.000000",
        Line(12, 216, 55, 216),
        Text(13, 216.5, 3, 0.75, "    PIPING LIST"),
        Line(12, 212, 55, 212),
        Text(13, 212.5, 3, 15.0 / 34, "SYMBOL  BRANCH PIPE MODEL NAME"),
        Text(13, 208.5, 3, 0.6375, "J1"),
        Text(20, 208.5, 3, 0.6375, "BQJ-Y102S-G2"),
        Text(13, 204.5, 3, 0.6375, "J2"),
        Fitted(20, 54, 204.5, "BQJ-Y102S-G2-LONG1"),
        Text(13, 200.5, 3, 0.6375, "H1"),
        Text(20, 200.5, 3, 0.6375, "BQJ-HA4-G2-EXTRA-LONG"),
        Line(12, 200, 55, 200),
        Line(12, 196, 55, 196),
        Fitted(13, 54, 196.5, "SYMBOL LIQUID PIPE/GAS PIPE SIZE"),
    };
    // Lower edge of the first size row; eleven rows of 4 bring it to 192 - 44 = 148.
    double y = 192;
    for (int i = 0; i < 11; ++i) {
        expected << Style(0);
        if (i < 10) {
            expected << Text(13, y + 0.5, 3, 0.75, QString::asprintf("P%d", i + 1));
        } else {
            // A two-digit number is written as a separate text that starts where the "P" ends: 13
            // + 1 * 3 * 0.75 = 15.25.
            expected << Text(13, y + 0.5, 3, 0.75, "P") << Text(15.25, y + 0.5, 3, 0.75, "11");
        }
        QString size = QString::fromLatin1(sizes[i]);
        // A diameter of 0.0 is drawn as blanks on its side of the slash, and those blanks still
        // count in the text width.
        if (i == 0)
            size = "     / 15.88";
        if (i == 1)
            size = "9.52 /     ";
        expected << Style(20);
        // Only the last size, with three diameters and 21 characters, is long enough to be fitted.
        expected << (size.size() <= 17 ? Text(20, y + 0.5, 3, 0.75, size) : Fitted(20, 53.5, y + 0.5, size));
        y -= 4;
    }
    // y is 148 now: the water header and its row.
    expected << Line(12, 152, 55, 152) << Line(12, 148, 55, 148) << Style(0)
             << Fitted(13, 54, 148.5, "SYMBOL WATER PIPE IN/OUT SIZE") << Style(0)
             << Text(13, 144.5, 3, 0.75, "W1") << Style(20) << Text(20, 144.5, 3, 0.75, "20A / 20A") << Style(0)
             << "_layer _s 0 ";
    const QStringList lines = Draw(g);
    EXPECT_EQ(Joined(lines), Joined(expected));
    ScriptReplay replay;
    // A script that cannot be replayed ends the test here, so no drawing is saved from it.
    ASSERT_TRUE(replay.Run(lines)) << replay.error().toStdString();
    replay.Save(QStringLiteral("piping_list_rows"));
}

TEST_F(PipingListDrawing, NotesOnceEachInTheirOrder)
{
    // Two systems with the same optional gas size, one reducer below a joint,
    // and the liquid note of a long run.
    CSystem* a = AddSystem("K", "K-P250");
    CSystem* b = AddSystem("K", "K-P250");
    CSystem* hp = AddSystem("K", "K-P250-HP");
    CDevice* joint = Hang(a->GetRoot(), 0, kJoint, "K-J");
    CDevice* inner = Hang(joint, 1, kJoint, "K-J");
    Unit(joint, 0, "K-I");
    Unit(inner, 0, "K-I");
    Unit(inner, 1, "K-I");
    inner->Attribute()->m_dSpare = 19.05;
    // The lengths lie on both sides of the 90 m in the notes: 80 leads to the 9.52 text and 95 to
    // the 12.7 text.
    static_cast<COutDoorAttribute*>(a->GetRoot()->Attribute())->m_dPipeLength1 = 80;
    static_cast<COutDoorAttribute*>(b->GetRoot()->Attribute())->m_dPipeLength1 = 95;
    static_cast<COutDoorAttribute*>(hp->GetRoot()->Attribute())->m_dPipeLength1 = 10;
    m_app->SetPipeSizeSelect1(0);

    CAcScrGeneratorImpl g(512, 0, 0, 0);
    const QStringList lines = Draw(g);
    const int first = int(lines.indexOf(Style(0)));
    ASSERT_GE(first, 0);
    // Takes what stands between the first upright style command and the closing layer command. The
    // count leaves out the lines up to first and the last one, hence size - first - 2.
    const QStringList notes = lines.mid(first + 1, lines.size() - first - 2);
    auto note = [](double y, const QString& t) { return Text(11, y, 1.875, 0.75, t); };
    // The empty table ends at 212; the notes start 4 below.
    const QStringList expected = {
        note(208, "A pipe of 28.58mm can"),
        note(204, " be used for the gas pipe."),
        note(200, "A pipe of 19.05mm can"),
        note(196, " be used for the gas pipe."),
        note(192, "12.7mm for liquid pipe of"),
        note(188, " P250 unit over 90m."),
        note(184, "9.52mm for liquid pipe of"),
        note(180, " P250 unit under 90m."),
    };
    EXPECT_EQ(Joined(notes), Joined(expected));

    // The other choice and the imperial settings.
    m_app->SetPipeSizeSelect1(1);
    // The expected values are conversions: 25.4 mm is 1 inch, 12.7 mm is 1/2 inch and 90 m is
    // 295.3 ft, written as 295. The first note now names the 25.4 of column 51 instead of the
    // 28.58 of column 52.
    m_app->SetUnitFeet(1);
    m_app->SetUnitInch(1);
    const QStringList imperial = Draw(g);
    EXPECT_TRUE(imperial.contains(note(208, "A pipe of 1inch can"))) << Joined(imperial);
    EXPECT_TRUE(imperial.contains(note(192, "1/2inch for liquid pipe of"))) << Joined(imperial);
    EXPECT_TRUE(imperial.contains(note(188, " P250 unit over 295ft."))) << Joined(imperial);
    m_app->SetUnitFeet(0);
    m_app->SetUnitInch(0);
}
