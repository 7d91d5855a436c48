#pragma once
// Designs up to the size limit of a design file, for the benchmarks of the
// console, the editor and the client: the content of a design repeated to a
// size, and written to a file.
#include <QByteArray>
#include <QFile>
#include <QString>

namespace vistrel::bench {

// "x Visible", "Label 7 Visible 1" and "Client Clear" lines: a design of
// these in turn clears the display again and again (each clear after
// visible lines a reader keeps).
inline const QByteArray ManyClearsRound = QByteArrayLiteral("x Visible\r\nLabel 7 Visible 1\r\nClient Clear\r\n");

// A display's labels, shapes and images (display::LabelCount, ShapeCount,
// ImageCount).
inline constexpr int FullDesignLabels = 150;
inline constexpr int FullDesignShapes = 100;
inline constexpr int FullDesignImages = 25;

// A full design: "Client Clear", each label, shape and image with its
// property lines (with fontColours a label's font colour too), then their
// visible lines.
inline QByteArray fullDesign(bool fontColours = false) {
    QByteArray d = "Client Clear\r\n";
    for (int n = 0; n < FullDesignLabels; ++n) {
        const QByteArray l = "Label " + QByteArray::number(n) + ' ';
        d += l + "FontName Arial\r\n" + l + "FontSize 24\r\n" + l + "Alignment Right\r\n";
        d += l + "X " + QByteArray::number(200 + (n % 10) * 170) + "\r\n";
        d += l + "Y " + QByteArray::number(20 + (n / 10) * 60) + "\r\n";
        if (fontColours)
            d += l + "FontColor 65535\r\n";
        d += l + "Text " + QByteArray::number(n * 7) + "\r\n" + l + "Settings 1 " + QByteArray::number(n % 138) +
             " 0 1\r\n";
    }
    for (int n = 0; n < FullDesignShapes; ++n) {
        const QByteArray s = "Shape " + QByteArray::number(n) + ' ';
        d += s + "X " + QByteArray::number(n * 19) + "\r\n" + s + "Width 40\r\n" + s + "Shape 2\r\n";
    }
    for (int n = 0; n < FullDesignImages; ++n) {
        const QByteArray i = "Image " + QByteArray::number(n) + ' ';
        d += i + "X " + QByteArray::number(n * 70) + "\r\n" + i + "Width 64\r\n" + i + "Settings 0 1 0 4\r\n";
    }
    for (int n = 0; n < FullDesignLabels; ++n)
        d += "Label " + QByteArray::number(n) + " Visible 1\r\n";
    for (int n = 0; n < FullDesignShapes; ++n)
        d += "Shape " + QByteArray::number(n) + " Visible 1\r\n";
    for (int n = 0; n < FullDesignImages; ++n)
        d += "Image " + QByteArray::number(n) + " Visible 1\r\n";
    return d;
}

// unit as often as it fits, then tail: at most bytes in all.
inline QByteArray repeated(const QByteArray& unit, qint64 bytes, const QByteArray& tail = {}) {
    QByteArray design;
    design.reserve(bytes);
    while (design.size() + unit.size() + tail.size() <= bytes)
        design += unit;
    design += tail;
    return design;
}

// Writes the design to path: the path, or none when it cannot be written.
inline QString writeDesign(const QString& path, const QByteArray& design) {
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(design) != design.size())
        return QString();
    return path;
}

} // namespace vistrel::bench
