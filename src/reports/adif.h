#pragma once
// The ADIF export of the whole log: the DXCC-number table "ADIFCnt.txt", the
// export's bytes, its default name and the File menu command that runs it.
#include <QByteArray>
#include <QDateTime>
#include <QHash>
#include <QString>
#include <cstdint>
#include <vector>

#include "model/state.h"
#include "reports/report_texts.h"

// "ADIFCnt.txt" as read for one export: country name and DXCC entity number per
// row, in file order. The file comes from outside the program, so every row and
// the row count are checked.
class AdifCountryCodes {
public:
    static constexpr int MaxRows = 1000;
    struct Row {
        QString name;
        int16_t number = 0;
    };
    // Reads the whole file; false with the reason on a row that is not a name and
    // a 16-bit number, or on more than MaxRows rows. out is left empty on failure.
    static bool Parse(const QByteArray& bytes, AdifCountryCodes* out, QString* error);
    // The number of the first row whose name equals country trimmed, ignoring case;
    // 0 for no match and for a country of two characters or fewer.
    int Lookup(const QString& country) const;
    const std::vector<Row>& Rows() const { return rows_; }

private:
    std::vector<Row> rows_;
    QHash<QString, int16_t> firstByName_;  // case-folded name -> number of its first row
};

inline const QString kAdifCountryFileName = QStringLiteral("ADIFCnt.txt");
// The first of SharedDir, DataDir and StartDir holding "ADIFCnt.txt", then the
// installed data folder; when none has it, the name in StartDir (which then fails to open).
QString FindAdifCountryFile(const AppFolders& folders);
bool LoadAdifCountryCodes(const QString& path, AdifCountryCodes* out, QString* error);

struct AdifExportValues {
    QString windowTitle;  // Form1's title
    QString exportedOn;   // GeneralDateText of the local time of the export
    QString contestMode;  // ContestMode
    QString power;        // answer of the power input box ("" on Cancel)
    QString comment;      // answer of the comment input box ("" on Cancel)
};

// A local date and time in the user's locale's short date and time form, with seconds.
QString GeneralDateText(const QDateTime& local);
// The Time_On text of a log time: four digits hhmm.
QString AdifTimeText(const QString& logTime);
// The State value: the section of a USA contact ("DC" becomes "MD"), "AK" for
// Alaska, "HI" for Hawaii, otherwise empty.
QString AdifStateText(const QString& country, const QString& section);

QByteArray BuildAdifHeader(const AdifExportValues& values);
// Header and one record per contact 1..ContactCount, in Windows-1252 with CR LF
// line ends; each field's length is the byte count of its written value.
QByteArray BuildAdifBytes(const ContactLog& log, const AdifCountryCodes& codes,
                          const AdifExportValues& values);

QString AdifDefaultPath(const QString& dataDir);  // DataDir + "Kelvra.adi"

// Replaces path with the whole export at once; on failure the earlier file at
// path is left as it was and error names the reason.
bool WriteAdifFile(const QString& path, const ContactLog& log, const AdifCountryCodes& codes,
                   const AdifExportValues& values, QString* error);

// The File menu's "Export ADIF Format": two input boxes, the DXCC table, the save
// dialog, the write (whole file or nothing) and the closing message; every error
// is reported in a box titled "Unable to write file.".
void RunAdifExport(const QString& windowTitle);

inline const QString kAdifPowerTitle = QStringLiteral("Please enter your transmitter output power.");
inline const QString kAdifPowerPrompt = QStringLiteral(
    "Please enter the power value that you would like to record.  This is an optional value that "
    "will be included in each QSO record and displayed in Parvix's power output column.");
inline const QString kAdifPowerPreset = QStringLiteral("100");
inline const QString kAdifCommentTitle = QStringLiteral("Please enter a comment.");
inline const QString kAdifCommentPrompt = QStringLiteral(
    "Please enter a comment that you would like to appear on each QSO record.  This is an optional "
    "description that will be displayed in Parvix's Comments column.");
inline const QString kAdifCommentPreset = QStringLiteral("Kelvra Contest");
inline const QString kAdifDefaultName = QStringLiteral("Kelvra.adi");
inline const QString kAdifFilter = QStringLiteral("ADIF Files (*.adi)");
// "The file was successfully written to the directory:", an empty line, the path and ".".
QString AdifWrittenText(const QString& path);
