/*
 * Keeps a non-modal tool window of value cells, each found by its numeric control id. Texts and
 * colours are set through those ids, and ids without a control are skipped. Every way of closing
 * the window ends in HideSelf, so the same panel can be shown again and its owner hears of it
 * through onHidden.
 */
#include "views/CheckBoxPanel.h"

#include <QCloseEvent>
#include <QLabel>
#include <QPalette>
#include <QPushButton>
#include "ui_CheckBoxPanel.h"

namespace {
// Every value cell, in the order of the rows.
constexpr int kValueCells[] = {1173, 1213, 1175, 1214, 1181, 1176, 1182, 1177, 1183, 1178, 1184, 1179, 1185,
                               1180, 1186, 1187, 1191, 1188, 1192, 1189, 1193, 1190, 1194, 1209, 1210, 1211,
                               1212, 1219, 1220, 1221, 1222, 1215, 1203, 1218, 1195, 1196, 1197, 1201, 1199,
                               1200, 1216, 1198, 1202, 1207, 1208, 1217};
} // namespace

CCheckBoxPanel::CCheckBoxPanel(QWidget* parent) : CQuorDialog(parent), m_ui(std::make_unique<Ui::CheckBoxPanel>())
{
    SetupForm(*m_ui);
    setWindowFlags(Qt::Tool | Qt::WindowTitleHint | Qt::WindowCloseButtonHint | Qt::CustomizeWindowHint);
    setModal(false);
    if (auto* pdf = ControlAs<QPushButton>(1053))
        connect(pdf, &QPushButton::clicked, this, &CCheckBoxPanel::OnUnitDataPdf);
    ClearTexts();
}

CCheckBoxPanel::~CCheckBoxPanel() = default;

void CCheckBoxPanel::SetSystemData(CDeviceTotalStatus* totals, CRevision* revision, CDesignCondition* condition)
{
    m_totals = totals;
    m_revision = revision;
    m_condition = condition;
}

void CCheckBoxPanel::SetCell(int id, const QString& text)
{
    if (auto* l = ControlAs<QLabel>(id))
        l->setText(text);
}

void CCheckBoxPanel::SetColor(int id, const QColor& color)
{
    if (QWidget* w = Control(id)) {
        // The widget's palette is read-only in place, so a copy is changed and set back; the other
        // colour roles stay as they are.
        QPalette p = w->palette();
        p.setColor(QPalette::WindowText, color);
        w->setPalette(p);
    }
}

QColor CCheckBoxPanel::CellColor(int id) const
{
    QWidget* w = Control(id);
    // A missing control gives an invalid QColor, which callers can tell by isValid().
    return w ? w->palette().color(QPalette::WindowText) : QColor();
}

void CCheckBoxPanel::ClearTexts()
{
    for (int id : kValueCells)
        SetCell(id, QString());
}

void CCheckBoxPanel::Update(CSystem*)
{
    ClearTexts();
}

void CCheckBoxPanel::RestorePlacement()
{
}

void CCheckBoxPanel::SavePlacement() const
{
}

QString CCheckBoxPanel::GetUnitDataPdfFileName()
{
    return QString();
}

void CCheckBoxPanel::OnUnitDataPdf()
{
}

void CCheckBoxPanel::HideSelf()
{
    hide();
    // Called after hide(), so the callback already finds the panel invisible; it may be left
    // unset.
    if (onHidden)
        onHidden();
}

void CCheckBoxPanel::accept()
{
    // The base version is not called, so the panel ends without a dialog result.
    HideSelf();
}

void CCheckBoxPanel::reject()
{
    HideSelf();
}

void CCheckBoxPanel::closeEvent(QCloseEvent* event)
{
    // Ignoring the event keeps Qt from closing the window itself; it is only hidden.
    event->ignore();
    HideSelf();
}
