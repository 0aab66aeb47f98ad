#pragma once
#include <memory>
#include <QString>
#include "GuiExport.h"
#include "app/ui/QuorDialog.h"

namespace Ui {
class LanHelpDlg;
}

// The explanation of the choice with or without LAN connection, with the
// cabling pictures; the North American areas see their own LAN picture.
class QUORGUI_API CLANHelpDlg : public CQuorDialog {
    Q_OBJECT
public:
    enum : int { kDialogId = 421, kWithoutPicture = 413, kWithPicture = 412, kWithPictureUsa = 444 };
    explicit CLANHelpDlg(QWidget* parent = nullptr);
    ~CLANHelpDlg() override;

    // The area chosen in the caller's list, set before the dialog is shown.
    QString m_strAreaName;
    // The picture the LAN-connection half shows for the area.
    int WithLanPicture() const;

protected:
    void showEvent(QShowEvent* event) override;

private:
    std::unique_ptr<Ui::LanHelpDlg> m_ui;
};

// Registers the dialog (data: the area name, a QString) for the property dialog's "?" button.
QUORGUI_API void RegisterControlViewsDialogs();
