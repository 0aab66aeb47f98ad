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
#include <QListView>
#include <QTextLayout>
#include <cmath>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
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

// The labels of a tree's expanded items that run past its viewport or, where
// the tree may be scrolled sideways, past its column.
inline QStringList CutTreeLabels(const QTreeWidget* t, bool scrolledTo = false)
{
    QStringList cut;
    for (QTreeWidgetItemIterator it(const_cast<QTreeWidget*>(t)); *it; ++it) {
        const QRect r = t->visualItemRect(*it);
        if (r.isEmpty())
            continue;
        const int right = r.left() + (scrolledTo ? t->horizontalScrollBar()->value() : 0)
                          + t->fontMetrics().horizontalAdvance((*it)->text(0));
        const int has = scrolledTo ? std::max(t->viewport()->width(), t->header()->sectionSize(0))
                                   : t->viewport()->width();
        if (right > has)
            cut << cuttexts::Entry(QStringLiteral("tree ") + t->objectName(), (*it)->text(0), right, has);
    }
    return cut;
}

inline QStringList CutTexts(QWidget* window)
{
    using namespace cuttexts;
    QStringList cut;
    // A title bar holds an icon and the buttons the window asks for (three
    // unless it chooses) beside the title, drawn in a bold face, with a
    // margin.
    QFont bold = window->font();
    bold.setBold(true);
    const Qt::WindowFlags flags = window->windowFlags();
    const int buttons = !(flags & Qt::CustomizeWindowHint)
        ? 3
        : int(bool(flags & Qt::WindowCloseButtonHint)) + int(bool(flags & Qt::WindowMinimizeButtonHint))
            + int(bool(flags & Qt::WindowMaximizeButtonHint));
    const QString title = ShownTitle(window);
    const int titleSpace = window->frameGeometry().width() - (1 + buttons) * 24 - 16;
    // A tool window without a title shows the program's class name there.
    if (window->windowType() == Qt::Tool && window->windowTitle().isEmpty())
        cut << Entry(QStringLiteral("title"), QString(), 0, titleSpace) + QStringLiteral(": none of its own");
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
    // A list's item texts (the main window's systems and control systems):
    // laid out as the item draws them, wrapped at its width where the list
    // wraps, under the icon in icon mode. A list that scrolls shows an item
    // outside its viewport whole once scrolled to.
    for (QListView* v : window->findChildren<QListView*>()) {
        if (!v->isVisibleTo(window) || v->window() != window || !v->model())
            continue;
        const int margin = v->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, v) + 1;
        for (int r = 0; r < v->model()->rowCount(v->rootIndex()); ++r) {
            const QModelIndex index = v->model()->index(r, v->modelColumn(), v->rootIndex());
            const QString text = index.data(Qt::DisplayRole).toString();
            const QRect rect = v->visualRect(index);
            if (v->isRowHidden(r) || text.isEmpty() || rect.isEmpty())
                continue;
            const bool iconMode = v->viewMode() == QListView::IconMode;
            const bool icon = !index.data(Qt::DecorationRole).isNull();
            const int width = rect.width() - 2 * margin - (!iconMode && icon ? v->iconSize().width() + 2 * margin : 0);
            const int height = rect.height() - (iconMode && icon ? v->iconSize().height() : 0);
            QTextLayout layout(text, v->font());
            QTextOption option;
            option.setWrapMode(v->wordWrap() ? QTextOption::WordWrap : QTextOption::ManualWrap);
            layout.setTextOption(option);
            qreal widest = 0, tall = 0;
            layout.beginLayout();
            for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
                line.setLineWidth(width);
                widest = std::max(widest, line.naturalTextWidth());
                tall += line.height();
            }
            layout.endLayout();
            if (widest > width || tall > height)
                cut << Entry(QStringLiteral("list item ") + v->objectName(), text, int(std::ceil(widest)), width)
                           + QStringLiteral(", %1 high in %2").arg(int(std::ceil(tall))).arg(height);
        }
    }
    // A tree's labels (the unit boxes' systems, groups and rooms).
    for (QTreeWidget* t : window->findChildren<QTreeWidget*>()) {
        if (t->isVisibleTo(window) && t->window() == window)
            cut << CutTreeLabels(t, true);
    }
    return cut;
}
