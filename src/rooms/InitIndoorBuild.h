#pragma once
#include <QString>
#include "EngineExport.h"
#include "framework/Types.h"
#include "rooms/InitIndoorRow.h"

class CQuorProjectDoc;

// OK of the Indoor Unit Input Dialog: the grid's rows become the project.
// The starting control system gives way to one control system per distinct
// "Centralized Control" text, each with one refrigerant system per distinct
// outdoor-unit name and one group per distinct group text, first appearance
// fixing every order; each row becomes an indoor unit in its group, waiting
// in its system's box. Every check runs before anything changes.
class QUORENGINE_API CInitIndoorBuild {
public:
    static constexpr int kMaxUnitsPerControlSystem = 50;
    // The input dialog that ends in this build, run on the document.
    static constexpr int kDialogId = 197;

    struct SRefusal {
        UINT messageId = 0; // 0: the rows pass
        QString model;      // the unknown model's name
        QString control;    // the centralized control with too many units
        int line = 0;       // its first row over the limit, from 1
        // Units of series no one system takes together: the outdoor unit,
        // the first row of its series (firstLine, firstModel) and the row of
        // another (line, model).
        QString outdoor;
        int firstLine = 0;
        QString firstModel;
        // More units on one outdoor unit than any outdoor unit of their series
        // takes: the system type and that most.
        QString type;
        int most = 0;
        QString Text() const;
    };

    static SRefusal Validate(const CInitIndoorRows& rows);
    // Validates and, on a refusal, shows its message (error icon) and
    // answers false with nothing changed; otherwise builds and answers true.
    static bool Run(CQuorProjectDoc& doc, const CInitIndoorRows& rows, int autoPiping);
    // The build itself, on rows that passed.
    static void Build(CQuorProjectDoc& doc, const CInitIndoorRows& rows, int autoPiping);
    // The UL code of a system whose first row has this model: the model's UL
    // flag in the regions whose systems may be UL (RegionAllowsUl), else -1.
    static int UlCodeOf(const QString& model, const QString& area);
    // A usable model: in the catalogue, available and an indoor unit.
    static bool IsKnownIndoorModel(const QString& model);
    // The series of a row's unit: the row's own (the input dialogs give it),
    // else that of the model's indoor record ("" for the main line).
    static QString SeriesOf(const CInitIndoorRow& row);
    // The system type the row's unit needs (SystemTypeOfIndoorSeries).
    static QString SystemTypeOf(const CInitIndoorRow& row);
    // The most indoor units an outdoor unit for the row's unit takes, over
    // the released outdoor models of its series sold in the region; 0 when
    // none is (nothing to compare with).
    static int MostUnitsOnOneOutdoor(const CInitIndoorRow& row);
};
