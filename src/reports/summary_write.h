#pragma once
// The summary sheet's "Write Cabrillo Summary" without the window: the own call
// trimmed for good, the save dialog, the whole file written, the messages, and
// then the entrant's details remembered.
#include <QString>

#include "reports/cabrillo.h"

// The six remembered boxes, as typed.
struct RememberedDetails {
    QString name;      // Text5
    QString address1;  // Text6
    QString address2;  // Text7
    QString email;     // Text8
    QString section;   // Text1
    QString club;      // Text10
};

// Loads the six boxes from the per-user settings ("" when absent).
RememberedDetails LoadRememberedDetails();
// Stores the six values trimmed (and on one line) in the per-user settings,
// then as the OWN_ elements of the shared preferences file, saved once with
// the last. False with a text naming what failed.
bool SaveRememberedDetails(const RememberedDetails& details, QString* error);

enum class SummaryWriteOutcome { Cancelled, Failed, Written };

// boxes holds the window's options and boxes; the mode, own call, exchange
// and claimed score come from the program state. Cancel in the save dialog
// does nothing. A failed write shows "Unable to write file." and remembers
// nothing; after a complete write come the two messages, then the details are
// remembered (a failure there is reported, naming what failed). The window
// gives "Done" the focus on Written.
SummaryWriteOutcome RunSummaryWrite(const CabrilloSummary& boxes, const RememberedDetails& details);
