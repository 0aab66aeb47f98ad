/*
 * Keeps one modeless box on a frame and refills it for every new set of lines. Run looks for the
 * box among the top-level widgets, replaces its text and shows it without waiting for an answer,
 * so Install must have run on the frame beforehand.
 */
#include "reports/ui/VQErrorDlg.h"

#include <QApplication>
#include <QPlainTextEdit>
#include <QPushButton>
#include "framework/UiHooks.h"
#include "ui_VQErrorDlg.h"

CVQErrorDlg::CVQErrorDlg(QWidget* parent) : CQuorDialog(parent), m_ui(std::make_unique<Ui::VQErrorDlg>())
{
    SetupForm(*m_ui);
    setModal(false);
    connect(m_ui->ctl1, &QPushButton::clicked, this, &CVQErrorDlg::accept);
}

CVQErrorDlg::~CVQErrorDlg() = default;

void CVQErrorDlg::SetErrorLines(const QStringList& lines)
{
    m_strText.clear();
    for (const QString& line : lines)
        m_strText += line + QStringLiteral("\r\n");
    // The edit control shows the lines; the text keeps their CR LF.
    m_ui->ctl1242->setPlainText(lines.join(QLatin1Char('\n')));
}

CVQErrorDlg* CVQErrorDlg::Of(QWidget* frame)
{
    return frame ? frame->findChild<CVQErrorDlg*>(QString(), Qt::FindDirectChildrenOnly) : nullptr;
}

CVQErrorDlg* CVQErrorDlg::Install(QWidget* frame)
{
    if (CVQErrorDlg* existing = Of(frame))
        return existing;
    auto* box = new CVQErrorDlg(frame);
    box->hide();
    return box;
}

int CVQErrorDlg::Run(void* data, QWidget* /*parent*/)
{
    const auto* lines = static_cast<const QStringList*>(data);
    if (!lines)
        return kIdCancel;
    CVQErrorDlg* box = nullptr;
    // The first top-level widget with such a box as its direct child supplies it. Error boxes are
    // windows and so turn up in this list themselves; they are passed over as owners.
    for (QWidget* top : QApplication::topLevelWidgets())
        if (!box && !qobject_cast<CVQErrorDlg*>(top))
            box = Of(top);
    if (!box)
        return kIdCancel;
    box->SetErrorLines(*lines);
    box->show();
    box->raise();
    return kIdOk;
}
