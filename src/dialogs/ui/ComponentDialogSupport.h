#pragma once
#include <QString>
#include "GuiExport.h"

class QComboBox;
class QLineEdit;
class QLabel;
class CSystem;

// Steps the component dialogs share: the piping length and bends in the
// user's units, the existing pipe-size lists of the replacement series, the
// Q-BUS address text and check, and the unit data sheet.
class QUORGUI_API CComponentDialogSupport {
public:
    // The unit data sheet dialog; its data is the model or key (QString*).
    static constexpr int kUnitDataPdfDialogId = 170;

    // The length edit shows metres or feet ("%.1f") and the unit label
    // follows; the bends edit "%d". ReadLength gives metres again.
    static void ShowLength(QLineEdit* edit, QLabel* unit, double metres);
    static double ReadLength(const QLineEdit* edit);
    static void ShowBends(QLineEdit* edit, int bends);
    // The filters of the length (999.9), bends (99) and address (999) edits.
    static void FilterLengthAndBends(QLineEdit* length, QLineEdit* bends);
    static void FilterAddress(QLineEdit* address);

    // "Auto" and the usable existing sizes of the series' rows for the
    // position and line (0 liquid, 1 gas), in the inch setting of the
    // system's centralized-control system; selects the stored size (mm) by
    // its exact text, "Auto" when it is 0 or not listed.
    static void FillPipeSizes(QComboBox* list, CSystem* system, const QString& series, int position, int line,
                              double storedMm, Qt::CaseSensitivity cs = Qt::CaseSensitive);
    // The chosen size in mm; "Auto" (the first entry) and an unknown text give 0.
    static double ReadPipeSize(const QComboBox* list, CSystem* system);
    // The two lines of the reuse check result, liquid first.
    static QString ReuseResult(int liquidStatus, int gasStatus);
    static bool InchUnits(CSystem* system);

    // The address text: empty for -1.
    static QString AddressText(int address);
    // Empty text -1, else the number; ok false for a number outside lo..hi
    // (-1 always passes), after message 473 with lo and hi.
    static int ReadAddress(const QLineEdit* edit, int lo, int hi, bool* ok);

    // Opens the unit data sheet dialog for the model or key.
    static void OpenUnitData(const QString& modelOrKey);
};
