/*
 * Turns the texts of a cluster spot into stored values: frequency, short label, cleaned call, slot
 * entry and list row. The helpers keep no state; StoreSpot changes the slots passed to it, and
 * SpotList owns its rows. Storing a spot derives its label through SpotPrefix, while a list row
 * gets its frequency text from SpotMHzText and cuts the other columns from fixed positions in the
 * spot text.
 */
#include "spotting/spot_store.h"

#include <charconv>
#include <cmath>

#include "platform/blanks.h"
#include "platform/clock.h"
#include "platform/vbnum.h"
#include "spotting/cluster_spot_line.h"

namespace {

// ASCII digits only; QChar::isDigit would also accept digits of other scripts.
bool IsDigit(QChar c) { return c >= u'0' && c <= u'9'; }

bool AllDigits(QStringView text) {
    // An empty suffix must not count as digits: for "ABC/" SpotPrefix would then search for a
    // first digit past the end of the call.
    if (text.isEmpty()) return false;
    for (const QChar c : text)
        if (!IsDigit(c)) return false;
    return true;
}

bool HoldsDigit(QStringView text) {
    for (const QChar c : text)
        if (IsDigit(c)) return true;
    return false;
}

// Characters first..first+count-1 (from 1) of text, empty past its end.
QStringView Piece(QStringView text, qsizetype first, qsizetype count) {
    return text.size() < first ? QStringView() : text.mid(first - 1, count);
}

}  // namespace

bool IsOwnCallSpot(const QString& call, const QString& ownCall) {
    return !call.isEmpty() && call.compare(ownCall, Qt::CaseInsensitive) == 0;
}

std::optional<double> SpotFrequencyKHz(QStringView text) {
    bool digit = false, point = false;
    for (const QChar c : text) {
        if (IsDigit(c)) {
            digit = true;
        } else if (c == u'.' && !point) {
            point = true;
        } else {
            return std::nullopt;
        }
    }
    // An empty text or a lone "." has no digit and ends here; signs, blanks and exponents were
    // refused in the loop.
    if (!digit) return std::nullopt;
    return ParseNumber(text);
}

QString SpotMHzText(double kHz) {
    const double mhz = kHz / 1000;
    if (!std::isfinite(mhz)) return QStringLiteral("0");
    // Round to 15 significant digits, then print the shortest fixed text of
    // that value, which is those digits without the trailing zeros.
    char buf[400];
    // Precision 14 counts the digits after the point, so with the one before it 15 are kept; this
    // drops binary residue such as 14.025100000000001. The buffer also holds the largest finite
    // double in fixed form, 309 digits.
    const std::to_chars_result digits =
        std::to_chars(buf, buf + sizeof buf, mhz, std::chars_format::scientific, 14);
    double rounded = mhz;
    std::from_chars(buf, digits.ptr, rounded);
    const std::to_chars_result plain = std::to_chars(buf, buf + sizeof buf, rounded, std::chars_format::fixed);
    return plain.ec == std::errc() ? QString::fromLatin1(buf, plain.ptr - buf) : QStringLiteral("0");
}

QString SpotPrefix(QStringView call) {
    const qsizetype n = call.size();
    if (n < 3) return QString();
    const qsizetype slash = call.lastIndexOf(u'/') + 1;  // from 1; 0 = none
    qsizetype lastDigit = 0;
    for (qsizetype i = 0; i < n; ++i)
        if (IsDigit(call[i])) lastDigit = i + 1;

    if (slash == 0) return call.left(lastDigit ? lastDigit : n).toString();
    // The slash position counts from 1. "EA8/ABC" has 7 characters, so the limit is 4.5 and slash
    // 4 gives "EA8"; in "K1ABC/P" slash 6 goes on to the suffix rules.
    if (slash < n / 2.0 + 1) return call.left(slash - 1).toString();
    const QStringView suffix = call.mid(slash);
    if (AllDigits(suffix)) {
        qsizetype firstDigit = 0;
        while (!IsDigit(call[firstDigit])) ++firstDigit;
        // "KL7ABC/12" keeps "KL" and gives "KL12". The search above always ends, since the suffix
        // itself holds a digit.
        return call.left(firstDigit).toString().append(suffix);
    }
    if (HoldsDigit(suffix)) return suffix.toString();
    // The shortened call goes through all the rules again, so "K1ABC/4/P" becomes "K1ABC/4" and
    // then "K4". A rest under three characters gives an empty label.
    return SpotPrefix(call.left(slash - 1));
}

