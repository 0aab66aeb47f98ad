#pragma once
#include <QHash>
#include <QString>
#include <QStringList>
#include "EngineExport.h"

// The symbols of the piping list: pipe sizes "P%d", joint and kit models
// "J%d", header models "H%d" and water pipe sizes "W%d", numbered in the
// order the parts collector first met each text.
class QUORENGINE_API CAcPipingListTable {
public:
    void Reset();
    void AddPipeSize(const QString& text) { Add(m_pipes, text); }
    void AddJoint(const QString& text) { Add(m_joints, text); }
    void AddHeader(const QString& text) { Add(m_headers, text); }
    void AddWaterPipe(const QString& text) { Add(m_water, text); }
    // Index + 1; 0 for a text never added.
    int GetPipeSymbol(const QString& text) const { return m_pipes.value(text, -1) + 1; }
    int GetJointSymbol(const QString& text) const { return m_joints.value(text, -1) + 1; }
    int GetHeaderSymbol(const QString& text) const { return m_headers.value(text, -1) + 1; }
    int GetWaterPipeSymbol(const QString& text) const { return m_water.value(text, -1) + 1; }
    void ExportPipeSizes(QStringList& out) const { Export(m_pipes, out); }
    void ExportJoints(QStringList& out) const { Export(m_joints, out); }
    void ExportHeaders(QStringList& out) const { Export(m_headers, out); }
    void ExportWaterPipes(QStringList& out) const { Export(m_water, out); }

private:
    static void Add(QHash<QString, int>& map, const QString& text);
    static void Export(const QHash<QString, int>& map, QStringList& out);
    QHash<QString, int> m_pipes, m_joints, m_headers, m_water;
};
