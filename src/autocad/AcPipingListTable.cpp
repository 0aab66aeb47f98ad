#include "autocad/AcPipingListTable.h"

void CAcPipingListTable::Reset()
{
    m_pipes.clear();
    m_joints.clear();
    m_headers.clear();
    m_water.clear();
}

void CAcPipingListTable::Add(QHash<QString, int>& map, const QString& text)
{
    if (text.isEmpty() || map.contains(text))
        return;
    // The counter of a map is its size: nothing is ever removed but by Reset.
    map.insert(text, int(map.size()));
}

void CAcPipingListTable::Export(const QHash<QString, int>& map, QStringList& out)
{
    for (auto it = map.begin(); it != map.end(); ++it) {
        while (out.size() <= it.value())
            out.append(QString());
        out[it.value()] = it.key();
    }
}
