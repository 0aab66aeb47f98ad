#include <gtest/gtest.h>

#include "calclib/interface/DiameterForBranchTable.h"
#include "calclib/interface/TableLookup.h"

namespace {
CPointRow P(const char* model, double x, double y, int kind = 0, int flag = 0)
{
    return CPointRow{kind, QString::fromLatin1(model), x, y, flag};
}
CFormulaRow F(const char* model, double low, double high, double a, double b, double c, int flag = 0, int kind = 0)
{
    return CFormulaRow{kind, QString::fromLatin1(model), low, high, a, b, c, flag};
}
CGridFormulaRow GF(const char* model, double grid, double low, double high, double b, double c, int key = 0)
{
    CGridFormulaRow r;
    r.model = QString::fromLatin1(model);
    r.grid = grid;
    r.low = low;
    r.high = high;
    r.b = b;
    r.c = c;
    r.key = key;
    return r;
}
CGridRow G(const char* model, double grid, double x, double y)
{
    return CGridRow{0, QString::fromLatin1(model), grid, x, y, 0};
}
const QString kM = QStringLiteral("M");
} // namespace

TEST(TableLookup, PointInterpolationHoldsBelowAndDefaultsAbove)
{
    const CModelRows<CPointRow> rows = {P("M", 10, 1.0, 0, 7), P("M", 20, 2.0, 0, 8)};
    struct Case {
        double x, def, expected;
    } cases[] = {{15, -1, 1.5}, {20, -1, 2.0}, {5, -1, 1.0}, {25, -1, 2.0}, {25, 1.0, 1.0}, {10, 1.0, 1.0}};
    for (const Case& c : cases)
        EXPECT_DOUBLE_EQ(InterpolatePoints(rows, kM, c.x, 0, c.def), c.expected) << c.x << " " << c.def;
    EXPECT_EQ(InterpolatePoints(rows, QStringLiteral("none"), 15, 0, 1.0), 0.0);
    EXPECT_DOUBLE_EQ(InterpolatePoints(rows, QStringLiteral("m"), 15, 0, 1.0), 1.5);

    int flag = -5;
    EXPECT_EQ(InterpolatePointsWithFlag(rows, QStringLiteral("none"), 15, 0, flag), 0.0);
    EXPECT_EQ(flag, -5);
    EXPECT_DOUBLE_EQ(InterpolatePointsWithFlag(rows, kM, 15, 0, flag), 1.5);
    EXPECT_EQ(flag, 8);
    EXPECT_DOUBLE_EQ(InterpolatePointsWithFlag(rows, kM, 99, 0, flag), 2.0);
}

TEST(TableLookup, OnlyTheFirstRunAndMatchingKindsCount)
{
    const CModelRows<CPointRow> rows = {P("M", 0, 1.0), P("X", 0, 5.0), P("M", 10, 9.0), P("K", 0, 3.0, 50)};
    EXPECT_DOUBLE_EQ(InterpolatePoints(rows, kM, 5, 0, -1), 1.0); // the second block is never reached
    EXPECT_DOUBLE_EQ(InterpolatePoints(rows, kM, 5, 60, -1), 1.0); // kind 0 serves every kind
    EXPECT_DOUBLE_EQ(InterpolatePoints(rows, QStringLiteral("K"), 0, 50, -1), 3.0);
    EXPECT_EQ(InterpolatePoints(rows, QStringLiteral("K"), 0, 60, -1), 0.0);
}

TEST(TableLookup, FormulaPiecesAndTheirEnds)
{
    // Piece values: first 100 + x, second 200 + x.
    const CModelRows<CFormulaRow> rows = {F("M", 0, 10, 0, 1, 100, 1), F("M", 10, 20, 0, 1, 200, 2)};
    int flag = 0;
    EXPECT_DOUBLE_EQ(EvaluateFormulaRows(rows, kM, 10, 0, flag), 110.0);
    EXPECT_EQ(flag, 1);
    EXPECT_DOUBLE_EQ(EvaluateFormulaRows(rows, kM, 25, 0, flag), 220.0);
    EXPECT_EQ(flag, 1); // outside the pieces the first row's flag
    EXPECT_DOUBLE_EQ(EvaluateFormulaRows(rows, kM, -5, 0, flag), 100.0);
    const CModelRows<CFormulaRow> gap = {F("M", 0, 10, 0, 1, 100), F("M", 15, 20, 0, 1, 200)};
    EXPECT_DOUBLE_EQ(EvaluateFormulaRows(gap, kM, 12, 0, flag), 220.0);
    flag = 9;
    EXPECT_EQ(EvaluateFormulaRows(gap, QStringLiteral("none"), 12, 0, flag), 0.0);
    EXPECT_EQ(flag, 9);
    EXPECT_DOUBLE_EQ(F("M", 0, 0, 2, 3, 4).Evaluate(2.0), 2 * 4 + 3 * 2 + 4.0);
}

