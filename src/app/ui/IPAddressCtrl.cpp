/*
 * Builds an IPv4 entry from four line edits and converts between their texts and one 32-bit
 * number. A validator on each field limits what can be typed, while GetAddress clamps again,
 * because a field may still hold an unfinished value. The ranges are kept both in the control and
 * in the validators, and SetFieldRange changes the two together. Focus moves between fields in two
 * places: the textEdited handlers after a third digit, and the event filter for the dot and
 * Backspace keys.
 */
#include "app/ui/IPAddressCtrl.h"

#include <algorithm>
#include <QHBoxLayout>
#include <QValidator>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>

namespace {
// Up to three digits within the field's range; anything else leaves the
// field as it was. A value below the range that more digits could still
// raise is let through while typing.
class COctetValidator : public QValidator {
public:
    COctetValidator(QObject* parent, int low = 0, int high = 255) : QValidator(parent), m_low(low), m_high(high) {}
    void SetRange(int low, int high) { m_low = low, m_high = high; }
    State validate(QString& input, int&) const override
    {
        // Empty is accepted whatever the range, so a field can always be cleared.
        if (input.isEmpty())
            return Acceptable;
        if (input.size() > 3)
            return Invalid;
        for (QChar c : input)
            if (c < QLatin1Char('0') || c > QLatin1Char('9'))
                return Invalid;
        const int value = input.toInt();
        if (value > m_high)
            return Invalid;
        // With a low of 100, "5" is Intermediate because "150" style entries start small, while
        // "05" and "099" are refused: a leading zero or a full three digits cannot grow into the
        // range.
        if (value < m_low)
            return input.startsWith(QLatin1Char('0')) || input.size() == 3 ? Invalid : Intermediate;
        return Acceptable;
    }

private:
    int m_low;
    int m_high;
};
} // namespace

CIPAddressCtrl::CIPAddressCtrl(QWidget* parent) : QWidget(parent)
{
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(2);
    for (int i = 0; i < 4; ++i) {
        if (i)
            row->addWidget(new QLabel(QStringLiteral("."), this));
        auto* field = new QLineEdit(this);
        field->setObjectName(QStringLiteral("field%1").arg(i));
        field->setMaxLength(3);
        field->setValidator(new COctetValidator(field));
        field->setAlignment(Qt::AlignCenter);
        field->setFixedWidth(field->fontMetrics().horizontalAdvance(QStringLiteral("0000")) + 8);
        field->installEventFilter(this);
        row->addWidget(field);
        m_fields[size_t(i)] = field;
        // textEdited fires for the user's edits only, so SetAddress and ClearAddress do not move
        // the focus.
        if (i < 3)
            connect(field, &QLineEdit::textEdited, this, [this, i](const QString& text) {
                // The cursor must stand at the end: a digit inserted in the middle of a field
                // leaves the focus there.
                if (text.size() == 3 && m_fields[size_t(i)]->cursorPosition() == 3) {
                    m_fields[size_t(i + 1)]->setFocus();
                    m_fields[size_t(i + 1)]->selectAll();
                }
            });
    }
    row->addStretch();
    // Giving the whole control the focus puts the cursor in the first field.
    setFocusProxy(m_fields[0]);
}

CIPAddressCtrl::~CIPAddressCtrl() = default;

std::uint32_t CIPAddressCtrl::GetAddress() const
{
    std::uint32_t value = 0;
    for (QLineEdit* field : m_fields)
        value = (value << 8) | (std::uint32_t(std::clamp(field->text().toInt(), 0, 255)) & 0xFFu);
    // A field left below its range reads as its lowest value (an empty one stays 0).
    for (int i = 0; i < 4; ++i) {
        const QString text = m_fields[size_t(i)]->text();
        const int octet = int((value >> (8 * (3 - i))) & 0xFFu);
        if (text.isEmpty() || (octet >= m_low[size_t(i)] && octet <= m_high[size_t(i)]))
            continue;
        // Field i sits 8 * (3 - i) bits up. If field 0 accepts 100 to 200 and holds "5", the byte
        // at bit 24 is cleared and 100 is put in its place; the field's text is not changed.
        const int fixed = std::clamp(octet, m_low[size_t(i)], m_high[size_t(i)]);
        value = (value & ~(0xFFu << (8 * (3 - i)))) | (std::uint32_t(fixed) << (8 * (3 - i)));
    }
    return value;
}

void CIPAddressCtrl::SetAddress(std::uint32_t address)
{
    if (address == 0) {
        ClearAddress();
        return;
    }
    for (int i = 0; i < 4; ++i)
        m_fields[size_t(i)]->setText(QString::number((address >> (8 * (3 - i))) & 0xFFu));
}

void CIPAddressCtrl::SetFieldRange(int field, int low, int high)
{
    if (field < 0 || field > 3)
        return;
    // Low is clamped first and then bounds high, so the range is never reversed: 300 and 10 give
    // 255 and 255.
    m_low[size_t(field)] = std::clamp(low, 0, 255);
    m_high[size_t(field)] = std::clamp(high, m_low[size_t(field)], 255);
    QLineEdit* edit = m_fields[size_t(field)];
    if (auto* v = const_cast<COctetValidator*>(dynamic_cast<const COctetValidator*>(edit->validator())))
        v->SetRange(m_low[size_t(field)], m_high[size_t(field)]);
}

// Tells an unset control from typed zeros, which GetAddress reports alike as 0 while the ranges
// start at 0.
bool CIPAddressCtrl::IsBlank() const
{
    for (QLineEdit* field : m_fields)
        if (!field->text().isEmpty())
            return false;
    return true;
}

void CIPAddressCtrl::ClearAddress()
{
    for (QLineEdit* field : m_fields)
        field->clear();
}

QString CIPAddressCtrl::Format(std::uint32_t address)
{
    return QStringLiteral("%1.%2.%3.%4")
        .arg((address >> 24) & 0xFFu)
        .arg((address >> 16) & 0xFFu)
        .arg((address >> 8) & 0xFFu)
        .arg(address & 0xFFu);
}

bool CIPAddressCtrl::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        for (int i = 0; i < 4; ++i) {
            if (watched != m_fields[size_t(i)])
                continue;
            QLineEdit* field = m_fields[size_t(i)];
            // In the first three fields the dot is consumed even when the field is empty, so a
            // second dot in a row does not skip a field.
            if (key->key() == Qt::Key_Period && i < 3) {
                if (!field->text().isEmpty()) {
                    m_fields[size_t(i + 1)]->setFocus();
                    m_fields[size_t(i + 1)]->selectAll();
                }
                return true;
            }
            // Backspace at the very start goes to the end of the previous field and deletes
            // nothing there. With text selected the key is left to the field, which deletes the
            // selection.
            if (key->key() == Qt::Key_Backspace && i > 0 && field->cursorPosition() == 0 && !field->hasSelectedText()) {
                m_fields[size_t(i - 1)]->setFocus();
                m_fields[size_t(i - 1)]->end(false);
                return true;
            }
        }
    }
    return QWidget::eventFilter(watched, event);
}
