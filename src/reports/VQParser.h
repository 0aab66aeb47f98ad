#pragma once
#include <memory>
#include <vector>
#include <QString>
#include <QStringList>
#include "EngineExport.h"

class CQuorProjectDoc;

// The parser of the two outside lists that start a project: the room list
// of the load-calculation software (ReadRoomCsv, ApplyRoomData) and, later,
// the quotation. It lives on the stack of one import and reads the file
// whole before anything reaches the settings or the document.
class QUORENGINE_API CVQParser {
public:
    static constexpr qint64 kMaxBytes = 16 * 1024 * 1024;

    struct CVQRoom {
        QString name;
        double values[6] = {}; // cooling total, sensible, heating; cooling dry, wet, heating dry bulb
    };

    CVQParser();
    ~CVQParser();

    // 1 when the file was read; 0 (after its one message) when it could not
    // be opened or a line broke the format.
    int ReadRoomCsv(const QString& path);
    int ReadRoomBytes(const QByteArray& bytes);
    // Writes the region, the project texts, the design condition and the rooms.
    void ApplyRoomData(CQuorProjectDoc& doc);
    static void ShowInvalidValueError(const QString& item);
    // Shows the error lines in the import error box; nothing for none.
    void ShowErrorDialog() const;

    QString m_strContractNo, m_strCustomerName1, m_strCustomerName2;
    QString m_strComments[6];
    QString m_strIntroducer1, m_strIntroducer2, m_strRegion;
    int m_nTemperatureUnit = 0;
    int m_nCapacityUnit = 0;
    double m_dOutdoor[4] = {};
    std::vector<std::unique_ptr<CVQRoom>> m_rooms;
    QStringList m_errors;

private:
    // The sales-area name the region names; empty when it names none.
    static QString MatchArea(const QString& region);
};
