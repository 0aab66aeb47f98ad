#pragma once
#include <QString>
#include "EngineExport.h"

class CDeviceSpec;
class CDeviceSpecCatalogue;

// Look-ups of device records by model name through the device catalogue of
// the application object (null, or -1, when there is none or no record).
QUORENGINE_API CDeviceSpecCatalogue* GetAppDeviceSpecCatalogue();
QUORENGINE_API CDeviceSpec* FindDeviceSpec(const QString& model);
QUORENGINE_API CDeviceSpec* FindDeviceSpecOfSeries(const QString& model, const QString& series);
QUORENGINE_API CDeviceSpec* FindDeviceSpecOfKind(const QString& model, int specKind);
QUORENGINE_API CDeviceSpec* FindDeviceSpecOfKindAndSeries(const QString& model, const QString& series, int specKind);
// The item kind of the model's unit type name; -1 when the model is unknown.
QUORENGINE_API int GetItemKindOfModel(const QString& model);
QUORENGINE_API int GetItemKindOfModelAndKind(const QString& model, int specKind);
// The localized unit type name of an item kind; 0 (out unchanged) when it has none.
QUORENGINE_API int LoadItemKindTypeName(int itemKind, QString* out);
// The model of the first record of the series and item kind (indoor kinds,
// branch kinds and the sub branch controller); out unchanged when none.
QUORENGINE_API void GetFirstModelOfItemKind(const QString& series, int itemKind, QString* out);
// The same on a given catalogue.
QUORENGINE_API void GetFirstModelOfItemKindIn(const CDeviceSpecCatalogue& catalogue, const QString& series,
                                              int itemKind, QString* out);