TEST(TableLookup, FormulaByKeyFiltersOnTheRowFlag)
{
    const CModelRows<CFormulaRow> rows = {F("M", 0, 10, 0, 0, 1.0, 3), F("M", 0, 10, 0, 0, 2.0, 2)};
    EXPECT_DOUBLE_EQ(EvaluateFormulaRowsByKey(rows, kM, 5, 0, -1), 1.0);
    EXPECT_DOUBLE_EQ(EvaluateFormulaRowsByKey(rows, kM, 5, 0, 2), 2.0);
    EXPECT_DOUBLE_EQ(EvaluateFormulaRowsByKey(rows, kM, 5, 0, 3), 1.0);
    EXPECT_EQ(EvaluateFormulaRowsByKey(rows, kM, 5, 0, 4), 0.0);
    const CModelRows<CFormulaRow> zero = {F("M", 0, 10, 0, 0, 7.0, 0)};
    EXPECT_DOUBLE_EQ(EvaluateFormulaRowsByKey(zero, kM, 5, 0, 4), 7.0);
}

TEST(TableLookup, GridFormulaInterpolatesBetweenGroups)
{
    // Group 20: 1.0 + 0.01x from 5; group 30: 2.0 + 0.01x from 5.
    const CModelRows<CGridFormulaRow> rows = {GF("M", 20, 5, 50, 0.01, 1.0), GF("M", 30, 5, 50, 0.01, 2.0)};
    struct Case {
        double v, x, def, expected;
    } cases[] = {
        {25, 10, 1.0, 1.6}, {20, 10, 1.0, 1.1}, {15, 10, 1.0, 1.1}, {35, 10, 1.0, 2.1},
        {25, 0, 1.0, 1.0},           // below both first pieces: the default for each group
        {25, 0, -1.0, 1.55},         // the first piece at its low
        {25, 60, 1.0, 1.5 + 0.5},    // above: the last piece at its high
    };
    for (const Case& c : cases)
        EXPECT_NEAR(EvaluateGridFormula(rows, kM, c.v, c.x, 0, c.def), c.expected, 1e-12) << c.v << " " << c.x;
    const CModelRows<CGridFormulaRow> zero = {GF("M", 0, 0, 50, 0, 0.7), GF("M", 30, 0, 50, 0, 2.0)};
    EXPECT_DOUBLE_EQ(EvaluateGridFormula(zero, kM, 40, 10, 0, 1.0), 0.7);
    EXPECT_EQ(EvaluateGridFormula(zero, QStringLiteral("none"), 40, 10, 0, 1.0), 0.0);

    const CModelRows<CGridFormulaRow> keyed = {GF("M", 0, 0, 50, 0, 0.5, 4), GF("N", 0, 0, 50, 0, 0.6, 0)};
    EXPECT_DOUBLE_EQ(EvaluateGridFormulaByKey(keyed, kM, 0, 10, 0, 4, -1.0), 0.5);
    EXPECT_EQ(EvaluateGridFormulaByKey(keyed, kM, 0, 10, 0, 3, -1.0), 0.0);
    EXPECT_DOUBLE_EQ(EvaluateGridFormulaByKey(keyed, QStringLiteral("N"), 0, 10, 0, 3, -1.0), 0.6);
}

