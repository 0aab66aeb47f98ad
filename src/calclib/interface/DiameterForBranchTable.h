#pragma once
#include <vector>
#include <QString>
#include <QStringList>

// A "branch" line: three diameters by outdoor code and capacity range, and
// the models to which the user's pipe-size choices apply ("ALL" for every one).
struct CBranchPipeRow {
    int outdoorCode = 0;
    int spare = 0;
    QString name;
    int low = 0;
    int high = 0; // 0: no upper bound
    double diameter1 = 0.0;
    double diameter2 = 0.0;
    double diameter3 = 0.0;
    QStringList models;
};

// A "dv" line: diameters below a main branch controller.
struct CDvPipeRow {
    int low = 0;
    int high = 0;
    double diameter1 = 0.0;
    double diameter2 = 0.0;
    double diameter3 = 0.0;
    int refrigerant = 0;
    int variant = 0;
};

// An "outdoor" line: two outdoor-pipe diameters chosen by a threshold.
struct COutdoorPipeRow {
    int outdoorCode = 0;
    double threshold = 0.0;
    double upperDiameter = 0.0;
    double lowerDiameter = 0.0;
};

class CDiameterForBranchTable {
public:
    static constexpr const char* kFileName = "ENC_diameterForBranch.csv";

    bool Load(const QString& folder = {});
    void Parse(QByteArrayView text);

    bool GetMainPipeDiameters(int capacity, int outdoorCode, double& first, double& second, double& third,
                              const QString& outdoorModel) const;
    bool FindBranchDiameters(int capacity, double& first, double& second, double& third, int refrigerant,
                             int variant) const;
    bool GetOutdoorDiameter(int outdoorCode, double value, double& diameter, int kind) const;
    bool GetOutdoorDiameterStep(int outdoorCode, double& value, double& diameter) const;

private:
    std::vector<CBranchPipeRow> m_branchRows;
    std::vector<CDvPipeRow> m_dvRows;
    std::vector<COutdoorPipeRow> m_outdoorRows;
};
