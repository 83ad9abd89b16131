/*
 * Fills a ContactLog slot by slot through AddContact, so that report tests share the same few
 * contacts and their expected files and scores agree.
 */
#pragma once
// A small log builder for the report tests.
#include <QString>

#include "model/state.h"

struct TestContact {
    const char* call;
    const char* rstRcvd;
    const char* section;
    const char* rstSent;
    const char* country;
    const char* date;
    const char* time;
    float points;
};

inline void AddContact(ContactLog& log, const TestContact& c) {
    // The count is raised before the write, so the first contact of an empty log lands in slot 1,
    // not slot 0.
    const int n = ++log.ContactCount;
    log.LogCall[n] = QString::fromUtf8(c.call);
    log.LogRstRcvd[n] = QString::fromUtf8(c.rstRcvd);
    log.LogSection[n] = QString::fromUtf8(c.section);
    log.LogRstSent[n] = QString::fromUtf8(c.rstSent);
    log.LogCountry[n] = QString::fromUtf8(c.country);
    log.LogDate[n] = QString::fromUtf8(c.date);
    log.LogTime[n] = QString::fromUtf8(c.time);
    log.LogPoints[n] = c.points;
}

// US, Canadian and DX contacts, one logged after the contest in the short forms.
inline void AddMixedContacts(ContactLog& log) {
    AddContact(log, {"W1AW", "599", "MA", "579", "USA", "2005/12/03", "00:12:34", 2});
    AddContact(log, {"VE3XYZ", "599", "ON", "599", "Canada", "2005/12/03", "00:15:00", 5});
    AddContact(log, {"DL1ABC", "599", "14", "599", "Fed. Rep. of Germany", "2005/12/03", "01:02:03", 10});
    // The empty section comes out as DX in the submission file. The four contacts add up to 27
    // points, the TotalPoints the summary tests set.
    AddContact(log, {"JA1XX", "559", "", "599", "Japan", "2005/12/4", "9:05", 10});
}
