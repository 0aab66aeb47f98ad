#pragma once
#include <QString>

#include "catalogue/CatalogueLookup.h"
#include "support/HangDevice.h"

// A device of the catalogue's model, of its own item kind, hung at branch i.
inline CDevice* HangModel(CDevice* parent, int i, const char* model)
{
    const QString name = QString::fromLatin1(model);
    return HangDevice(parent, i, GetItemKindOfModel(name), name);
}

// Two grouped units on a joint of a K system of the reference catalogue,
// laid out and recalculated: a system that passes its check.
inline void BuildPassingKSystem(CSystem* s)
{
    s->GetRoot()->SetModel(QStringLiteral("TAVK-P200YHM-A"));
    CDevice* joint = HangModel(s->GetRoot(), 0, "BQJ-Y102S-G2");
    s->PutInNewGroup(HangModel(joint, 0, "ROLA-P50DJQ-N"));
    s->PutInNewGroup(HangModel(joint, 1, "ROLB-P63DWFT-N"));
    s->Relayout();
    s->Recalculate(nullptr, 0);
}
