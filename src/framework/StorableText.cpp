/*
 * Finds the characters a code page would lose, by encoding and decoding text and comparing the
 * result, and words them into the message for a refused import line.
 */
#include "framework/StorableText.h"

#include <QStringList>
#include "framework/StringTable.h"
#include "framework/TextCodec.h"

QString UnencodableCharacters(const CTextCodec& codec, const QString& text)
{
    // Most texts are whole: one round trip says so.
    if (codec.Decode(codec.Encode(text)) == text)
        return {};
    QString missing;
    for (qsizetype i = 0; i < text.size();) {
        // A surrogate pair is tested as one character, since neither half alone can be encoded.
        const qsizetype len = text.at(i).isHighSurrogate() && i + 1 < text.size() && text.at(i + 1).isLowSurrogate() ? 2 : 1;
        const QString one = text.mid(i, len);
        i += len;
        // ASCII passes through both conversions unchanged, so skipping it just saves work.
        if (one.at(0).unicode() < 0x80 || missing.contains(one))
            continue;
        if (codec.Decode(codec.Encode(one)) != one)
            missing += one;
    }
    return missing;
}

QString UnstorableCharacters(const QString& text)
{
    return UnencodableCharacters(CTextCodec::Current(), text);
}

QString QuoteEachCharacter(const QString& characters)
{
    QStringList each;
    for (qsizetype i = 0; i < characters.size();) {
        const qsizetype len = characters.at(i).isHighSurrogate() && i + 1 < characters.size() ? 2 : 1;
        each.append(QStringLiteral("\"%1\"").arg(characters.mid(i, len)));
        i += len;
    }
    return each.join(QLatin1Char(' '));
}

QString UnstorableImportText(int line, const QString& heading, const QString& text)
{
    // The name and the test use one codec, so the message agrees with itself even if SetCurrent
    // runs meanwhile.
    const CTextCodec& codec = CTextCodec::Current();
    // One pass of arguments: a heading or a character may hold "%1".
    return LoadQuorString(kMsgUnstorableImport)
        .arg(QString::number(line), heading, QString::fromLatin1(codec.CodePage()),
             QuoteEachCharacter(UnencodableCharacters(codec, text)));
}
