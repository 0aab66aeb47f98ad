#pragma once
#include <map>
#include <vector>
#include <QString>
#include "autocad/AcScrDrawer.h"

class CDevice;
class CDVControllerArray;
class CPipeDevice;

// A heat-recovery system (Q3, WQ3, ZVQ3, HVN) with one branch controller:
// the controller and its ports, the units in a row below it, each unit's
// branch line up to its port, the joints that share a port or join two
// ports, the symbols, the main pipe and the transmission line.
//
// The polylines, port groups and per-port tables grow with the system:
// a system of any size draws without writing past a table.
class QUORENGINE_API CAcScrQ3Drawer : public CAcScrDrawer {
public:
    struct Point {
        double x, y;
    };
    // Units on one port: a single unit (-1), a pair (1), the head of a
    // chain (3) or a further link of it (2).
    struct PortGroup {
        int sequence = -1, polyline = -1, first = -1, last = -1, port = -1;
        double kind = -1;
    };

    explicit CAcScrQ3Drawer(CAcScrGeneratorImpl* generator) : CAcScrDrawer(generator) {}
    void Draw(CSystem* system) override;                                                              // 1
    virtual void DrawUnits(int n, int m);                                                             // 2
    virtual void LayoutUnits(int n, int m, int rowLimit, double baseY);                               // 3
    virtual void DrawPortLines(int count);                                                            // 4
    virtual void DrawReducerJoint1(double x, double y, int a, int first, int last, int k);           // 5
    virtual void DrawReducerJoint2(double x, double y, int a, int first, int last, int k);           // 6
    virtual void DrawReducerJoint3(int a, int first, int last, int k);                               // 7
    virtual void DrawReducerJoint4(double x, double y, int a, int first, int last, int k);           // 8
    virtual void DrawUnitTextRow1(double x, double y, int polyline, int mode);                       // 9
    virtual void DrawUnitTextRow2(double x1, double y1, double x2, double y2, int polyline);         // 10
    virtual void DrawUnitTextRow3(int polyline, double x, double y);                                 // 11
    virtual void Finish();                                                                            // 12
    virtual int GetCapacityIndex(int i);                                                              // 13
    virtual int GetPortValue(int i);                                                                  // 14
    virtual int GetJointSymbol(const QString& model);                                                 // 15
    virtual void Prepare(CSystem* system);                                                            // 16
    virtual int GetIndoorPipeSymbol(int i);                                                           // 17
    virtual int GetPortPipeSymbol(int selector, int port, int kind);                                  // 18
    virtual QString DrawPortPipeSizes(int selector, int port, int kind);                              // 19

    void DrawPowerSupply(double x);
    CPipeDevice* FindPortPipe(CDevice* controller, int port, int kind);
    QString GetPortJointModel(int port, int kind);
    int GetPortCount();

    // --- tables, 1-based, grown on use ---
    std::vector<std::vector<Point>> polylines;
    std::vector<PortGroup> groups;
    std::vector<double> capacityIndexes;
    std::vector<double> portTotals;
    std::vector<int> mergeKinds;
    std::vector<QString> portLabels;
    std::vector<QString> reuseMarks;

