#pragma once
#include <memory>
#include <vector>
#include <QHash>
#include <QSet>
#include <QString>
#include <QStringList>
#include "EngineExport.h"
#include "framework/RegularFile.h"

class CQuorProjectDoc;

// The parser of the two outside lists that start a project: the room list
// of the load-calculation software (ReadRoomCsv, ApplyRoomData) and the
// quotation (ReadQuotationCsv, BuildProject). It lives on the stack of one
// import and reads the file whole before anything reaches the settings or
// the document.
class QUORENGINE_API CVQParser {
public:
    static constexpr qint64 kMaxBytes = kMaxSideFileBytes;
    // The import error box of the main frame, run with a QStringList* of the
    // lines; it shows them without waiting.
    static constexpr int kErrorDialogId = 350;
    // A quotation row may ask for this many units at most, a file for
    // kMaxUnits in all (every accepted row counts at least one).
    static constexpr int kMaxQuantity = 50;
    static constexpr int kMaxUnits = 1000;

    struct CVQIndoor {
        QString model, groupName, description;
        int address = -1;
    };
    struct CVQSystem {
        QString name;
        QString outdoorModel;
        int outdoorAddress = -1;
        int unnamed = 0;
        int ul = -1;
        QString series;
        int bs = 0;
        std::vector<std::unique_ptr<CVQIndoor>> indoors;
    };
    struct CVQGroup {
        QString name, remoteController1, remoteController2;
        int indoorGroup = 1; // 0: the group of a stand-alone ventilation unit
    };
    struct CVQAerwyn {
        QString model, groupName, description;
        int interlock = 1;
        int address = -1;
        QStringList targets;
        int line = 0;
    };

    struct CVQRoom {
        QString name;
        double values[6] = {}; // cooling total, sensible, heating; cooling dry, wet, heating dry bulb
    };

    CVQParser();
    ~CVQParser();

    // 1 when the file was read; 0 (after its one message) when it could not
    // be opened, a line broke the format or held a text the project cannot store.
    int ReadRoomCsv(const QString& path);
    int ReadRoomBytes(const QByteArray& bytes);
    // Writes the region, the project texts, the design condition and the rooms.
    void ApplyRoomData(CQuorProjectDoc& doc);
    static void ShowInvalidValueError(const QString& item);
    // Shows the error lines in the import error box; nothing for none.
    void ShowErrorDialog() const;

    // --- the quotation ---
    // 1 when the file was read, refused rows and all (one error line each);
    // 0 (after its one message) when it could not be read, its header was
    // refused or a text the project cannot store, and then no setting has changed.
    int ReadQuotationCsv(const QString& path);
    int ReadQuotationBytes(const QByteArray& bytes);
    // The project from what was read, into the document's current control
    // system (the active document for the first form).
    void BuildProject(int autoPiping);
    void BuildProject(CQuorProjectDoc& doc, int autoPiping);

    bool HasNamedSystem(const QString& name) const;
    CVQSystem* FindSystem(const QString& name) const;
    bool HasGroup(const QString& name) const { return FindGroup(name) != nullptr; }
    CVQGroup* FindGroup(const QString& name) const;
    bool HasErrorLine(const QString& text) const { return m_errorSet.contains(text); }
    // The text cut to at most that many bytes of the code page, never
    // inside a character.
    static QString CutToBytes(const QString& text, int bytes);

    std::vector<std::unique_ptr<CVQSystem>> m_systems;
    std::vector<std::unique_ptr<CVQGroup>> m_groups;
    std::vector<std::unique_ptr<CVQAerwyn>> m_aerwyns;
    QStringList m_systemControllerModels;
    std::vector<int> m_systemControllerAddresses;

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
    // The whole file, at most kMaxBytes; false after the open message.
    static bool ReadWholeFile(const QString& path, QByteArray* bytes);
    // The file's lines in the current code page, without line ends; a final
    // line end starts no line.
    static QStringList SplitLines(const QByteArray& bytes);
    // A field of the lines with characters the project's code page lacks:
    // true after its message, naming line, column and characters, as typed
    // text is refused; the file is then read no further.
    static bool RefusesUnstorableText(const QStringList& lines, const QString& separator);
    struct SQuotationReader;
    void AddError(const QString& line);
    void CheckInterlocks();
    void NameUnnamedSystems();

    QSet<QString> m_errorSet;
    // Case-folded names: the first named system and the group of each.
    QHash<QString, CVQSystem*> m_namedSystems;
    QHash<QString, CVQGroup*> m_groupIndex;
};