TEST(TableLookup, GridFormulaPieceHoldsBothItsEnds)
{
    // Pieces 0 to 10 (0.9) and 10 to 50 (0.8) meet at 10: a piece holds both
    // its ends and the first that holds the length answers, so 10 is still
    // the first piece's and 10.1 the second's.
    const CModelRows<CGridFormulaRow> rows = {GF("M", 0, 0, 10, 0, 0.9), GF("M", 0, 10, 50, 0, 0.8)};
    const struct {
        double x, expected;
    } cases[] = {{0, 0.9}, {10, 0.9}, {10.1, 0.8}, {50, 0.8}};
    for (const auto& c : cases)
        EXPECT_DOUBLE_EQ(EvaluateGridFormula(rows, kM, 100, c.x, 0, 1.0), c.expected) << c.x;
}

TEST(TableLookup, LimitBracketOnlyStrictlyBetweenRows)
{
    const CModelRows<CLimitRow> rows = {{0, kM, 10, 30, 1.1, 0}, {0, kM, 40, 40, 1.3, 0}};
    for (double v : {10.0, 5.0, 40.0, 50.0}) {
        CLimitBracket b;
        b.x = v;
        EXPECT_FALSE(FindLimitBracket(rows, kM, 0, b, 0)) << v;
        EXPECT_EQ(b.firstLimit, 0.0);
    }
    CLimitBracket b;
    b.x = 20;
    ASSERT_TRUE(FindLimitBracket(rows, kM, 0, b, 0));
    EXPECT_NEAR(b.firstLimit, 30 + 10.0 / 3.0, 1e-12);
    EXPECT_NEAR(b.secondLimit, 1.1 + 0.2 / 3.0, 1e-12);
    EXPECT_EQ(b.lowerX, 10.0);
    EXPECT_EQ(b.upperFirstLimit, 40.0);
    EXPECT_FALSE(FindLimitBracket(rows, kM, 0, b, 1)); // the key must match

    const CModelRows<CLimitRow> anyModel = {{0, QString(), 10, 30, 0, 0}, {0, QString(), 40, 40, 0, 0}};
    CLimitBracket c;
    c.x = 20;
    EXPECT_TRUE(FindLimitBracket(anyModel, QStringLiteral("whatever"), 0, c, 0));
}

TEST(TableLookup, LimitKeysPickTheSegmentOnTheRightSideOfTheLine)
{
    // Both groups: 0 up to x 35, then x - 35.
    const CModelRows<CGridRow> rows = {G("M", 10, 0, 0), G("M", 10, 35, 0), G("M", 10, 100, 65),
                                        G("M", 20, 0, 0), G("M", 20, 35, 0), G("M", 20, 100, 65)};
    CLimitBracket b;
    b.lowerFirstLimit = 30;
    b.upperFirstLimit = 40;
    b.firstLimit = 35;
    struct Case {
        double x, expected;
    } cases[] = {
        {33, (-2.0 + 0.0) / 2}, // kL = 40 (second segment at 33), kU = 33
        {37, (2.0 + 0.0) / 2},  // kL = 37, kU = 30.1 (first segment at 37)
        {45, 10.0},             // outside (a, b): both 45
    };
    for (const Case& c : cases)
        EXPECT_NEAR(InterpolateGridWithLimits(rows, kM, 15, c.x, 0, true, b, 0), c.expected, 1e-12) << c.x;
    EXPECT_NEAR(InterpolateGridWithLimits(rows, kM, 15, 33, 0, false, b, 0), 0.0, 1e-12);
    EXPECT_EQ(InterpolateGridWithLimits(rows, QStringLiteral("none"), 15, 33, 0, false, b, 0), 0.0);

    // The formula form: an empty model takes every row; the default is not used.
    const CModelRows<CGridFormulaRow> f = {GF("A", 10, 5, 50, 0, 1.0), GF("B", 20, 5, 50, 0, 3.0)};
    EXPECT_DOUBLE_EQ(EvaluateGridFormulaWithLimits(f, QString(), 15, 10, 0, false, b, 0, 1.0), 2.0);
    EXPECT_DOUBLE_EQ(EvaluateGridFormulaWithLimits(f, QString(), 15, 0, 0, false, b, 0, 1.0), 2.0);
    EXPECT_DOUBLE_EQ(EvaluateGridFormulaWithLimits(f, QStringLiteral("A"), 15, 10, 0, false, b, 0, 1.0), 1.0);
}

