#pragma once
#include <QPixmap>
#include <QString>
#include "EngineExport.h"

// The drag source shared by the controller toolbox and the arrangement
// sheet: whether the place under the mouse accepts the dragged model, why
// not when a rule refuses it, and the model's two cursors for an allowed and
// a refused drop.
class QUORENGINE_API CDropController {
public:
    class QUORENGINE_API CMyDropSouce {
    public:
        CMyDropSouce() = default;
        void SetDropAllowed(int allowed) { m_allowed = allowed; }
        int IsDropAllowed() const { return m_allowed; }
        // The message of the rule that refuses the place under the mouse;
        // empty where nothing is refused or no rule has a message.
        void SetRefusal(const QString& text) { m_refusal = text; }
        const QString& Refusal() const { return m_refusal; }
        void SetAllowedCursor(const QPixmap& cursor) { m_allowedCursor = cursor; }
        void SetRefusedCursor(const QPixmap& cursor) { m_refusedCursor = cursor; }
        const QPixmap& AllowedCursor() const { return m_allowedCursor; }
        const QPixmap& RefusedCursor() const { return m_refusedCursor; }
        // The cursor the feedback shows now (remembered); null: the system's.
        const QPixmap& GiveFeedback()
        {
            m_lastShown = m_allowed ? m_allowedCursor : m_refusedCursor;
            return m_lastShown;
        }
        const QPixmap& LastShown() const { return m_lastShown; }
        // Continue-drag query: 0 continue, 1 drop, 2 cancel.
        enum : int { kContinue = 0, kDrop = 1, kCancel = 2 };
        int QueryContinueDrag(bool escapePressed, bool leftDown, bool rightDown) const
        {
            if (escapePressed || (leftDown && rightDown))
                return kCancel;
            if (leftDown || rightDown)
                return kContinue;
            return m_allowed ? kDrop : kCancel;
        }
        void Reset()
        {
            m_allowed = 0;
            m_refusal.clear();
            m_allowedCursor = QPixmap();
            m_refusedCursor = QPixmap();
            m_lastShown = QPixmap();
        }

    private:
        int m_allowed = 0;
        QString m_refusal;
        QPixmap m_allowedCursor;
        QPixmap m_refusedCursor;
        QPixmap m_lastShown;
    };
};
