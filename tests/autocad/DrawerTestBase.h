// What the drawers' tests share: blocks named from a fixed program folder,
// the script lines written as a drawer writes them, and each page replayed
// with every block it inserts listed in the manifest.
#pragma once
#include <string>
#include <QCoreApplication>
#include <QStringList>
#include "autocad/AcScrGeneratorImpl.h"
#include "calclib/interface/Corvalis.h"
#include "framework/QuorPaths.h"
#include "model/DeviceAttribute.h"
#include "support/ControlNetworkFixture.h"
#include "support/ScriptReplay.h"

namespace drawerfix {

class DrawerTest : public netfix::ControlNetworkTest {
protected:
    void SetUp() override
    {
        ControlNetworkTest::SetUp();
        QuorPaths::SetProgramDir(QStringLiteral("/opt/tess"));
    }
    void TearDown() override
    {
        QuorPaths::SetProgramDir({});
        ControlNetworkTest::TearDown();
    }
    // The library reads its tables once, from beside the program; the
    // script then names the block folder of the test.
    static void LoadLibraryTables()
    {
        QuorPaths::SetProgramDir(QCoreApplication::applicationDirPath());
        GetTwinningKitCount(QStringLiteral("-"));
        QuorPaths::SetProgramDir(QStringLiteral("/opt/tess"));
    }
    static void Sizes(CDevice* d, double liquid, double gas)
    {
        d->Attribute()->m_dLiquidSize = liquid;
        d->Attribute()->m_dGasSize = gas;
    }
    static QString I(const char* block, double x, double y)
    {
        return QString::asprintf("_INSERT \"/opt/tess/dwg/%s.dwg\" %f,%f 1 1 0", block, x, y);
    }
    static QString L(double x1, double y1, double x2, double y2)
    {
        return QString::asprintf("_LINE %f,%f %f,%f ", x1, y1, x2, y2);
    }
    // Text size 8 (and 7, 10): height 2.5, 2.0 per character.
    static QString T(double x, double y, const QString& t)
    {
        return QString::asprintf("_TEXT _J _F %f,%f %f,%f 2.500000 ", x, y, x + 2.0 * t.size(), y) + t;
    }
    static QString Layer(const char* name) { return QStringLiteral("_layer _s %1 ").arg(QLatin1String(name)); }
    static QString Hidden() { return QStringLiteral("_LINETYPE _S HIDDEN "); }
    static QString Continuous() { return QStringLiteral("_LINETYPE _S CONTINUOUS "); }
    static QString Color(int c) { return QStringLiteral("_COLOR %1").arg(c); }
    static std::string Joined(const QStringList& l) { return l.join('\n').toStdString(); }
    static qsizetype Count(const QStringList& lines, const QString& prefix)
    {
        qsizetype n = 0;
        for (const QString& l : lines)
            n += l.startsWith(prefix);
        return n;
    }
    static void Check(CAcScrGeneratorImpl& g, const char* picture)
    {
        ScriptReplay replay;
        ASSERT_TRUE(replay.Run(g.GetCommandLines())) << replay.error().toStdString();
        replay.Save(QString::fromLatin1(picture));
        EXPECT_EQ(replay.UnlistedBlocks(), QStringList());
    }
};

} // namespace drawerfix