// Look-ups go through the tables' model index; the answers must stay those of
// a scan from the top.
TEST(TableLookup, IndexedLookupsKeepTheScanOrder)
{
    // A first block of another kind is passed over, and case does not split blocks.
    const CModelRows<CPointRow> blocks = {P("m", 0, 1.0, 50), P("X", 0, 5.0), P("M", 0, 9.0), P("m", 10, 7.0)};
    EXPECT_DOUBLE_EQ(InterpolatePoints(blocks, kM, 5, 50, -1), 1.0);
    EXPECT_DOUBLE_EQ(InterpolatePoints(blocks, kM, 5, 0, -1), 8.0);
    EXPECT_DOUBLE_EQ(InterpolatePoints(blocks, QStringLiteral("x"), 5, 0, -1), 5.0);

    // Rows without a model serve every model and are met in file order.
    const QString n = QStringLiteral("N");
    const QString m = QStringLiteral("m");
    const CModelRows<CLimitRow> limits = {{0, n, 10, 100, 0, 0}, {0, n, 40, 200, 0, 0}, {0, QString(), 10, 30, 0, 0},
                                          {0, m, 30, 50, 0, 0},   {0, QString(), 40, 60, 0, 0}};
    struct Case {
        const char* model;
        double x;
        bool found;
        double firstLimit;
    } cases[] = {
        {"M", 20, true, 40}, // blank row, then the model's row
        {"M", 35, true, 55}, // the model's row, then a blank row
        {"n", 20, true, 100 + 100.0 / 3.0},
        {"Q", 20, false, 0}, // the blank run ends at another model's row
        {"", 20, false, 0},
    };
    for (const Case& c : cases) {
        CLimitBracket b;
        b.x = c.x;
        EXPECT_EQ(FindLimitBracket(limits, QString::fromLatin1(c.model), 0, b, 0), c.found) << c.model << c.x;
        EXPECT_NEAR(b.firstLimit, c.firstLimit, 1e-12) << c.model << c.x;
    }

    // Names outside ASCII compare by the full case rules.
    const CModelRows<CPointRow> accents = {CPointRow{0, QStringLiteral("\u00C4B"), 0, 1.0, 0}, P("M", 0, 2.0)};
    EXPECT_DOUBLE_EQ(InterpolatePoints(accents, QStringLiteral("\u00E4b"), 0, 0, -1), 1.0);
    EXPECT_DOUBLE_EQ(InterpolatePoints(accents, QStringLiteral("m"), 0, 0, -1), 2.0);
    EXPECT_DOUBLE_EQ(InterpolatePoints(blocks, QStringLiteral("\u00E4b"), 0, 0, -1), 0.0);
}

// Both ends of the capacity ranges of the diameter rows: the low bound is
// part of its row, as is the high bound; 0 as high bound leaves it open.
TEST(DiameterForBranchRows, BothEndsOfEveryCapacityRange)
{
    CDiameterForBranchTable t;
    t.Parse(QByteArray("branch,61,0,a,100,200,9.52,22.2,0,\r\n"
                       "branch,61,0,b,201,0,12.7,28.58,0,\r\n"
                       "dv,3,0,80,6.35,12.7,9.52,0\r\n"
                       "dv,3,81,0,9.52,15.88,12.7,0\r\n"));
    const struct {
        int capacity;
        bool found;
        double first;
    } branch[] = {{99, false, 0.0}, {100, true, 9.52}, {200, true, 9.52}, {201, true, 12.7}, {5000, true, 12.7}};
    for (const auto& c : branch) {
        double a = -1, b = -1, x = -1;
        EXPECT_EQ(t.GetMainPipeDiameters(c.capacity, 61, a, b, x, QString()), c.found) << c.capacity;
        if (c.found) {
            EXPECT_EQ(a, c.first) << c.capacity;
        }
    }
    // The "dv" rows answer their third column first.
    const struct {
        int capacity;
        double first;
    } dv[] = {{0, 9.52}, {80, 9.52}, {81, 12.7}, {900, 12.7}};
    for (const auto& c : dv) {
        double a = -1, b = -1, x = -1;
        ASSERT_TRUE(t.FindBranchDiameters(c.capacity, a, b, x, 3, 0)) << c.capacity;
        EXPECT_EQ(a, c.first) << c.capacity;
    }
    double a = -1, b = -1, x = -1;
    EXPECT_FALSE(t.FindBranchDiameters(-1, a, b, x, 3, 0));
}
