/*
 * Builds and runs a form of five height rows over an engine check that the caller owns and that
 * must outlive the dialog. Each accepted keystroke goes straight into the check, and leaving a
 * field lets the check judge it and may bring the focus back. Which rows and labels show comes
 * from the check's layout, applied once after all controls exist. The check is m_check_, while
 * m_check is the button that starts it.
 */
#include "systems/ui/HeightLimitationCheckDialog.h"
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>
#include "framework/StringTable.h"
#include "app/ui/QuorDialog.h"
#include "framework/UiHooks.h"

namespace {
constexpr int kEditIds[] = {1064, 1084, 1085, 1086, 1087};
// Indexed by field like the other two tables; 0 means that the label gets no object name.
constexpr int kLabelIds[] = {0, 1288, 1287, 1067, 1070};
constexpr int kUnitIds[] = {1161, 1160, 1159, 1068, 1069};

QString Name(int id)
{
    return QStringLiteral("ctl%1").arg(id);
}
} // namespace

CHeightLimitationCheckDialog::CHeightLimitationCheckDialog(CHeightLimitationCheck& check, QWidget* parent)
    : CQuorDialog(parent), m_check_(check)
{
    setObjectName(QStringLiteral("dlg%1").arg(CHeightLimitationCheck::kDialogId));
    setWindowTitle(LoadQuorString(169001));
    // Must run before the rows are built, as they take their labels, units and starting texts from
    // the check.
    check.InitTexts();
    auto* outer = new QVBoxLayout(this);
    outer->addWidget(new QLabel(LoadQuorString(169002), this));
    auto* grid = new QGridLayout;
    outer->addLayout(grid);
    const QString labels[] = {QStringLiteral("OutDoor Unit:"), check.HighestLabel(), LoadQuorString(169003),
                              LoadQuorString(169004), LoadQuorString(169005)};
    for (int i = 0; i < CHeightLimitationCheck::kFieldCount; ++i) {
        m_labels[size_t(i)] = new QLabel(labels[i], this);
        if (kLabelIds[i])
            m_labels[size_t(i)]->setObjectName(Name(kLabelIds[i]));
        m_edits[size_t(i)] = new QLineEdit(check.GetText(i), this);
        m_edits[size_t(i)]->setObjectName(Name(kEditIds[i]));
        m_previous[size_t(i)] = check.GetText(i);
        m_units[size_t(i)] = new QLabel(check.UnitLabel(), this);
        m_units[size_t(i)]->setObjectName(Name(kUnitIds[i]));
        grid->addWidget(m_labels[size_t(i)], i, 0);
        grid->addWidget(m_edits[size_t(i)], i, 1);
        grid->addWidget(m_units[size_t(i)], i, 2);
        // textEdited fires for typing only, so the setText that restores a refused text does not
        // come back into OnEdited.
        connect(m_edits[size_t(i)], &QLineEdit::textEdited, this, [this, i](const QString& t) { OnEdited(i, t); });
        connect(m_edits[size_t(i)], &QLineEdit::editingFinished, this, [this, i]() { OnLeave(i); });
    }
    m_notice = new QLabel(check.NoticeText(), this);
    m_notice->setObjectName(Name(1066));
    outer->addWidget(m_notice);
    auto* buttons = new QHBoxLayout;
    m_check = new QPushButton(LoadQuorString(169006), this);
    m_check->setObjectName(Name(100));
    m_ok = new QPushButton(LoadQuorString(169007), this);
    m_ok->setObjectName(Name(1));
    m_cancel = new QPushButton(LoadQuorString(169008), this);
    m_cancel->setObjectName(Name(2));
    buttons->addWidget(m_check);
    buttons->addWidget(m_ok);
    buttons->addWidget(m_cancel);
    outer->addLayout(buttons);
    connect(m_check, &QPushButton::clicked, this, [this]() { m_check_.OnCheck(); });
    connect(m_ok, &QPushButton::clicked, this, [this]() {
        // A refusal by the check leaves the dialog open.
        if (m_check_.OnOk())
            accept();
    });
    connect(m_cancel, &QPushButton::clicked, this, &QDialog::reject);
    ApplyLayout();
}

CHeightLimitationCheckDialog::~CHeightLimitationCheckDialog()
{
    // The child widgets are deleted by the base class, after this class's members are gone, so no
    // signal of theirs may reach the handlers by then.
    DisconnectChildren(this);
}

void CHeightLimitationCheckDialog::ApplyLayout()
{
    const CHeightLimitationCheck::Layout l = m_check_.ComputeLayout();
    auto show = [this](int field, bool visible) {
        m_labels[size_t(field)]->setVisible(visible);
        m_edits[size_t(field)]->setVisible(visible);
        m_units[size_t(field)]->setVisible(visible);
    };
    // Only these three rows can be hidden; the other two always show.
    show(CHeightLimitationCheck::kLowest, l.lowestRow);
    show(CHeightLimitationCheck::kUpper, l.upperRow);
    show(CHeightLimitationCheck::kLower, l.lowerRow);
    if (l.branchBoxLabels) {
        m_labels[CHeightLimitationCheck::kUpper]->setText(LoadQuorString(465));
        m_labels[CHeightLimitationCheck::kLower]->setText(LoadQuorString(466));
    }
    m_notice->setVisible(l.notice);
    adjustSize();
}

void CHeightLimitationCheckDialog::OnEdited(int field, const QString& text)
{
    QLineEdit* edit = m_edits[size_t(field)];
    if (CHeightLimitationCheck::ValidateNumberText(text)) {
        m_previous[size_t(field)] = text;
        m_check_.SetText(field, text);
        return;
    }
    // Refused: the previous text comes back and the caret steps back one.
    const int caret = std::max(0, edit->cursorPosition() - 1);
    edit->setText(m_previous[size_t(field)]);
    // With "12" turned into "12x" the caret stood at 3 and goes to 2. After a refused paste giving
    // "12abcd" it would be 5, so it is held to the restored length, 2.
    edit->setCursorPosition(std::min(caret, int(m_previous[size_t(field)].size())));
}

void CHeightLimitationCheckDialog::OnLeave(int field)
{
    // Moving the focus inside this handler can make another edit finish and call it again; the
    // flag drops such nested calls.
    if (m_leaving)
        return;
    m_leaving = true;
    m_check_.SetText(field, m_edits[size_t(field)]->text());
    if (!m_check_.LeaveField(field))
        m_edits[size_t(field)]->setFocus();
    m_leaving = false;
}

int CHeightLimitationCheckDialog::Run(void* data, QWidget* parent)
{
    // data must point to a CHeightLimitationCheck, as the cast cannot verify it; null counts as
    // cancelled.
    auto* check = static_cast<CHeightLimitationCheck*>(data);
    if (!check)
        return kIdCancel;
    CHeightLimitationCheckDialog dialog(*check, parent);
    return dialog.DoModal();
}
