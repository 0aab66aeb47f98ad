#pragma once
#include <cstdint>
#include <QString>
#include "EngineExport.h"

class CArchive;
class CInts;
class CUniqueId;

// The one-line text form of control items (the arrangement sheet's cell
// records) and the address lists all control items share.
namespace control_text {

// Limits of the form: a longer text or a larger number would read back as
// another item.
inline constexpr int kMaxTextLength = 9999;

// Appends the text's length as "%.4d" and the text; a text of 10000
// characters or more raises the invalid-argument exception.
QUORENGINE_API void AppendL4(QString& out, const QString& text);
// Appends value with at least digits digits (1 or 2); a value outside
// 0 .. 10^digits - 1 raises the invalid-argument exception.
QUORENGINE_API void AppendNumber(QString& out, int value, int digits);
// Every address followed by ":".
QUORENGINE_API void AppendAddresses(QString& out, const CInts& addresses);
// The unsigned IP address preceded by the count of its digits ("%.2d").
QUORENGINE_API void AppendIp(QString& out, std::uint32_t ip);

// Reads fields one after the other from a start position. Characters beyond
// the end read as none, so a cut-short text leaves its fields empty or 0.
class QUORENGINE_API CTextReader {
public:
    CTextReader(const QString& text, int position) : m_text(text), m_pos(position < 0 ? 0 : position) {}
    void ReadId(CUniqueId& id);
    QString ReadL4();
    int ReadNumber(int digits);
    std::uint32_t ReadIp();
    // Empties the list; the rest of the text, cut at every ":"; returns the
    // text's end.
    int ReadAddresses(CInts& addresses);
    int Position() const { return m_pos; }

private:
    QString Take(int n);
    const QString& m_text;
    int m_pos;
};

// Leading blanks, an optional sign and decimal digits, stopping at the first
// other character; 0 when there is no digit.
QUORENGINE_API int LeadingInt(const QString& text);

// --- address lists ---
// Entry i; -1 beyond the list. A negative index is an invalid argument.
QUORENGINE_API int GetAddressAt(const CInts& addresses, int i);
// Grows the list with -1 entries when i lies beyond it.
QUORENGINE_API void SetAddressAt(CInts& addresses, int i, int value);
// count entries first, first + 1, ...; -1 each when first is -1, except
// that a list naming no address stays as it is when the run names none.
QUORENGINE_API void AssignAddressRun(CInts& addresses, int first, int count);

// --- checks of a record just read ---
// A network address: -1 for none, else 0 to this.
inline constexpr int kMaxNetworkAddress = 65535;
// Addresses outside -1 .. kMaxNetworkAddress refuse the file.
QUORENGINE_API void CheckStoredAddresses(const CInts& addresses);
// A text or number the text form cannot carry refuses the file.
QUORENGINE_API void CheckStoredText(const QString& text);
// A stored name of a control system, group or controller is no longer than
// the longest the dialogs accept (40 characters, the group's).
inline constexpr int kMaxStoredNameLength = 40;
QUORENGINE_API void CheckStoredName(const QString& name);
QUORENGINE_API void CheckStoredNumber(int value, int digits);

} // namespace control_text

class QImage;
namespace control_text {
// Loads the bitmap resource into the picture; 1 when one was made, else 0
// and the picture stays.
QUORENGINE_API int LoadBitmapPicture(int bitmapId, QImage* picture);
} // namespace control_text
