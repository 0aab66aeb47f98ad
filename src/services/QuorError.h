#pragma once
#include <exception>
#include <QString>
#include "EngineExport.h"
#include "framework/Exceptions.h"
#include "framework/Types.h"
#include "framework/UiHooks.h"

// The program's own error: a failure the user must see, thrown by a command
// and shown by the handler that catches it (ReportException). It carries a
// text, or the string-table id of its text, and the message-box style.
class QUORENGINE_API CQuorError : public CException {
public:
    static constexpr int kUseText = -1;
    static constexpr unsigned kDefaultStyle = kMbIconWarning; // 48

    explicit CQuorError(const QString& text, unsigned style = kDefaultStyle);
    // The text of a string-table id, loaded when the error is shown; an id
    // the table lacks shows an empty text.
    explicit CQuorError(UINT stringId, unsigned style = kDefaultStyle);
    ~CQuorError() override;

    QString GetErrorMessage() const override;

    const QString& Text() const { return m_text; }
    int StringId() const { return m_stringId; }
    unsigned Style() const { return m_style; }

private:
    QString m_text;
    int m_stringId = kUseText;
    unsigned m_style = kDefaultStyle;
};

// Longest message the reporter shows, in bytes of the code page.
inline constexpr int kMaxReportBytes = 1023;
// String id of the fixed message for memory and resource exhaustion.
inline constexpr UINT kFatalErrorStringId = 192;

// Shows a caught exception and returns the message-box answer: memory
// exhaustion with the fixed message 192 and the error icon, a CQuorError
// with its own style, any other exception with its message and the warning
// icon. Messages longer than 1023 bytes are cut. A failure while reporting
// is swallowed and answers 0.
QUORENGINE_API int ReportException(const std::exception& e);
// The same for the exception being handled, in a catch (...) block; an
// exception of no known kind shows nothing and answers 0.
QUORENGINE_API int ReportCurrentException();

// Cuts a text to at most maxBytes bytes of the current code page without
// splitting a character.
QUORENGINE_API QString TruncateToCodePageBytes(const QString& text, int maxBytes);
