/*
 * Shows the legend picture in a modeless tool window, and sends both ways of closing it through
 * reject, which hides the window and calls the owner's callback if one is set.
 */
#include "controlviews/ui/DescriptionBoxDlg.h"
#include <QCloseEvent>
#include <QLabel>
#include <QPixmap>
#include "ui_DescriptionBoxDlg.h"
#include "services/GraphicsContext.h"

CDescriptionBoxDlg::CDescriptionBoxDlg(QWidget* parent)
    : CQuorDialog(parent), m_ui(std::make_unique<Ui::DescriptionBoxDlg>())
{
    SetupForm(*m_ui);
    setWindowFlags(Qt::Tool | Qt::WindowTitleHint | Qt::WindowCloseButtonHint | Qt::CustomizeWindowHint);
    setModal(false);
    m_ui->ctl1000->setPixmap(QPixmap(BitmapResourcePath(kLegendBitmap)));
    adjustSize();
}

CDescriptionBoxDlg::~CDescriptionBoxDlg() = default;

void CDescriptionBoxDlg::reject()
{
    hide();
    if (m_onClosed)
        m_onClosed();
}

void CDescriptionBoxDlg::closeEvent(QCloseEvent* event)
{
    // Ignoring the event stops Qt from closing the window itself.
    event->ignore();
    reject();
}
