#pragma once
#include <QAbstractItemModel>
#include <QAbstractItemView>
#include <QApplication>
#include <QCheckBox>
#include <QFontMetrics>
#include <QGroupBox>
#include <QGuiApplication>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QStringList>
#include <QStyle>
#include <QTextDocument>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>
#include <QWidget>

// What a user cannot read whole in a shown window: a label, a check
// box's or a button's text, a column header or the window's title wider
// than the space it is given. Each entry names the text and its widths.
namespace cuttexts {

inline QString Plain(QString text)
{
    // A mnemonic's marker takes no room; "&&" is one ampersand.
    text.replace(QStringLiteral("&&"), QStringLiteral("\x01"));
    text.remove(QLatin1Char('&'));
    text.replace(QLatin1Char('\x01'), QLatin1Char('&'));
    return text;
}

inline int Widest(const QFontMetrics& fm, const QString& text)
{
    int widest = 0;
    for (const QString& line : text.split(QLatin1Char('\n')))
        widest = std::max(widest, fm.horizontalAdvance(line));
    return widest;
}

inline QString Entry(const QString& what, const QString& text, int wants, int has)
{
    return QStringLiteral("%1 \"%2\": %3 wide in %4").arg(what, text).arg(wants).arg(has);
}

// The title as the window system shows it: the window's own, with the
// application's display name after it where the program set one (without
// one the display name reads as the application's name and nothing is
// appended).
inline QString ShownTitle(const QWidget* window)
{
    const QString own = window->windowTitle();
    const QString name = QGuiApplication::applicationDisplayName();
    if (name == QCoreApplication::applicationName() || own.endsWith(name))
        return own;
    return own.isEmpty() ? name : own + QStringLiteral(" \u2014 ") + name;
}

} // namespace cuttexts

// The labels of a tree's expanded items that run past its viewport.
inline QStringList CutTreeLabels(const QTreeWidget* t)
{
    QStringList cut;
    for (QTreeWidgetItemIterator it(const_cast<QTreeWidget*>(t)); *it; ++it) {
        const QRect r = t->visualItemRect(*it);
        if (r.isEmpty())
            continue;
        const int right = r.left() + t->fontMetrics().horizontalAdvance((*it)->text(0));
        if (right > t->viewport()->width())
            cut << cuttexts::Entry(QStringLiteral("tree ") + t->objectName(), (*it)->text(0), right,
                                   t->viewport()->width());
    }
    return cut;
}

inline QStringList CutTexts(QWidget* window)
{
    using namespace cuttexts;
    QStringList cut;
    // A title bar holds an icon and three buttons beside the title, drawn
    // in a bold face, with a margin.
    QFont bold = window->font();
    bold.setBold(true);
    // A window without a title of its own (the palette) shows none to cut.
    const QString title = window->windowTitle().isEmpty() ? QString() : ShownTitle(window);
    const int titleSpace = window->frameGeometry().width() - 4 * 24 - 16;
    if (!title.isEmpty() && QFontMetrics(bold).horizontalAdvance(title) > titleSpace)
        cut << Entry(QStringLiteral("title"), title, QFontMetrics(bold).horizontalAdvance(title), titleSpace);

    for (QLabel* l : window->findChildren<QLabel*>()) {
        if (!l->isVisibleTo(window) || l->window() != window || l->wordWrap() || l->text().isEmpty()
            || Qt::mightBeRichText(l->text()) || l->width() <= 0)
            continue;
        const QString text = Plain(l->text());
        const int wants = Widest(l->fontMetrics(), text);
        const int has = l->contentsRect().width() - 2 * l->margin() - (l->indent() > 0 ? l->indent() : 0);
        if (wants > has)
            cut << Entry(QStringLiteral("label ") + l->objectName(), text, wants, has);
    }
    for (QAbstractButton* b : window->findChildren<QAbstractButton*>()) {
        if (!b->isVisibleTo(window) || b->window() != window || b->text().isEmpty() || b->width() <= 0)
            continue;
        const QString text = Plain(b->text());
        const int textWidth = Widest(b->fontMetrics(), text);
        int has = b->width();
        if (qobject_cast<QCheckBox*>(b) || qobject_cast<QRadioButton*>(b)) {
            // The indicator and its spacing come before the text.
            const QStyle::PixelMetric indicator =
                qobject_cast<QCheckBox*>(b) ? QStyle::PM_IndicatorWidth : QStyle::PM_ExclusiveIndicatorWidth;
            const QStyle::PixelMetric spacing =
                qobject_cast<QCheckBox*>(b) ? QStyle::PM_CheckBoxLabelSpacing : QStyle::PM_RadioButtonLabelSpacing;
            has -= b->style()->pixelMetric(indicator, nullptr, b) + b->style()->pixelMetric(spacing, nullptr, b);
        } else if (qobject_cast<QPushButton*>(b)) {
            has -= b->style()->pixelMetric(QStyle::PM_ButtonMargin, nullptr, b);
            if (!b->icon().isNull())
                has -= b->iconSize().width() + 4;
        } else {
            continue;
        }
        if (textWidth > has)
            cut << Entry(QStringLiteral("button ") + b->objectName(), text, textWidth, has);
    }
    for (QGroupBox* g : window->findChildren<QGroupBox*>()) {
        if (!g->isVisibleTo(window) || g->window() != window || g->title().isEmpty())
            continue;
        const QString text = Plain(g->title());
        const int wants = g->fontMetrics().horizontalAdvance(text);
        if (wants > g->width() - 8)
            cut << Entry(QStringLiteral("group ") + g->objectName(), text, wants, g->width() - 8);
    }
    for (QHeaderView* h : window->findChildren<QHeaderView*>()) {
        if (!h->isVisibleTo(window) || h->window() != window || !h->model())
            continue;
        const int margin = h->style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, h);
        for (int s = 0; s < h->count(); ++s) {
            if (h->isSectionHidden(s) || h->sectionSize(s) <= 0)
                continue;
            const QString text = h->model()->headerData(s, h->orientation(), Qt::DisplayRole).toString();
            if (text.isEmpty())
                continue;
            const int wants = Widest(h->fontMetrics(), text);
            const int has = h->sectionSize(s) - 2 * margin;
            if (wants > has)
                cut << Entry(QStringLiteral("column ") + h->parentWidget()->objectName(), text, wants, has);
        }
    }
    // A tree's labels (the unit boxes' systems, groups and rooms).
    for (QTreeWidget* t : window->findChildren<QTreeWidget*>()) {
        if (t->isVisibleTo(window) && t->window() == window)
            cut << CutTreeLabels(t);
    }
    return cut;
}
