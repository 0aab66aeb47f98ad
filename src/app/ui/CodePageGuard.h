#pragma once
#include <QObject>
#include <QPointer>
#include "GuiExport.h"

class CTextCodec;
class QDialog;
class QWidget;

// Keeps a dialog's text fields to what the project's code page can hold:
// the project and its reports store texts as bytes of that code page, and a
// character it lacks would be saved as '?' without a word. When a field
// holding such characters is left, or OK is pressed (Enter, a click, its
// key), the user is told which characters they are and the field keeps the
// focus, its text unchanged. Cancel stays free.
//
// Every dialog built on CQuorDialog gets one as it is first shown (the
// application object calls Ensure), so forms and dialogs laid out in code
// alike; a field whose text never goes into the project or a report (a
// folder path) is left out with CCodePageGuard::Exempt.
class QUORGUI_API CCodePageGuard : public QObject {
    Q_OBJECT
public:
    // Watches every text field of the dialog there is now.
    explicit CCodePageGuard(QDialog* dialog);

    // The dialog's guard, made the first time.
    static void Ensure(QDialog* dialog);
    static void Exempt(QWidget* field);
    // The message for the characters, or empty when the text can be stored.
    static QString Problem(const QString& text);
    // The characters of text the code page cannot hold, each once, in order
    // of first use: those that do not survive an encode and decode.
    static QString Unencodable(const CTextCodec& codec, const QString& text);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QWidget* FieldOf(QObject* watched) const;
    // True when the field's text can be stored; else tells the user and
    // gives the field the focus back.
    bool Check(QWidget* field);
    static bool IsCancel(const QObject* button);

    QDialog* m_dialog;
    QPointer<QWidget> m_lastField;
    bool m_telling = false;
};
