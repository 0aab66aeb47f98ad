#pragma once
#include <QString>
#include "framework/QuorBaseExport.h"
#include "framework/Types.h"

class CTextCodec;

// Whether a text can go into the project: the project and its reports store
// texts as bytes of the code page in force, and a character it lacks would
// be saved as '?' without a word. Typed text and imported text follow this
// one rule.

// The characters of text the code page cannot hold (those that do not
// survive an encode and decode), each once, in order of first use; empty
// when the text can be stored.
QUORBASE_API QString UnencodableCharacters(const CTextCodec& codec, const QString& text);
// The same for the code page in force.
QUORBASE_API QString UnstorableCharacters(const QString& text);
// Each of the characters in double quotes, for a message.
QUORBASE_API QString QuoteEachCharacter(const QString& characters);
// Why an import refuses a file for a text the code page in force cannot
// hold: the file's line, the heading of the text's column, the code page
// and the characters (the string kMsgUnstorableImport), one wording for
// every import whose columns have headings.
inline constexpr UINT kMsgUnstorableImport = 40093;
QUORBASE_API QString UnstorableImportText(int line, const QString& heading, const QString& text);