    CDVControllerArray* portTable = nullptr; // the generator's
    double unitOriginX = 0;                  // Xu
    double controllerX = 0;
    double outdoorOriginX = 0;               // Xo
    int outdoorCode = 0;
    int feetFlag = 0;
    int outdoorUlFlag = 0;
    int portCount = 0;
    double charWidth = 2.0, textHeight = 2.5;
    double portPitch = 5.0, rowStep = 3.0;
    QString twoPortJointLabel, portJointLabel, fourWayJointLabel;
    double lowestLabelRow = 0;
    int pipeLabelsOff = 0;
    int reuseMarksOff = 1;

protected:
    // The main pipe's symbols where it comes down at xm, and the reuse marks
    // beside them when they are on.
    void AddMainPipeLabels(double xo, double yo, double xm);
    // What one layout covers: a controller and its range of units.
    struct Layout {
        int firstUnit = 1, lastUnit = 0;  // 1-based, inclusive
        double firstColumnX = 0;
        CDevice* controller = nullptr;
        int portBase = 1;                 // 1, 17 or 33
        double controllerX = 0;           // x of the controller and of its first port
        bool cableLabel = true;
        int selector = 1;
        int sequenceBase = 0;
        bool main = true;
        bool mergeSymbol = true;          // "Q3GORYU" within the layout
        bool waterLabels = true;          // "W%d" for the water pipes of HVN
        bool hvnReducer = false;          // the small-unit reducer also for HVN
        bool presetPortJoints = false;
        bool onControlLayer = false;      // the sub layouts draw their lines from layer 4
    };
    void RunLayout(const Layout& layout, int n, int rowLimit, double baseY);
    // What ends a layout: its polylines drawn.
    virtual void EndLayout(const Layout& layout, int count);
    std::vector<Point>& Poly(int i);
    Point LastPoint(int i);
    PortGroup& Group(int k);
    double& PortTotal(int port);
    int& MergeKind(int port);
    QString& Label(int i);
    QString& Reuse(int i);
    double Capacity(int i) const;
    CIndoorDevice* UnitAt(int i) const; // 1-based
    int RefrigerantCode() const;
    CDevice* MainController() const;
    void WritePolylineLabels(int e, double x, double y);
    void WriteJointLabel(double x, double y, int k);
    QString PortJointLabelFor(int k);
    void InsertControllerBlock(CDevice* controller, double x, bool cableLabel);
    void ReducerJoint1(double x, double y, int a, int last, int k, bool big);
    void PairOrChainHead(double x, double y, int a, int first, int last, int k, bool head);
    // Port joint labels set before the layout, by port group.
    std::map<int, QString> presetLabels;
    bool reducerJointLabelAlways = false; // the big drawer writes it for HVN too
};

// The same family with a main branch controller and up to two sub
// controllers: the main controller's units first, then each sub
// controller's to their right in the same row.
class QUORENGINE_API CAcScrBIGQ3Drawer : public CAcScrQ3Drawer {
public:
    explicit CAcScrBIGQ3Drawer(CAcScrGeneratorImpl* generator);
    void Draw(CSystem* system) override;                                                          // 1
    void LayoutUnits(int n, int m, int rowLimit, double baseY) override;                          // 3
    void DrawReducerJoint1(double x, double y, int a, int first, int last, int k) override;      // 5
    void Prepare(CSystem* system) override;                                                       // 16
    virtual void DrawControllerUnits(const QString& outdoorModel, int n, int m, int w1, int w2, int e,
                                     int sub1PortCount);                                          // 20
    virtual void LayoutSub1Units(int n, int m, int rowLimit, double baseY, int w1, int e, int sub1PortCount); // 21
    virtual void DrawPortLinesOnControlLayer(int count);                                          // 22, 24
    virtual void LayoutSub2Units(int n, int e, int rowLimit, double baseY, int w1, int w2);        // 23
    virtual void DrawOutdoorTwinning(double xo, double xu);                                       // 25
    void EndLayout(const Layout& layout, int count) override;
    void LayoutMainAndSubs(const QString& outdoorModel, int n, int m, int w1, int w2, int e, int mainPortCount);

    int hasSubController = 0;
    int hasSecondSubController = 0;
    double sub1ConnectionX = 0;
    int hasGroupRemoteControllers = 0;
    int spare1 = 0, spare2 = 1;
    int mainUnitLimit = 0;

    // Minimum columns of a controller symbol by its port count.
    static int MinimumColumns(bool main, int ports);

private:
    int ColumnsOf(int from, int to) const; // units [from, to), 0-based
    int OutdoorLevel() const;
    bool IsTwinCode() const;
    int c1 = 0, c2 = 0;
    int subLayoutEnd = 0;
};
