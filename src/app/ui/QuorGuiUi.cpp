#include "app/ui/QuorGuiUi.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <QApplication>
#include <QDesktopServices>
#include <QEventLoop>
#include <QFileInfo>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QMessageBox>
#include <QProcess>
#include <QPushButton>
#include <QScreen>
#include <QTimer>
#include <QUrl>
#include "app/DialogRegistry.h"
#include "app/ui/ModalSeam.h"
#include "app/ui/ProgramTitle.h"

namespace {
struct ButtonAnswer {
    QMessageBox::StandardButton button;
    int answer;
};

// The buttons of a style in their order, so the default-button bits can
// pick by position as the styles number them.
std::vector<ButtonAnswer> ButtonsOf(unsigned style)
{
    switch (style & kMbTypeMask) {
    case kMbOkCancel:
        return {{QMessageBox::Ok, kIdOk}, {QMessageBox::Cancel, kIdCancel}};
    case kMbAbortRetryIgnore:
        return {{QMessageBox::Abort, kIdAbort}, {QMessageBox::Retry, kIdRetry}, {QMessageBox::Ignore, kIdIgnore}};
    case kMbYesNoCancel:
        return {{QMessageBox::Yes, kIdYes}, {QMessageBox::No, kIdNo}, {QMessageBox::Cancel, kIdCancel}};
    case kMbYesNo:
        return {{QMessageBox::Yes, kIdYes}, {QMessageBox::No, kIdNo}};
    case kMbRetryCancel:
        return {{QMessageBox::Retry, kIdRetry}, {QMessageBox::Cancel, kIdCancel}};
    default:
        return {{QMessageBox::Ok, kIdOk}};
    }
}

QMessageBox::Icon IconOf(unsigned style)
{
    switch (style & kMbIconMask) {
    case kMbIconError:
        return QMessageBox::Critical;
    case kMbIconQuestion:
        return QMessageBox::Question;
    case kMbIconWarning:
        return QMessageBox::Warning;
    case kMbIconInformation:
        return QMessageBox::Information;
    default:
        return QMessageBox::NoIcon;
    }
}

// What closing the box without a button means.
int EscapeAnswer(const std::vector<ButtonAnswer>& buttons)
{
    for (int wanted : {kIdCancel, kIdNo, kIdAbort}) {
        for (const ButtonAnswer& b : buttons) {
            if (b.answer == wanted)
                return wanted;
        }
    }
    return buttons.front().answer;
}

QWidget* DialogParent()
{
    if (QWidget* modal = QApplication::activeModalWidget())
        return modal;
    QWidget* active = QApplication::activeWindow();
    // A floating toolbox is where a drag starts, not where its outcome
    // belongs: its messages go over the window it serves.
    if (active && active->windowType() == Qt::Tool && active->parentWidget())
        return active->parentWidget()->window();
    return active;
}
} // namespace

QString CQuorGuiUi::FitLongWords(const QString& text, const QFontMetrics& metrics, int width)
{
    QString out;
    out.reserve(text.size());
    QString word;
    const auto flush = [&] {
        out += metrics.horizontalAdvance(word) > width ? metrics.elidedText(word, Qt::ElideMiddle, width) : word;
        word.clear();
    };
    for (const QChar c : text) {
        if (c.isSpace()) {
            flush();
            out += c;
            continue;
        }
        word += c;
        if (c == QLatin1Char('/') || c == QLatin1Char('\\'))
            flush();
    }
    flush();
    return out;
}

int CQuorGuiUi::MessageTextWidthLimit(const QMessageBox& box)
{
    // The box's own limit on its width: the screen's, up to 1,000 pixels
    // with 480 to spare on a wide screen; less its icon and margins.
    const QScreen* screen = box.screen() ? box.screen() : QGuiApplication::primaryScreen();
    const int screenWidth = screen ? screen->availableGeometry().width() : 1024;
    const int boxLimit = screenWidth <= 1024 ? screenWidth : std::min(screenWidth - 480, 1000);
    constexpr int kIconAndMargins = 120;
    return std::max(100, boxLimit - kIconAndMargins);
}

void CQuorGuiUi::SetUpMessageBox(QMessageBox& box, const QString& text, const QString& caption, unsigned style)
{
    box.setText(FitLongWords(text, box.fontMetrics(), MessageTextWidthLimit(box)));
    box.setWindowTitle(caption.isEmpty() ? ProgramTitle() : caption);
    box.setIcon(IconOf(style));
    const std::vector<ButtonAnswer> buttons = ButtonsOf(style);
    QMessageBox::StandardButtons set;
    for (const ButtonAnswer& b : buttons)
        set |= b.button;
    box.setStandardButtons(set);
    size_t defaultIndex = 0;
    if (style & kMbDefButton3)
        defaultIndex = 2;
    else if (style & kMbDefButton2)
        defaultIndex = 1;
    if (defaultIndex >= buttons.size())
        defaultIndex = 0;
    box.setDefaultButton(buttons[defaultIndex].button);
    const int escape = EscapeAnswer(buttons);
    for (const ButtonAnswer& b : buttons) {
        if (b.answer == escape)
            box.setEscapeButton(b.button);
    }
}

