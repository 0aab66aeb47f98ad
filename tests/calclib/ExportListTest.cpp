/*
 * Runs nm on the built libcorvalis.so and compares the names it prints with a fixed list. The
 * output is reduced to a set, and two set differences then report names that are exported but not
 * listed and names that are listed but not exported. The asserts before them stop the test when
 * the library, the tool or its run fails, so a broken setup does not show up as a list of missing
 * names.
 */
#include <gtest/gtest.h>
#include <QCoreApplication>
#include <QFileInfo>
#include <QProcess>
#include <QSet>
#include <QStandardPaths>

// The library's dynamic symbol table names exactly its 23 functions, with C
// linkage: the program binds them by these plain names.
TEST(CorvalisExports, DynamicSymbolTableNamesExactlyTheExports)
{
    // The library must lie beside the test executable.
    const QString library = QCoreApplication::applicationDirPath() + QStringLiteral("/libcorvalis.so");
    ASSERT_TRUE(QFileInfo::exists(library)) << library.toStdString();
    const QString nm = QStandardPaths::findExecutable(QStringLiteral("nm"));
    ASSERT_FALSE(nm.isEmpty()) << "nm not installed";

    QProcess p;
    p.start(nm, {QStringLiteral("-D"), QStringLiteral("--defined-only"), library});
    ASSERT_TRUE(p.waitForFinished(60000));
    ASSERT_EQ(p.exitCode(), 0) << p.readAllStandardError().toStdString();

    QSet<QString> defined;
    for (const QByteArray& line : p.readAllStandardOutput().split('\n')) {
        // A line such as "1139 T AutoSelect" gives three parts with the name last; the empty piece
        // after the final newline gives one part and is skipped.
        const QList<QByteArray> parts = line.simplified().split(' ');
        if (parts.size() >= 3)
            defined.insert(QString::fromLatin1(parts.last()));
    }
    const QSet<QString> expected = {
        QStringLiteral("AutoSelect"),           QStringLiteral("CalculateSHF"),
        QStringLiteral("CheckHeightLimitation"), QStringLiteral("CheckReplaceIkeiPipe"),
        QStringLiteral("CheckSystem"),          QStringLiteral("GetAllfreshFactorCool"),
        QStringLiteral("GetCoolingWetBulb"),    QStringLiteral("GetIndoorFactorCool"),
        QStringLiteral("GetIndoorRatedCapacity"), QStringLiteral("GetOutdoorActualPowerInput"),
        QStringLiteral("GetPipeFactorCool"),    QStringLiteral("GetRefrigerantCharge"),
        QStringLiteral("GetTempFactorCool"),    QStringLiteral("GetTwinningKitCount"),
        QStringLiteral("GetTwinningKitModel"),  QStringLiteral("GetWaterPressureDrop"),
        QStringLiteral("OutputCSV"),            QStringLiteral("OutputControlInformation"),
        QStringLiteral("OutputControlInformationQty"), QStringLiteral("OutputSettingInfomation"),
        QStringLiteral("OutputUnitQty"),        QStringLiteral("RemoveCommentMessage"),
        QStringLiteral("RemoveDeviceErrorInfo"),
    };
    // A set drops duplicates, so a name entered twice would fail here.
    ASSERT_EQ(expected.size(), 23);
    QStringList extra = (QSet<QString>(defined) - expected).values();
    QStringList missing = (QSet<QString>(expected) - defined).values();
    // QSet has no fixed order; sorting keeps the failure text stable.
    extra.sort();
    missing.sort();
    EXPECT_TRUE(extra.isEmpty()) << "exported beyond the 23: " << extra.join(QStringLiteral(", ")).toStdString();
    EXPECT_TRUE(missing.isEmpty()) << "exports missing: " << missing.join(QStringLiteral(", ")).toStdString();
}
