#pragma once
#include "autocad/AcScrBaseGenerator.h"

class CHubItem;
class CHubSkeleton;
class CQuorProjectDoc;

// The LAN connection sheet of a document: the tree laid out left to right,
// a hub's children 80 to its right, 25 apart downwards.
class QUORENGINE_API CAcScrHubGenerator : public AcScrBaseGenerator {
public:
    CAcScrHubGenerator(const CHubSkeleton* tree, int version, const CQuorProjectDoc* document = nullptr);
    int Generate();
    void DrawItem(const CHubItem* item, double& x, double& y, bool attached);

    static QString AddressText(quint32 ip);

private:
    QString ItemText(const CHubItem* item) const;
    void ItemTexts(const QString& text, const QString& address, double x, double y);
    const CHubSkeleton* m_tree; // not owned
    const CQuorProjectDoc* m_document; // not owned
};
