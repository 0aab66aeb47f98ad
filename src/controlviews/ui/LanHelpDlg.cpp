/*
 * Sets the dialog's two picture labels and registers an opener for it under its id. The
 * constructor loads the standard pictures. The area name is written only after construction, so
 * showEvent picks the LAN picture again from it each time the dialog is shown.
 */
#include "controlviews/ui/LanHelpDlg.h"

#include <QLabel>
#include <QPixmap>
#include <QPushButton>

#include "app/DialogRegistry.h"
#include "app/ui/ModalSeam.h"
#include "framework/SalesRegion.h"
#include "framework/UiHooks.h"
#include "services/GraphicsContext.h"
#include "ui_LanHelpDlg.h"

CLANHelpDlg::CLANHelpDlg(QWidget* parent) : CQuorDialog(parent), m_ui(std::make_unique<Ui::LanHelpDlg>())
{
    SetupForm(*m_ui);
    connect(m_ui->ctl1, &QPushButton::clicked, this, &CLANHelpDlg::accept);
    m_ui->ctl9003->setPixmap(QPixmap(BitmapResourcePath(kWithoutPicture)));
    m_ui->ctl1500->setPixmap(QPixmap(BitmapResourcePath(kWithPicture)));
}

CLANHelpDlg::~CLANHelpDlg() = default;

int CLANHelpDlg::WithLanPicture() const
{
    return RegionIsUsa(m_strAreaName) ? kWithPictureUsa : kWithPicture;
}

void CLANHelpDlg::showEvent(QShowEvent* event)
{
    m_ui->ctl1500->setPixmap(QPixmap(BitmapResourcePath(WithLanPicture())));
    CQuorDialog::showEvent(event);
}

void RegisterControlViewsDialogs()
{
    CDialogRegistry::Register(CLANHelpDlg::kDialogId, [](void* data, QWidget* parent) {
        CLANHelpDlg dlg(parent);
        // The pointer must lead to a QString, which the cast cannot check. Null leaves the name as
        // constructed.
        if (data)
            dlg.m_strAreaName = *static_cast<const QString*>(data);
        return QuorRunModal(&dlg) == QDialog::Accepted ? kIdOk : kIdCancel;
    });
}
