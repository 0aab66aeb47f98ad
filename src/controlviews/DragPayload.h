#pragma once
#include <QString>
#include "EngineExport.h"

class CGeneralSpec;
class QMimeData;

// The text a toolbox drag carries: "__QUOR_ODA_" + the record's key text +
// "__", as plain text and nothing else.
inline constexpr char kDragPayloadPrefix[] = "__QUOR_ODA_";

QUORENGINE_API QString MakeDragPayloadText(const CGeneralSpec& spec);
// Puts the payload into the data as its only format.
QUORENGINE_API void WriteDragPayload(QMimeData* data, const CGeneralSpec& spec);
// The carried key text: the plain text without as many leading characters
// as the prefix has and without its last two (the prefix is not compared).
// False, and the text untouched, when the data holds no plain text.
QUORENGINE_API bool ReadDragPayload(const QMimeData* data, QString* keyText);
// The same rule on a text already taken from the data.
QUORENGINE_API QString StripDragPayload(const QString& text);
