#pragma once
class QObject;

// Told of notices of a tool window (code 2: the window is going away).
class CWinMessageListener {
public:
    virtual ~CWinMessageListener() = default;
    virtual int OnWindowNotice(QObject* window, int code, int wParam, int lParam) = 0;
};
