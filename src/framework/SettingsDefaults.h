#pragma once
#include <QString>
#include <QStringView>
#include "framework/QuorBaseExport.h"
#include "framework/Types.h"

// The user settings that the program and the calculation library share: one
// table of value names, their types and what an absent value means, so the
// two deliverables never disagree on a default.

enum class SettingKind : int { Dword, Text, Binary };

struct SettingInfo {
    const char* name;   // value name as stored, byte for byte
    UINT nameId;        // string-table id of the name; 0 for names fixed in the code
    SettingKind kind;
    bool hasDefault;    // an absent value has a fixed meaning (dwordDefault, or an empty text)
    int dwordDefault;
    int binarySize;     // exact length of a byte record; any other length counts as absent
    bool zeroIsAbsent;  // a stored 0 is no valid value and counts as absent ("hz")
};

// String-table id of the user key "software\quor\vdz".
inline constexpr UINT kSettingsKeyId = 149;

// The whole table, in a fixed order; count through SettingTableSize().
QUORBASE_API const SettingInfo* SettingTable();
QUORBASE_API int SettingTableSize();
// Value names compare without regard to case, as registry names do; null when unknown.
QUORBASE_API const SettingInfo* FindSetting(const QString& name);
QUORBASE_API const SettingInfo* FindSettingById(UINT nameId);

// The shared default of a DWORD value: true and *out set when the table fixes one.
QUORBASE_API bool SettingDefaultInt(const QString& name, int* out);
// The shared default of a text value (empty: no value).
QUORBASE_API QString SettingDefaultText(const QString& name);

// Reads a DWORD value of the user key on every call: the stored value, or the
// shared default when the value is missing, of the wrong type or size, or a 0
// that the table counts as absent; 0 when there is neither.
QUORBASE_API int ReadSettingIntOrDefault(const QString& name);
// Reads a text value of the user key on every call, or its shared default.
QUORBASE_API QString ReadSettingTextOrDefault(const QString& name);
