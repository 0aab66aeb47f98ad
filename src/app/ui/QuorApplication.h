#pragma once
#include <functional>
#include <QApplication>
#include "GuiExport.h"

// The program's application object. No exception crosses the event loop:
// notify() catches whatever escapes an event handler or a slot reached from
// one, shows it through ReportException / ReportCurrentException and lets
// the program go on with its document. An exception escaping while another
// is being reported (the box's own events) is only logged.
//
//   CQuorApplication(int& argc, char** argv, beforeFirstFont)
//                                             (beforeFirstFont runs once Qt's
//                                              own object exists, before the
//                                              program's font is chosen)
//   bool notify(QObject*, QEvent*) override   (false for an event whose
//                                              handler threw)
//   static int ReportedCount()                exceptions caught so far
class QUORGUI_API CQuorApplication : public QApplication {
    Q_OBJECT
public:
    CQuorApplication(int& argc, char** argv, const std::function<void()>& beforeFirstFont = {});
    ~CQuorApplication() override;

    bool notify(QObject* receiver, QEvent* event) override;

    static int ReportedCount();
};
