#pragma once
#include <QString>
#include "EngineExport.h"
#include "calclib/interface/CheckRules.h"
#include "framework/Types.h"


// The text of a failed-rule record: one line per failed rule, in the fixed
// order of the message table (not the byte order), each ending in "\n".
QUORENGINE_API QString FormatCheckSystemMessages(const BYTE* record, int ulFlag);
// That text in a message box with the error icon.
QUORENGINE_API void ShowCheckSystemErrors(const BYTE* record, int ulFlag);
// The byte of each line of the table, in message order (tests and exports).
QUORENGINE_API int CheckSystemMessageCount();
QUORENGINE_API int CheckSystemMessageByte(int order);
