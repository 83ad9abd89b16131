/*
 * Converts between UTF-16 text and Windows-1252 bytes. Both directions share one table for 0x80 to
 * 0x9F, indexed by the byte when decoding and searched when encoding; other bytes equal their code
 * points. EncodeCp1252 goes through AppendCp1252 to WriteCp1252, which holds the encoding loop.
 */
#include "platform/cp1252.h"

namespace {

// Characters of bytes 0x80..0x9F. The five bytes the code page leaves
// undefined keep their own code point, so every byte sequence round-trips.
constexpr char16_t kHigh[32] = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,  // 80
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,  // 88
    0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,  // 90
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,  // 98
};

char EncodeChar(char16_t c) {
    if (c < 0x80 || (c >= 0xA0 && c <= 0xFF)) return char(c);
    // U+0081 is found at index 1 and returns as byte 0x81, but U+0085 is not in the table and
    // becomes '?'.
    for (int i = 0; i < 32; ++i)
        if (kHigh[i] == c) return char(0x80 + i);
    return '?';
}

}  // namespace

QString DecodeCp1252(QByteArrayView bytes) {
    QString text(bytes.size(), Qt::Uninitialized);
    QChar* out = text.data();
    for (qsizetype i = 0; i < bytes.size(); ++i) {
        const auto b = static_cast<unsigned char>(bytes[i]);
        out[i] = QChar(b >= 0x80 && b < 0xA0 ? kHigh[b - 0x80] : char16_t(b));
    }
    return text;
}

qsizetype WriteCp1252(char* out, QStringView text) {
    const char16_t* in = text.utf16();
    const qsizetype n = text.size();
    qsizetype written = 0;
    for (qsizetype i = 0; i < n; ++i) {
        const char16_t c = in[i];
        if (c < 0x80) {
            out[written++] = char(c);
            continue;
        }
        // A character outside the basic plane is one '?', not two.
        if (QChar::isHighSurrogate(c) && i + 1 < n && QChar::isLowSurrogate(in[i + 1])) ++i;
        // c still holds the high surrogate after the skip, so a pair and a lone surrogate both
        // give one '?'.
        out[written++] = QChar::isSurrogate(c) ? '?' : EncodeChar(c);
    }
    return written;
}

void AppendCp1252(QByteArray& bytes, QStringView text) {
    const qsizetype start = bytes.size();
    // One byte per UTF-16 unit is the most needed; a letter plus a surrogate pair takes 3 and
    // writes 2, and truncate drops the spare.
    bytes.resize(start + text.size());
    bytes.truncate(start + WriteCp1252(bytes.data() + start, text));
}

QByteArray EncodeCp1252(QStringView text) {
    QByteArray bytes;
    AppendCp1252(bytes, text);
    return bytes;
}
