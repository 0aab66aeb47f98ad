#include "app/ui/ProgressBox.h"

#include <algorithm>
#include <QApplication>
#include <QFontMetrics>
#include <QProgressDialog>
#include "app/ui/ProgramTitle.h"
#include "framework/StringTable.h"

namespace {
constexpr UINT kCancelText = 40090;
constexpr int kShowAfterMs = 1000;
} // namespace

CProgressBox::CProgressBox() = default;
CProgressBox::~CProgressBox() = default;

void CProgressBox::BeginProgress(const QString& text, int total)
{
    QWidget* parent = QApplication::activeModalWidget() ? QApplication::activeModalWidget() : QApplication::activeWindow();
    m_box = std::make_unique<QProgressDialog>(text, LoadQuorString(kCancelText), 0, std::max(total, 1), parent);
    const QString title = ProgramTitle();
    m_box->setWindowTitle(title);
    // A window manager cuts a title its bar cannot hold: room for the name in
    // a bold face beside the bar's icon and three buttons, with a margin.
    QFont bold = m_box->font();
    bold.setBold(true);
    m_box->setMinimumWidth(std::max(m_box->minimumSizeHint().width(),
                                    QFontMetrics(bold).horizontalAdvance(title) * 5 / 4 + 4 * 24 + 40));
    m_box->setWindowModality(Qt::ApplicationModal);
    m_box->setMinimumDuration(kShowAfterMs);
    m_box->setAutoReset(false);
    m_box->setAutoClose(false);
    m_box->setValue(0);
    m_started.start();
}

bool CProgressBox::StepProgress(int done)
{
    if (!m_box)
        return true;
    // Shown once the work has run a second, whatever the box's own guess of
    // the time left: a work whose last steps are its longest would never
    // show it.
    if (!m_box->isVisible() && m_started.isValid() && m_started.elapsed() >= kShowAfterMs)
        m_box->show();
    // A modal progress box lets events through on every change of its value.
    m_box->setValue(std::min(done, m_box->maximum()));
    return !m_box->wasCanceled();
}

void CProgressBox::FinishingProgress(const QString& text)
{
    if (!m_box)
        return;
    m_box->setLabelText(text);
    m_box->setCancelButton(nullptr);
    if (m_box->isVisible())
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

void CProgressBox::EndProgress()
{
    m_box.reset();
}
