#pragma once
// A small playable video for the media tests: Motion-JPEG frames in an AVI
// file, written here so that no binary fixture is needed.

#include <QBuffer>
#include <QByteArray>
#include <QColor>
#include <QImage>
#include <QList>
#include <QtEndian>

namespace vistrel::test {

namespace avi {

inline void put32(QByteArray& out, quint32 v) {
    char b[4];
    qToLittleEndian(v, b);
    out.append(b, 4);
}
inline void put16(QByteArray& out, quint16 v) {
    char b[2];
    qToLittleEndian(v, b);
    out.append(b, 2);
}
inline QByteArray chunk(const char* id, const QByteArray& data) {
    QByteArray out(id, 4);
    put32(out, quint32(data.size()));
    out += data;
    if (data.size() % 2)
        out.append('\0');
    return out;
}
inline QByteArray list(const char* type, const QByteArray& data) {
    return chunk("LIST", QByteArray(type, 4) + data);
}

} // namespace avi

// frames pictures of width x height, fps frames a second, each filled with
// the colour of its index in colors (cycled).
inline QByteArray mjpegAvi(int width, int height, int frames, int fps, const QList<QColor>& colors) {
    using namespace avi;
    QList<QByteArray> jpegs;
    for (int i = 0; i < frames; ++i) {
        QImage img(width, height, QImage::Format_RGB32);
        img.fill(colors[i % colors.size()]);
        QByteArray jpeg;
        QBuffer buffer(&jpeg);
        buffer.open(QIODevice::WriteOnly);
        img.save(&buffer, "JPG", 90);
        jpegs << jpeg;
    }
    quint32 largest = 0;
    for (const QByteArray& j : jpegs)
        largest = std::max<quint32>(largest, quint32(j.size()));

    QByteArray avih;
    put32(avih, 1000000 / fps); // microseconds per frame
    put32(avih, largest * fps); // max bytes per second
    put32(avih, 0);             // padding granularity
    put32(avih, 0x10);          // AVIF_HASINDEX
    put32(avih, quint32(frames));
    put32(avih, 0); // initial frames
    put32(avih, 1); // streams
    put32(avih, largest);
    put32(avih, quint32(width));
    put32(avih, quint32(height));
    for (int i = 0; i < 4; ++i)
        put32(avih, 0);

    QByteArray strh("vidsMJPG", 8);
    put32(strh, 0);               // flags
    put16(strh, 0);               // priority
    put16(strh, 0);               // language
    put32(strh, 0);               // initial frames
    put32(strh, 1);               // scale
    put32(strh, quint32(fps));    // rate
    put32(strh, 0);               // start
    put32(strh, quint32(frames)); // length
    put32(strh, largest);         // suggested buffer size
    put32(strh, 0xFFFFFFFFu);     // quality
    put32(strh, 0);               // sample size
    put16(strh, 0);               // frame rectangle
    put16(strh, 0);
    put16(strh, quint16(width));
    put16(strh, quint16(height));

    QByteArray strf;
    put32(strf, 40);
    put32(strf, quint32(width));
    put32(strf, quint32(height));
    put16(strf, 1);  // planes
    put16(strf, 24); // bits per pixel
    strf += QByteArray("MJPG", 4);
    put32(strf, quint32(width * height * 3));
    for (int i = 0; i < 4; ++i)
        put32(strf, 0);

    const QByteArray hdrl = list("hdrl", chunk("avih", avih) + list("strl", chunk("strh", strh) + chunk("strf", strf)));
    QByteArray movi;
    QByteArray idx;
    for (const QByteArray& j : jpegs) {
        idx += QByteArray("00dc", 4);
        put32(idx, 0x10);                     // key frame
        put32(idx, quint32(4 + movi.size())); // from the "movi" type
        put32(idx, quint32(j.size()));
        movi += chunk("00dc", j);
    }
    const QByteArray body = QByteArray("AVI ", 4) + hdrl + list("movi", movi) + chunk("idx1", idx);
    return chunk("RIFF", body);
}

} // namespace vistrel::test
