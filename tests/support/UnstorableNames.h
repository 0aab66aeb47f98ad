#pragma once
// Names a UTF-8 list may carry that the Western code page cannot store, with
// the characters the refusal must name, as it quotes them.
#include <QByteArray>
#include <QString>

namespace tess_support {

inline const QByteArray kLodzUtf8 = "\xC5\x81\xC3\xB3" "d\xC5\xBA";                       // Łódź
inline const QByteArray kCentreUtf8 = "\xD0\xA6\xD0\xB5\xD0\xBD\xD1\x82\xD1\x80";           // Центр
inline const QString kLodzMissing = QString::fromUtf8("\"\xC5\x81\" \"\xC5\xBA\"");         // "Ł" "ź"
inline const QString kCentreMissing =
    QString::fromUtf8("\"\xD0\xA6\" \"\xD0\xB5\" \"\xD0\xBD\" \"\xD1\x82\" \"\xD1\x80\"");  // "Ц" "е" "н" "т" "р"

}  // namespace tess_support
