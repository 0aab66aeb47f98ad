/*
 * Fills the dialog once, while it is constructed, from the sales region, the application object
 * and two companion data folders. Each version and folder pair goes through ShowInstallation,
 * which chooses between "not installed", the version alone, and the version with its history text.
 * Without an application object the dialog still opens, with fallback texts for the language and
 * both installations.
 */
#include "app/ui/AboutDlg.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStyle>
#include "services/QuorPipingApp.h"
#include "framework/RegularFile.h"
#include "framework/SalesRegion.h"
#include "ui_AboutDlg.h"

namespace {
// The installation's version text and its history file's text.
void ShowInstallation(QLabel* version, QPlainTextEdit* history, const QString& v, const QString& folder,
                      const char* historyFile)
{
    if (v.isEmpty()) {
        version->setText(QStringLiteral("not installed"));
        return;
    }
    version->setText(QStringLiteral("Version ") + v);
    if (folder.isEmpty())
        return;
    QByteArray text;
    // When the read fails, the history box is left as it was and only the version shows.
    if (ReadRegularFile(QDir(folder).absoluteFilePath(QString::fromLatin1(historyFile)), kMaxSideFileBytes, &text))
        history->setPlainText(QString::fromLocal8Bit(text));
}
} // namespace

CAboutDlg::CAboutDlg(QWidget* parent) : CQuorDialog(parent), m_ui(std::make_unique<Ui::AboutDlg>())
{
    SetupForm(*m_ui);
    m_ui->programIcon->setPixmap(QApplication::windowIcon().isNull()
                                     ? style()->standardIcon(QStyle::SP_ComputerIcon).pixmap(32, 32)
                                     : QApplication::windowIcon().pixmap(32, 32));
    CQuorPipingApp* app = QuorApp();
    QString area = ReadSalesRegion(), language;
    if (area.isEmpty())
        area = QStringLiteral("Unkown");
    if (!app || !app->GetUiLanguageName(&language))
        language = QStringLiteral("Unkown");
    m_ui->ctl1225->setText(area + QStringLiteral(" / ") + language);
    for (QPlainTextEdit* history : {m_ui->ctl1520, m_ui->ctl1521}) {
        history->setReadOnly(true);
        history->setMaximumHeight(90);
    }
    const QStringList parts = QApplication::applicationVersion().split(QLatin1Char('.'));
    // Missing parts are padded with zeros: "2.5" shows as 2.5.0.0. A fifth part is dropped, and a
    // version without a dot, such as "7", shows as unknown.
    if (parts.size() >= 2) {
        QStringList four = parts;
        while (four.size() < 4)
            four << QStringLiteral("0");
        m_ui->ctl1517->setText(QStringLiteral("Version %1.%2.%3.%4").arg(four[0], four[1], four[2], four[3]));
    } else {
        m_ui->ctl1517->setText(QStringLiteral("Version unknown"));
    }
    QString v, folder;
    if (app) {
        app->GetUnitPdfDataVersion(&v);
        app->GetUnitPdfDataPath(&folder);
    }
    ShowInstallation(m_ui->ctl1518, m_ui->ctl1520, v, folder, "history_pdf.txt");
    // Cleared so that the first installation's values cannot appear for the second when there is
    // no application object or a getter leaves its output alone.
    v.clear();
    folder.clear();
    if (app) {
        app->GetPlanDataVersion(&v);
        app->GetPlanDataPath(&folder);
    }
    ShowInstallation(m_ui->ctl1519, m_ui->ctl1521, v, folder, "history_plan.txt");
    connect(m_ui->ctl1, &QPushButton::clicked, this, &CAboutDlg::accept);
}

// Defined here, where Ui::AboutDlg is a complete type, as unique_ptr needs to delete it.
CAboutDlg::~CAboutDlg() = default;