int CQuorGuiUi::AnswerOf(const QMessageBox& box, unsigned style)
{
    const std::vector<ButtonAnswer> buttons = ButtonsOf(style);
    if (QAbstractButton* clicked = box.clickedButton()) {
        const QMessageBox::StandardButton which = box.standardButton(clicked);
        for (const ButtonAnswer& b : buttons) {
            if (b.button == which)
                return b.answer;
        }
    }
    return EscapeAnswer(buttons);
}

int CQuorGuiUi::ShowMessage(const QString& text, const QString& caption, unsigned style)
{
    QMessageBox box(DialogParent());
    SetUpMessageBox(box, text, caption, style);
    QuorRunModal(&box);
    return AnswerOf(box, style);
}

int CQuorGuiUi::RunDialog(int dialogId, void* data)
{
    return CDialogRegistry::Run(dialogId, data, DialogParent());
}

void CQuorGuiUi::Exit(int code)
{
    // The program cannot go on after a fatal message (catalogue unreadable,
    // models unknown): nothing is left to save and every settings write is
    // already on disk. Ending here, without close handlers or the static
    // destructors of a still running application, keeps a failing start from
    // failing a second time on its way out.
    std::fflush(nullptr);
    std::_Exit(code);
}

QString CQuorGuiUi::OpenerProgram()
{
    const QString named = qEnvironmentVariable("TESSARINE_OPENER");
    if (!named.isEmpty())
        return named;
#ifdef Q_OS_MACOS
    return QStringLiteral("open");
#else
    return QStringLiteral("xdg-open");
#endif
}

namespace {
// GUI thread only, as every opener is started there.
int g_openersStillRunning = 0;
} // namespace

int CQuorGuiUi::OpenersStillRunning()
{
    return g_openersStillRunning;
}

bool CQuorGuiUi::RunOpener(const QString& opener, const QString& path, int waitMs)
{
    if (opener.isEmpty() || path.isEmpty())
        return false;
    // Owned here until it ends; one still running when the wait ends is let
    // go and deletes itself when it does.
    auto* process = new QProcess;
    process->setProgram(opener);
    process->setArguments({path});
    process->setStandardInputFile(QProcess::nullDevice());
    process->setStandardOutputFile(QProcess::nullDevice());
    process->setProcessChannelMode(QProcess::ForwardedErrorChannel);
    QEventLoop loop;
    bool ended = false;
    QObject::connect(process, &QProcess::finished, &loop, [&] {
        ended = true;
        loop.quit();
    });
    QObject::connect(process, &QProcess::errorOccurred, &loop, [&](QProcess::ProcessError e) {
        if (e == QProcess::FailedToStart || e == QProcess::Crashed) {
            ended = true;
            loop.quit();
        }
    });
    QTimer limit;
    limit.setSingleShot(true);
    QObject::connect(&limit, &QTimer::timeout, &loop, &QEventLoop::quit);
    process->start();
    if (process->state() != QProcess::NotRunning || process->error() != QProcess::FailedToStart) {
        if (QGuiApplication::instance())
            QGuiApplication::setOverrideCursor(Qt::BusyCursor);
        limit.start(std::max(waitMs, 0));
        if (!ended)
            loop.exec(QEventLoop::ExcludeUserInputEvents);
        if (QGuiApplication::instance())
            QGuiApplication::restoreOverrideCursor();
    } else {
        ended = true;
    }
    if (!ended && process->state() != QProcess::NotRunning) {
        ++g_openersStillRunning;
        QObject::connect(process, &QProcess::finished, process, [process] {
            --g_openersStillRunning;
            process->deleteLater();
        });
        return true;
    }
    const bool opened = process->error() != QProcess::FailedToStart && process->exitStatus() == QProcess::NormalExit
                        && process->exitCode() == 0 && process->state() == QProcess::NotRunning;
    delete process;
    return opened;
}

bool CQuorGuiUi::OpenWithAssociatedProgram(const QString& path)
{
    if (path.isEmpty() || !QFileInfo::exists(path))
        return false;
    const QString absolute = QFileInfo(path).absoluteFilePath();
#ifdef Q_OS_WIN
    // The shell's own open answers only once the file is handed over.
    return QDesktopServices::openUrl(QUrl::fromLocalFile(absolute));
#else
    // The desktop's opener answers at once that it started, and fails only
    // later when nothing on the desktop takes the file: its exit tells.
    return RunOpener(OpenerProgram(), absolute, kOpenerWaitMs);
#endif
}
