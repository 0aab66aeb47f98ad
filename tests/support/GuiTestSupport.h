#pragma once
// What GUI tests need beyond TestMain (which already gives every GUI test
// program the offscreen platform, a CQuorApplication, settings files of its
// own, and a modal seam that fails the test and cancels any dialog no test
// answers, so nothing ever waits for a user):
//
//   void SaveScreenshot(QWidget* w, const QString& name)
//     Writes w->grab() to <build>/screenshots/<name>.png (the test programs
//     live in <build>/bin); a widget never shown is laid out first.
//   class ScopedModalAnswers
//     Answers the GUI's own modal dialogs (QuorRunModal) in order while
//     alive (an inner one takes over until it goes). Add(int) answers with a fixed code; Add(fn) runs fn(dialog),
//     which may fill widgets and click buttons, and answers what fn returns
//     (CModalSeam::kDialogResult: what the dialog ended with). Helpers:
//     Accept(fn) / Reject() end the dialog with OK / Cancel after fn.
//     A dialog with no answer left is cancelled and recorded in unanswered
//     (object names); shown lists every dialog's object name in order.
//   T* FindChildNamed<T>(QWidget* parent, const QString& objectName)
//   QWidget* Ctl(QWidget* parent, int id)   the child named "ctl<id>"
//   void TypeKeys(QWidget* w, const QString& text)  real key events
#include <deque>
#include <functional>
#include <QAbstractButton>
#include <QApplication>
#include <QCoreApplication>
#include <QDialog>
#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QKeyEvent>
#include <QLayout>
#include <QPixmap>
#include <QStringList>
#include <QTest>
#include <QWidget>
#include <gtest/gtest.h>

#include "app/ui/ModalSeam.h"

inline QString ScreenshotDir()
{
    return QDir(QCoreApplication::applicationDirPath()).absoluteFilePath(QStringLiteral("../screenshots"));
}

inline void SaveScreenshot(QWidget* w, const QString& name)
{
    ASSERT_NE(w, nullptr);
    if (!w->isVisible()) {
        w->ensurePolished();
        if (w->layout())
            w->layout()->activate();
        if (w->size().isEmpty() || !w->testAttribute(Qt::WA_Resized))
            w->adjustSize();
    }
    const QString path = QDir(ScreenshotDir()).absoluteFilePath(name + QStringLiteral(".png"));
    // A name may hold a folder of its own ("autocad/..."), which a fresh build lacks.
    QDir().mkpath(QFileInfo(path).absolutePath());
    EXPECT_TRUE(w->grab().save(path, "PNG")) << qPrintable(path);
}

template <typename T>
T* FindChildNamed(QWidget* parent, const QString& objectName)
{
    return parent ? parent->findChild<T*>(objectName) : nullptr;
}

inline QWidget* Ctl(QWidget* parent, int id)
{
    return FindChildNamed<QWidget>(parent, QStringLiteral("ctl%1").arg(id));
}

inline void TypeKeys(QWidget* w, const QString& text)
{
    QTest::keyClicks(w, text);
}

// One key event pair per character, carrying only its text: the way a
// keyboard or an input method hands over characters that have no key of
// their own (QTest::keyClicks maps characters to keys).
inline void TypeCharacters(QWidget* w, const QString& text)
{
    for (QChar c : text) {
        QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(c));
        QApplication::sendEvent(w, &press);
        QKeyEvent release(QEvent::KeyRelease, 0, Qt::NoModifier, QString(c));
        QApplication::sendEvent(w, &release);
    }
}

class ScopedModalAnswers {
public:
    using Answer = std::function<int(QDialog*)>;

    ScopedModalAnswers()
    {
        m_previous = CModalSeam::SetHandler([this](QDialog* d) { return Next(d); });
    }
    ~ScopedModalAnswers() { CModalSeam::SetHandler(std::move(m_previous)); }
    ScopedModalAnswers(const ScopedModalAnswers&) = delete;
    ScopedModalAnswers& operator=(const ScopedModalAnswers&) = delete;

    ScopedModalAnswers& Add(int code)
    {
        m_answers.push_back([code](QDialog*) { return code; });
        return *this;
    }
    ScopedModalAnswers& Add(Answer fn)
    {
        m_answers.push_back(std::move(fn));
        return *this;
    }
    // Runs fn on the dialog, then ends it with OK unless fn already ended it.
    ScopedModalAnswers& Accept(std::function<void(QDialog*)> fn = {})
    {
        return Add([fn](QDialog* d) {
            if (fn)
                fn(d);
            if (d->isVisible())
                d->accept();
            return CModalSeam::kDialogResult;
        });
    }
    ScopedModalAnswers& Reject()
    {
        return Add([](QDialog* d) {
            d->reject();
            return CModalSeam::kDialogResult;
        });
    }
    // Clicks the button with this text (mnemonics ignored) in the dialog.
    ScopedModalAnswers& Click(const QString& buttonText)
    {
        return Add([buttonText](QDialog* d) {
            for (QAbstractButton* b : d->findChildren<QAbstractButton*>()) {
                if (b->text().remove(QLatin1Char('&')) == buttonText) {
                    b->click();
                    return CModalSeam::kDialogResult;
                }
            }
            ADD_FAILURE() << "no button " << qPrintable(buttonText) << " in " << qPrintable(d->objectName());
            d->reject();
            return CModalSeam::kDialogResult;
        });
    }

    bool Done() const { return m_answers.empty(); }

    QStringList shown;
    QStringList unanswered;

private:
    int Next(QDialog* d)
    {
        shown.append(d->objectName());
        if (m_answers.empty()) {
            unanswered.append(d->objectName());
            return QDialog::Rejected;
        }
        Answer a = std::move(m_answers.front());
        m_answers.pop_front();
        return a(d);
    }

    std::deque<Answer> m_answers;
    CModalSeam::Handler m_previous;
};
