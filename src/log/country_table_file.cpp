/*
 * Turns the bytes of the country file into the parallel Cty arrays, one row at a time. Each pass
 * reads a row into a local Row, and only a complete one is copied into the arrays, so a damaged
 * row leaves no half-filled entry. Rows count from 1, and CtyCount stays 0 until the loop has
 * ended for whatever reason.
 */
#include "log/country_table_file.h"

#include <algorithm>

#include "platform/record.h"

namespace {

struct Row {
    QString prefix, name, continent, zone;
    float longitude = 0, latitude = 0;
};

// The order of the reads is the column order of the file, and && stops at the first value that
// fails. Both unused columns must still be read, or the zone would be taken from the wrong column.
bool ReadRow(RecordReader& reader, Row* row) {
    QString unused;
    return reader.ReadText(&row->prefix) && reader.ReadText(&row->name) &&
           reader.ReadText(&row->continent) && reader.ReadFloat(&row->longitude) &&
           reader.ReadFloat(&row->latitude) && reader.ReadText(&unused) &&
           reader.ReadText(&unused) && reader.ReadText(&row->zone);
}

}  // namespace

CountryTableLoad LoadCountryTable(const QByteArray& bytes, CountryTable& table) {
    CountryTableLoad result;
    // Index 0 is not filled, so an array of n elements holds at most n - 1 rows.
    const int capacity = std::min<int>(CountryTable::Capacity,
                                       static_cast<int>(table.CtyPrefix.size()) - 1);
    table.CtyCount = 0;
    RecordReader reader(bytes);
    while (!reader.AtEnd()) {
        if (result.rows >= capacity) {
            result.error = QStringLiteral("The country table has more than %1 rows; "
                                          "only the first %1 were read.")
                               .arg(capacity);
            break;
        }
        Row row;
        if (!ReadRow(reader, &row)) {
            result.error = QStringLiteral("Reading stopped at row %1 (byte %2), which cannot be read.  "
                                          "The %3 rows before it are used; calls whose countries "
                                          "come later in the table will show as Not Found.")
                               .arg(result.rows + 1)
                               .arg(reader.FailedAt())
                               .arg(result.rows);
            break;
        }
        const int n = ++result.rows;
        table.CtyPrefix[n] = row.prefix;
        table.CtyName[n] = row.name;
        table.CtyContinent[n] = row.continent;
        table.CtyLongitude[n] = row.longitude;
        table.CtyLatitude[n] = row.latitude;
        table.CtyZone[n] = row.zone;
    }
    table.CtyCount = result.rows;
    return result;
}
