#pragma once
#include <vector>
#include <QHash>
#include <QString>
#include "calclib/interface/ModelRows.h"
#include "calclib/interface/LibrarySettings.h"

// One "branch", "description" or "joint" line.
struct CBranchJointRow {
    int kind = 0;
    int spare = 0;
    QString name;
    QString joint;
    int low = 0;
    int high = 0; // 0: no upper bound

    bool Holds(int value) const { return high == 0 ? value >= low : (low <= value && value <= high); }
};

// One "twinning" line: the kits a model combines with, per sales area.
struct CTwinningRow {
    static constexpr int kAreaFlagCount = 17;
    QString model;
    QString firstKit;
    QString secondKit;
    int areaFlags[kAreaFlagCount] = {};
};

// The joints the engine puts at branches and the twinning kits of a model.
class CFirstBranchTable {
public:
    static constexpr const char* kFileName = "ENC_firstbranch.csv";

    // Ends the program when the file is missing; false after a reported read error.
    bool Load(const QString& folder = {});
    void Parse(QByteArrayView text);

    QString GetFirstJointModel(int mapFirst, int value, int refrigerant, int outdoorCode, const QString& outdoorModel) const;
    QString GetBranchJointModel(int value, const QString& seriesCode, int kind) const;
    int GetTwinningKitCount(const QString& model) const;
    int GetTwinningKitModel(const QString& model, QString* kit, int column) const;

private:
    const CTwinningRow* FindTwinningRow(const QString& model) const;

    QHash<QString, QString> m_firstJoints;
    std::vector<CBranchJointRow> m_branchRows;
    std::vector<CBranchJointRow> m_jointRows;
    CModelRows<CTwinningRow> m_twinningRows;
};
