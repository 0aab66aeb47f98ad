#pragma once
#include <initializer_list>
#include <QDialog>
#include <QStringList>
#include "GuiExport.h"
#include "framework/Types.h"

class QColor;

// The base of every dialog of the program. The layout is a Designer form
// (one .ui per dialog, compiled by AUTOUIC); the dialog is named "dlg<id>"
// and each control "ctl<id>" with its resource id (static texts that have no
// id get one of 9000-9999 unused in the dialog). Texts come from the string
// table under DialogTextId(dialog, control): the title under control 0.
// The class derived from this holds only behaviour.
//
//   template <class Form> void SetupForm(Form& ui)
//     ui.setupUi(this), then Retranslate(); call it first in the constructor.
//   void Retranslate()
//     every title, label, button, group box and tab from the string table; a
//     text the table lacks keeps the form's text. Runs again on a language
//     change.
//   int DialogId() const            the number of "dlg<id>"; 0 without one
//   QStringList MissingTexts() const  "ctl<id>"/"dlg<id>" with a caption but
//                                     no table entry (for the dialog's test)
//   QWidget* Control(int id) const  the child named "ctl<id>", or null
//   template <class T> T* ControlAs(int id) const
//   int RadioIndex(std::initializer_list<int> ids) const
//   void SetRadioIndex(std::initializer_list<int> ids, int index)
//     a radio group as the index of its checked button (-1: none), the
//     buttons given by id in group order
//   void FocusControl(int id)       focus on the control, its text selected
//                                   (after a failed check of OK)
//   static UINT DialogTextId(int dialogId, int controlId)
//     100000000 + dialogId x 10000 + controlId ("1 dddd cccc"); 0 out of range
//   static void SetRowVisible(QWidget* w, bool visible)
//     hides or shows the whole layout row of w: the row of a QFormLayout
//     (setRowVisible), every widget of its QGridLayout row, or the nested
//     layout holding w in a vertical box; otherwise w alone. Hidden rows
//     take no space.
//   int DoModal()                   runs the dialog through QuorRunModal:
//                                   kIdOk, kIdCancel or the code given done()
//   void ShrinkToFit()              after rows were hidden or shown: the
//                                   height its rows need, the width kept
//                                   (a shown window kept on the screen)
class QUORGUI_API CQuorDialog : public QDialog {
    Q_OBJECT
public:
    explicit CQuorDialog(QWidget* parent = nullptr);
    ~CQuorDialog() override;

    template <class Form>
    void SetupForm(Form& ui)
    {
        ui.setupUi(this);
        Retranslate();
    }

    void Retranslate();
    int DialogId() const;
    QStringList MissingTexts() const;
    QWidget* Control(int id) const;
    template <class T>
    T* ControlAs(int id) const
    {
        return qobject_cast<T*>(Control(id));
    }

    int DoModal();
    int RadioIndex(std::initializer_list<int> ids) const;
    void SetRadioIndex(std::initializer_list<int> ids, int index);
    void FocusControl(int id);

    static UINT DialogTextId(int dialogId, int controlId);
    static void SetRowVisible(QWidget* w, bool visible);
    // A label's or a cell's text colour, by palette: no style sheet for a colour.
    static void SetWindowTextColour(QWidget* w, const QColor& colour);
    void ShrinkToFit();

protected:
    void changeEvent(QEvent* event) override;
};

// For a dialog's destructor: QDialog's own hides a shown dialog, and the
// focus leaving an edited field then fires its handlers on members already
// gone; this cuts every child's signals to the dialog first.
QUORGUI_API void DisconnectChildren(QDialog* dialog);
