#pragma once
#include <QList>
#include <QObject>
#include <QPointer>
#include "GuiExport.h"

class CTextCodec;
class QDialog;
class QWidget;

// Keeps typed texts to what the project's code page can hold: the project
// and its reports store texts as bytes of that code page, and a character it
// lacks would be saved as '?' without a word.
//
// Every field the user changes (a line edit, an editable combo box, a text
// box, an editor opened in a list or table) is remembered until its text has
// been checked. It is checked when the focus moves on to another field, on
// Enter, and at any button but Cancel; a field holding such characters gets
// the focus back, its text unchanged, and the user is told which characters
// they are. Going through a button or a check box does not forget a field.
//
// Every dialog built on CQuorDialog gets one as it is first shown (the
// application object calls Ensure); a list whose items are renamed in place
// makes one of its own, so its editor is held the same way. A field whose
// text never goes into the project or a report (a folder path) is left out
// with CCodePageGuard::Exempt.
class QUORGUI_API CCodePageGuard : public QObject {
    Q_OBJECT
public:
    // Guards the text fields of scope (a dialog or an item view), those there
    // are now and those that appear later.
    explicit CCodePageGuard(QWidget* scope);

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
    void Watch(QWidget* w);
    QWidget* FieldOf(QObject* watched) const;
    void OnFocusChanged(QWidget* old, QWidget* now);
    void MarkEdited(QWidget* field);
    // Checks every changed field (but except); false after telling the user
    // about the first that cannot be stored.
    bool CheckEdited(const QWidget* except = nullptr);
    // True when the field's text can be stored; else tells the user and
    // gives the field the focus back.
    bool Check(QWidget* field);
    bool IsCancel(const QObject* button) const;

    QWidget* m_scope;
    bool m_isDialog;
    QList<QPointer<QWidget>> m_edited;
    bool m_telling = false;
    // Told so far: a check put off until the focus settled is dropped when
    // the user was told in between.
    unsigned m_told = 0;
};
