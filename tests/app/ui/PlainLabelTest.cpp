/*
 * Checks that CPlainLabel reports the same size hints as QLabel would for the same widget. The
 * comparison helper asks one label twice, once through its own override and once through the base
 * class, so font, text and margins are identical for both answers. The first test covers separate
 * labels with fixed properties, the second compares with font metrics directly, and the third
 * changes one label step by step to catch a measure kept too long.
 */
#include <gtest/gtest.h>
#include <QFont>
#include <QFontMetrics>
#include <QGridLayout>
#include <QLabel>
#include <QWidget>

#include "app/ui/PlainLabel.h"

namespace {

// QLabel's own answer for the same widget: the plain path the label's
// measure stands in for.
QSize PlainSizeHint(const CPlainLabel& label)
{
    // The qualified call bypasses virtual dispatch; a plain sizeHint() would run the override and
    // compare it with itself.
    return label.QLabel::sizeHint();
}
QSize PlainMinimumSizeHint(const CPlainLabel& label)
{
    return label.QLabel::minimumSizeHint();
}

// The step and the label's text go into the failure message, since many cases share these two
// checks.
void ExpectSameAsQLabel(const CPlainLabel& label, const char* step)
{
    EXPECT_EQ(label.sizeHint(), PlainSizeHint(label)) << step << " \"" << label.text().toStdString() << '"';
    EXPECT_EQ(label.minimumSizeHint(), PlainMinimumSizeHint(label)) << step << " \"" << label.text().toStdString() << '"';
}

// One label setup; name only identifies the case in a failure. A minimumWidth of 0 asks for no
// minimum.
struct LabelCase {
    const char* name;
    QString text;
    Qt::Alignment alignment;
    int minimumWidth;
    int margin;
    bool bold;
};

TEST(PlainLabel, MeasuresAsQLabelDoes)
{
    // Two cases share the minimum width of 56, one with a short and one with a long text, so that
    // either the minimum or the text can decide the width.
    const LabelCase cases[] = {
        {"caption", QStringLiteral("Indoor Unit:"), Qt::AlignLeft | Qt::AlignVCenter, 0, 0, false},
        {"bold caption", QStringLiteral("Correction Factor"), Qt::AlignLeft | Qt::AlignVCenter, 0, 0, true},
        {"value right in a minimum width", QStringLiteral("1000.0"), Qt::AlignRight | Qt::AlignVCenter, 56, 0, false},
        {"value wider than its minimum", QStringLiteral("200 to 520 (and more text)"), Qt::AlignRight | Qt::AlignVCenter, 56, 0, false},
        {"centred", QStringLiteral("kW"), Qt::AlignCenter, 0, 0, false},
        {"with a margin", QStringLiteral("Total Derate:"), Qt::AlignLeft | Qt::AlignVCenter, 0, 3, false},
        {"a tab expanded", QStringLiteral("a\tb"), Qt::AlignLeft | Qt::AlignVCenter, 0, 0, false},
        {"two lines", QStringLiteral("Outdoor\nDB"), Qt::AlignLeft | Qt::AlignTop, 0, 0, false},
        {"an ampersand without buddy", QStringLiteral("R&D"), Qt::AlignLeft | Qt::AlignVCenter, 0, 0, false},
        {"right to left", QString::fromUtf8("\xd7\x90\xd7\x91\xd7\x92 123"), Qt::AlignLeft | Qt::AlignVCenter, 0, 0, false},
        {"rich text left to QLabel", QStringLiteral("<b>bold</b> text"), Qt::AlignLeft | Qt::AlignVCenter, 0, 0, false},
        {"one character", QStringLiteral("/"), Qt::AlignLeft | Qt::AlignVCenter, 0, 0, false},
    };
    for (const LabelCase& c : cases) {
        // A new form per case means that no measure is carried over. The form owns the grid and
        // the label and deletes both.
        QWidget form;
        auto* grid = new QGridLayout(&form);
        auto* label = new CPlainLabel(&form);
        grid->addWidget(label, 0, 0);
        label->setText(c.text);
        label->setAlignment(c.alignment);
        label->setMinimumWidth(c.minimumWidth);
        label->setMargin(c.margin);
        if (c.bold) {
            // font() gives read-only access, so a copy is changed and set back.
            QFont f = label->font();
            f.setBold(true);
            label->setFont(f);
        }
        ExpectSameAsQLabel(*label, c.name);
    }
}

TEST(PlainLabel, AFilledLineIsMeasuredOnceItsTextIsKnown)
{
    // A plain line of text is as wide as its advance and as high as its
    // font's line, and its minimum is the same size.
    CPlainLabel label;
    // No margin, minimum width or parent is set here, so nothing but the text and its font adds to
    // the size.
    label.setText(QStringLiteral("Capacity:"));
    const QFontMetrics fm(label.font());
    EXPECT_EQ(label.sizeHint(), QSize(fm.horizontalAdvance(QStringLiteral("Capacity:")), fm.height()));
    EXPECT_EQ(label.minimumSizeHint(), label.sizeHint());
}

// Every input of the measure changes it: a label that kept a measure past a
// change would give the size of what it showed before.
TEST(PlainLabel, AChangeOfWhatItShowsIsMeasuredAgain)
{
    // The steps build on each other: a property stays set for later steps unless it is reset, as
    // word wrap is.
    QWidget form;
    auto* grid = new QGridLayout(&form);
    auto* label = new CPlainLabel(&form);
    grid->addWidget(label, 0, 0);
    label->setText(QStringLiteral("0.0"));
    ExpectSameAsQLabel(*label, "first text");

    const QSize before = label->sizeHint();
    label->setText(QStringLiteral("1000.0 / 1000.0"));
    ExpectSameAsQLabel(*label, "longer text");
    // Equal answers could both be out of date; growth over the size taken before the change rules
    // that out.
    EXPECT_GT(label->sizeHint().width(), before.width());

    QFont bold = label->font();
    bold.setBold(true);
    bold.setPointSizeF(bold.pointSizeF() * 2);
    label->setFont(bold);
    ExpectSameAsQLabel(*label, "larger bold font");

    // QLabel keeps its earlier measure past a new minimum size until its
    // text changes; a line narrower than its minimum takes the minimum.
    label->setMinimumWidth(400);
    EXPECT_EQ(label->sizeHint().width(), 400);
    // The new text makes QLabel measure again, so the two can be compared once more. The minimum
    // of 400 stays in force from here on.
    label->setText(QStringLiteral("1000.0"));
    ExpectSameAsQLabel(*label, "minimum width");
    EXPECT_EQ(label->sizeHint().width(), 400);

    label->setMargin(5);
    ExpectSameAsQLabel(*label, "margin");

    // Left 4, top 3, right 2, bottom 1: four different values, adding 6 to the width and 4 to the
    // height.
    label->setContentsMargins(4, 3, 2, 1);
    ExpectSameAsQLabel(*label, "contents margins");

    label->setAlignment(Qt::AlignRight | Qt::AlignBottom);
    ExpectSameAsQLabel(*label, "alignment");

    label->setWordWrap(true);
    ExpectSameAsQLabel(*label, "wrapped");
    // Wrapping is switched off again so that the steps below measure unwrapped text.
    label->setWordWrap(false);

    label->setText(QString());
    ExpectSameAsQLabel(*label, "emptied");

    label->setText(QStringLiteral("<i>rich</i>"));
    ExpectSameAsQLabel(*label, "rich text");

    // The text stays the same, but its tags now count as ordinary characters, so the format alone
    // must cause a new measure.
    label->setTextFormat(Qt::PlainText);
    ExpectSameAsQLabel(*label, "plain format of rich-looking text");

    // Here the font changes through the style sheet, with no setFont call to announce it.
    label->setStyleSheet(QStringLiteral("font-weight: bold; font-size: 20px;"));
    ExpectSameAsQLabel(*label, "style sheet font");
}

} // namespace