QString CleanSpottedCall(QStringView call) {
    QString clean;
    for (const QChar c : call) {
        const QChar u = c.toUpper();
        if ((u >= u'A' && u <= u'Z') || IsDigit(u) || u == u'/') clean.append(u);
        if (clean.size() == 12) break;
    }
    return clean;
}

QStringView SpotTextBeforeCR(QStringView record) {
    const qsizetype cr = record.indexOf(u'\r');
    return cr < 0 ? record : record.left(cr);
}

void StoreSpot(SpotSlots& store, const QString& call, float mhz, const QDateTime& local,
               qint64 stampMs) {
    // Runs upward so that each slot is read before it is overwritten. call must not refer to a
    // slot of store, because the shift would change it before it is stored.
    for (int i = 1; i < SpotSlots::Count; ++i) {
        store.SpotCall[i - 1] = std::move(store.SpotCall[i]);
        store.SpotFreq[i - 1] = store.SpotFreq[i];
        store.SpotTime[i - 1] = store.SpotTime[i];
        store.SpotStamp[i - 1] = store.SpotStamp[i];
        store.SpotLabel[i - 1] = std::move(store.SpotLabel[i]);
    }
    constexpr int newest = SpotSlots::Count - 1;
    store.SpotCall[newest] = call;
    store.SpotFreq[newest] = mhz;
    store.SpotTime[newest] = local;
    store.SpotStamp[newest] = stampMs;
    store.SpotLabel[newest] = SpotPrefix(call);
    // Starts below the new entry and stops at the first match. Only the frequency is cleared;
    // call, times and label stay in the slot.
    for (int i = newest - 1; i >= 1; --i)
        if (store.SpotCall[i].compare(call, Qt::CaseInsensitive) == 0) {
            store.SpotFreq[i] = 0;
            break;
        }
}

void StoreSpot(SpotSlots& store, const QString& call, float mhz) {
    StoreSpot(store, call, mhz, LocalNow(), MonotonicMs());
}

SpotRow MakeSpotRow(const QString& call, double kHz, QStringView spotText, const QString& country,
                    const QString& status) {
    SpotRow row;
    auto& t = row.text;
    t[SpotRow::Call] = call;
    t[SpotRow::Frequency] = SpotMHzText(kHz);
    t[SpotRow::Qth] = country;
    t[SpotRow::Status] = status;
    // Positions count from 1, and a short line gives empty pieces. The two blanks stay even when
    // one side is empty.
    t[SpotRow::Comments] =
        TrimBlanks(Piece(spotText, 1, 11)).append(u"  ").append(TrimBlanksView(Piece(spotText, 35, 25)));
    t[SpotRow::Prefix] = TrimBlanks(Piece(spotText, 62, 5));
    t[SpotRow::Time] = Piece(spotText, 68, 4).toString();
    t[SpotRow::From] = TrimBlanks(Piece(spotText, 73, 4));
    for (QString& cell : t) cell = CleanClusterText(cell);
    return row;
}

bool SpotList::Insert(SpotRow row) {
    const bool full = Count() >= kMaxRows;
    // Removing first keeps the count within the limit. Each insert moves the existing rows'
    // indexes up by one.
    if (full) rows_.pop_back();
    rows_.push_front(std::move(row));
    return full;
}
