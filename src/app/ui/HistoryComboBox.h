#pragma once
#include <QComboBox>
#include "GuiExport.h"
#include "app/InputHistory.h"

// An editable combo box whose list is the input history of its kind, newest
// first, and which completes the typed text from that list. The history is
// read when the box is made and written when it goes.
class QUORGUI_API CHistoryComboBox : public QComboBox {
    Q_OBJECT
public:
    explicit CHistoryComboBox(QWidget* parent = nullptr);
    explicit CHistoryComboBox(int kind, QWidget* parent = nullptr);
    ~CHistoryComboBox() override;

    void FillFromHistory();
    void ReloadHistory() { FillFromHistory(); }
    // Adds the edit text to the history (a blank one is left out), refills
    // the list and selects the entry that starts with the text.
    void AddCurrentTextToHistory();
    // The first list entry that starts with the text; -1 when none.
    int FindItemWithPrefix(const QString& text) const;
    // True when a begins with b (case-sensitive).
    static bool StartsWith(const QString& a, const QString& b);

    CInputHistory& History() { return m_history; }
    bool IsCompletionOn() const { return m_completion != 0; }

protected:
    void keyPressEvent(QKeyEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void Init();
    void NoteKey(int key);
    void OnEditUpdate(const QString& text);

    CInputHistory m_history;
    int m_completion = 1;
};
