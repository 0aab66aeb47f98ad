#pragma once
#include <QString>
#include <QStringList>
#include "EngineExport.h"
#include "framework/Types.h"
#include "rooms/InitIndoorRow.h"

class CDeviceSpec;

// The rules of the indoor model picker that the input dialogs of the grid
// and the Single Input of a room share: which series, types and models they
// offer, the choice by demanded capacity, the capacity texts, the series-mix
// check and the default group. Every list walks the application's device
// catalogue in catalogue order; availability is that of the configured
// sales area, read once per call.
class QUORENGINE_API CIndoorModelPicker {
public:
    // Capacity basis of the three radio buttons.
    enum Basis : int { kCoolingTotal = 0, kCoolingSensible = 1, kHeating = 2 };
    // The user's capacity unit, numbered as CDisplayUnits numbers it.
    enum Unit : int { kKw = 0, kKcalH = 1, kBtuH = 2 };
    // Answers of CheckSeriesMix.
    enum Mix : int { kNoMix = 0, kMixInOutdoorUnit = 1, kMixInGroup = 2 };

    static constexpr const char* kHybridSeries = "HVN";

    // "HVN" without regard to case.
    static bool IsHybridSeriesCode(const QString& series);
    // Air-to-water heat exchanger and booster units (item kinds 77 and 78).
    static bool IsAirToWater(const CDeviceSpec* spec);

    // The series codes offered, in the order their first usable record comes:
    // "" for the main line, "HVN" for the hybrid line.
    static QStringList SeriesCodes();
    // The list texts of a series code, and back (the hybrid text without regard to case).
    static QString SeriesText(const QString& seriesCode);
    static QString SeriesCodeOfText(const QString& text);

    // Catalogue type names of the series in catalogue order, a type again
    // after a run of another; air-to-water types left out on request.
    static QStringList TypeList(const QString& series, bool skipAirToWater);
    // Models of the series and type that are available and released.
    static QStringList ModelList(const QString& series, const QString& typeName);
    // The qualifying models for a demand per unit in the user's unit (kcal/h
    // is turned into kW; BTU/h is compared with the records' BTU/h values).
    // Empty when none qualifies.
    static QStringList SelectByCapacity(const QString& series, const QString& typeName, double demand, int basis,
                                        int unit);
    // The record's capacity of a basis, in BTU/h or in kW.
    static double CapacityOf(const CDeviceSpec* spec, int basis, bool btu);
    // The three texts of "Specification ( Testing condition )": total,
    // sensible (empty for a sensible value of 0) and heating.
    static QStringList CapacityTexts(const CDeviceSpec* spec, int unit);
    // The unit caption beside the capacity field.
    static QString UnitCaption(int unit);
    // The user's capacity unit from the settings.
    static int UserCapacityUnit();

    // 1 when no released indoor model of the main line is available.
    static int HasNoAvailableModel();

    // Whether new rows of the series with these texts would mix the lines in
    // an outdoor unit or a group of the grid's rows; skipRow is the row being
    // changed (-1 for none).
    static int CheckSeriesMix(const CInitIndoorRows& rows, int skipRow, const QString& series, const QString& outdoor,
                              const QString& control, const QString& group);
    // The message id of CheckSeriesMix's answer; 0 for none.
    static UINT SeriesMixMessage(int mix);
    // The checks of Add in order: series mix, then empty group, outdoor unit
    // and centralized control. The message id of the first failure, or 0.
    static UINT ValidateAdd(const CInitIndoorRows& rows, int skipRow, const QString& series, const QString& group,
                            const QString& outdoor, const QString& control);

    // n + 1 for a list of n entries, raised while an entry has that text.
    static QString DefaultGroup(const QStringList& groupEntries);
    // The distinct texts of one column of the rows, in row order.
    static QStringList DistinctTexts(const CInitIndoorRows& rows, QString CInitIndoorRow::*field);
    // The leading number of a text ("" and letters read 0), as the fields are read.
    static double LeadingNumber(const QString& text);
    static int LeadingInteger(const QString& text);
};
