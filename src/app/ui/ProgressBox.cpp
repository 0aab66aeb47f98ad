#include "app/ui/ProgressBox.h"

#include <algorithm>
#include <QApplication>
#include <QProgressDialog>
#include "framework/StringTable.h"

namespace {
constexpr UINT kCancelText = 40090;
} // namespace

CProgressBox::CProgressBox() = default;
CProgressBox::~CProgressBox() = default;

void CProgressBox::BeginProgress(const QString& text, int total)
{
    QWidget* parent = QApplication::activeModalWidget() ? QApplication::activeModalWidget() : QApplication::activeWindow();
    m_box = std::make_unique<QProgressDialog>(text, LoadQuorString(kCancelText), 0, std::max(total, 1), parent);
    m_box->setWindowTitle(QGuiApplication::applicationDisplayName());
    m_box->setWindowModality(Qt::ApplicationModal);
    m_box->setMinimumDuration(1000);
    m_box->setAutoReset(false);
    m_box->setAutoClose(false);
    m_box->setValue(0);
}

bool CProgressBox::StepProgress(int done)
{
    if (!m_box)
        return true;
    // A modal progress box lets events through on every change of its value.
    m_box->setValue(std::min(done, m_box->maximum()));
    return !m_box->wasCanceled();
}

void CProgressBox::EndProgress()
{
    m_box.reset();
}
