#include "app/ui/PlainLabel.h"

#include <QEvent>
#include <QFontMetrics>
#include <QStyle>
#include <QTextDocument>

CPlainLabel::CPlainLabel(QWidget* parent) : QLabel(parent) {}

bool CPlainLabel::MeasuresItself() const
{
    const QString& shown = text();
    // An empty label is measured by QLabel from its font alone, and cheaply;
    // a label with text shows no picture (setting either drops the other).
    if (shown.isEmpty() || wordWrap() || frameWidth() != 0 || indent() > 0 || buddy())
        return false;
    if (textInteractionFlags() & (Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard | Qt::TextEditable))
        return false;
    const Qt::TextFormat format = textFormat();
    if (format == Qt::RichText || format == Qt::MarkdownText || (format == Qt::AutoText && Qt::mightBeRichText(shown)))
        return false;
    const QSizePolicy policy = sizePolicy();
    return policy.horizontalPolicy() != QSizePolicy::Ignored && policy.verticalPolicy() != QSizePolicy::Ignored;
}

QSize CPlainLabel::Measured() const
{
    // The font a style sheet gives comes with the polish.
    ensurePolished();
    const QFont& f = font();
    const QMargins contents = contentsMargins();
    const int around = 2 * margin();
    if (m_measure.valid && m_measure.text == text() && m_measure.font == f && m_measure.alignment == alignment()
        && m_measure.minimumSize == minimumSize() && m_measure.contents == contents && m_measure.margin == margin())
        return m_measure.size;

    // QLabel's measure of a line of plain text: centring left out (its
    // halving only rounds), tabs expanded, the width its own minimum or
    // wide enough for any line.
    const Qt::LayoutDirection direction = text().isRightToLeft() ? Qt::RightToLeft : Qt::LeftToRight;
    const int flags = int(QStyle::visualAlignment(direction, alignment()) | Qt::TextExpandTabs)
                      & ~int(Qt::AlignVCenter | Qt::AlignHCenter);
    const int width = (minimumWidth() > 0 ? minimumWidth() : 2000) - around - contents.left() - contents.right();
    const QRect bounds = QFontMetrics(f).boundingRect(0, 0, width, 2000, flags, text());
    const QSize size = (QSize(bounds.width() + around, bounds.height() + around)
                        + QSize(contents.left() + contents.right(), contents.top() + contents.bottom()))
                           .expandedTo(minimumSize());

    m_measure = {text(), f, alignment(), minimumSize(), contents, margin(), size, true};
    return size;
}

void CPlainLabel::changeEvent(QEvent* event)
{
    switch (event->type()) {
    case QEvent::FontChange:
    case QEvent::ApplicationFontChange:
    case QEvent::StyleChange:
    case QEvent::LayoutDirectionChange:
        m_measure.valid = false;
        break;
    default:
        break;
    }
    QLabel::changeEvent(event);
}

QSize CPlainLabel::sizeHint() const
{
    return MeasuresItself() ? Measured() : QLabel::sizeHint();
}

QSize CPlainLabel::minimumSizeHint() const
{
    return MeasuresItself() ? Measured() : QLabel::minimumSizeHint();
}
