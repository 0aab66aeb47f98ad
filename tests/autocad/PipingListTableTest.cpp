// The symbol table of the piping list: numbers in the order of first
// insertion, one per text, 0 for a text never added.
#include "autocad/AcPipingListTable.h"

// Takes one table from adding and looking up through exporting to a reset, and shows that joints,
// headers, pipe sizes and water pipes are each numbered on their own.
TEST(PipingListTable, SymbolsCountFromOneInInsertionOrder)
{
    CAcPipingListTable t;
    t.AddJoint(QStringLiteral("E-JNT3"));
    t.AddJoint(QStringLiteral("Reducer"));
    t.AddJoint(QStringLiteral("Reducer"));
    // An empty text takes no number, so the next new joint gets 3. That joint, "reducer", also
    // shows that case matters.
    t.AddJoint(QString());
    t.AddJoint(QStringLiteral("reducer"));
    EXPECT_EQ(t.GetJointSymbol(QStringLiteral("Reducer")), 2);
    EXPECT_EQ(t.GetJointSymbol(QStringLiteral("reducer")), 3);
    EXPECT_EQ(t.GetJointSymbol(QStringLiteral("E-JNT4")), 0);
    t.AddPipeSize(QStringLiteral("6.35 / 12.7"));
    t.AddHeader(QStringLiteral("H-4"));
    t.AddWaterPipe(QStringLiteral("25"));
    EXPECT_EQ(t.GetPipeSymbol(QStringLiteral("6.35 / 12.7")), 1);
    EXPECT_EQ(t.GetHeaderSymbol(QStringLiteral("H-4")), 1);
    EXPECT_EQ(t.GetWaterPipeSymbol(QStringLiteral("25")), 1);

    QStringList joints;
    t.ExportJoints(joints);
    EXPECT_EQ(joints, (QStringList{"E-JNT3", "Reducer", "reducer"}));
    QStringList kept{"x"};
    // Exporting an empty table leaves the entries already in the target list.
    CAcPipingListTable().ExportHeaders(kept);
    EXPECT_EQ(kept, QStringList{"x"});

    t.Reset();
    EXPECT_EQ(t.GetJointSymbol(QStringLiteral("E-JNT3")), 0);
    // Numbering starts over after the reset: "Reducer" was 2 and is now 1.
    t.AddJoint(QStringLiteral("Reducer"));
    EXPECT_EQ(t.GetJointSymbol(QStringLiteral("Reducer")), 1);
}
