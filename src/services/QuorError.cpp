/*
 * Turns a caught exception into a message box, choosing text and style by the exception's dynamic
 * type. ReportCurrentException rethrows what is in flight to recover that type, then hands it to
 * ReportException. A CQuorError looks up its string id only at that point, and every text but the
 * fixed fatal one is cut before display.
 */
#include "services/QuorError.h"

#include <new>
#include "framework/StringTable.h"
#include "framework/TextCodec.h"

CQuorError::CQuorError(const QString& text, unsigned style) : m_text(text), m_stringId(kUseText), m_style(style)
{
}

CQuorError::CQuorError(UINT stringId, unsigned style) : m_stringId(int(stringId)), m_style(style)
{
}

CQuorError::~CQuorError() = default;

QString CQuorError::GetErrorMessage() const
{
    if (m_stringId == kUseText)
        return m_text;
    return LoadQuorString(UINT(m_stringId));
}

QString TruncateToCodePageBytes(const QString& text, int maxBytes)
{
    const CTextCodec& codec = CTextCodec::Current();
    if (codec.ByteLength(text) <= maxBytes)
        return text;
    // Count character by character so a double-byte character or a
    // surrogate pair is never split.
    qsizetype bytes = 0;
    qsizetype end = 0;
    while (end < text.size()) {
        // A high surrogate at the very end has no partner, so it counts as one unit.
        const qsizetype step = (text[end].isHighSurrogate() && end + 1 < text.size()) ? 2 : 1;
        const qsizetype n = codec.ByteLength(text.mid(end, step));
        // With a limit of 1023 and 1022 bytes counted, a double-byte character would make 1024, so
        // the result stays at 1022.
        if (bytes + n > maxBytes)
            break;
        bytes += n;
        end += step;
    }
    return text.left(end);
}

namespace {
int ShowFatal()
{
    return QuorMessageBox(LoadQuorString(kFatalErrorStringId), kMbOk | kMbIconError);
}

int ShowText(const QString& text, unsigned style)
{
    return QuorMessageBox(TruncateToCodePageBytes(text, kMaxReportBytes), style);
}
} // namespace

int ReportException(const std::exception& e)
{
    try {
        // A cancel has been answered already: there is nothing to tell.
        if (dynamic_cast<const CUserException*>(&e))
            return 0;
        if (dynamic_cast<const CMemoryException*>(&e) || dynamic_cast<const std::bad_alloc*>(&e))
            return ShowFatal();
        // Must precede the CException test: CQuorError derives from it and would lose its own
        // style there.
        if (const auto* q = dynamic_cast<const CQuorError*>(&e))
            return ShowText(q->GetErrorMessage(), q->Style());
        if (const auto* c = dynamic_cast<const CException*>(&e))
            return ShowText(c->GetErrorMessage(), kMbOk | kMbIconWarning);
        return ShowText(QString::fromUtf8(e.what()), kMbOk | kMbIconWarning);
    } catch (...) {
        return 0;
    }
}

int ReportCurrentException()
{
    try {
        // With no exception being handled, this rethrow ends the program through std::terminate.
        throw;
    } catch (const std::exception& e) {
        return ReportException(e);
    } catch (...) {
        return 0;
    }
}
