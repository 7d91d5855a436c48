/*
 * TSLabel holds a caption, font, colour, alignment and transparency. Each setter invalidates only
 * when its value changes. Caption and font changes also resize the label through adjustBounds when
 * automatic size is on. textExtent measures lines with the cached m_metrics through lineWidth, and
 * paint lays out each line with layoutLine and draws it at its aligned offset. setFont refreshes
 * m_qfont and m_metrics together, so both always follow m_font.
 */
#include "display/slabel.h"

#include "display/colors.h"
#include "display/font_spec.h"
#include "display/text_layout.h"

#include <QPainter>
#include <QRegularExpression>
#include <algorithm>
#include <climits>

namespace vistrel::display {

TSLabel::TSLabel(TDisplaySurface* surface, const QString& name)
    : TGraphicControl(surface, name), m_qfont(toQFont(m_font)), m_metrics(m_qfont) {
    setBounds(0, 0, 65, 17);
}

void TSLabel::setCaption(const QString& text) {
    if (text == m_caption)
        return;
    m_caption = text;
    adjustBounds();
    invalidate();
}

void TSLabel::setAutoSize(bool on) {
    if (on == m_autoSize)
        return;
    m_autoSize = on;
    adjustBounds();
}

void TSLabel::setAlignment(TAlignment a) {
    if (a == m_alignment)
        return;
    m_alignment = a;
    invalidate();
}

void TSLabel::setTransparent(bool on) {
    if (on == m_transparent)
        return;
    m_transparent = on;
    invalidate();
}

void TSLabel::setColor(qint32 colorNumber) {
    if (colorNumber == m_color)
        return;
    m_color = colorNumber;
    invalidate();
}

void TSLabel::setFont(const TFontSpec& f) {
    if (f == m_font)
        return;
    m_font = f;
    m_qfont = toQFont(f);
    m_metrics = QFontMetrics(m_qfont);
    adjustBounds();
    invalidate();
}

namespace {

bool hasLineBreak(const QString& text) {
    // This check lets a single-line caption skip the regular-expression split.
    return text.contains(QLatin1Char('\n')) || text.contains(QLatin1Char('\r'));
}

// A caption breaks into lines at CR LF, CR or LF, as the label control draws it.
QStringList captionLines(const QString& text) {
    static const QRegularExpression lineBreak(QStringLiteral("\r\n|\r|\n"));
    // Empty parts are kept: "a\n" gives two lines, the second empty, and that line still adds a
    // line of height.
    return text.split(lineBreak);
}

} // namespace

QSize TSLabel::textExtent() const {
    // Measuring an empty caption as a blank keeps an auto-sized label one line high and one blank
    // wide.
    const QString text = m_caption.isEmpty() ? QStringLiteral(" ") : m_caption;
    if (!hasLineBreak(text))
        return QSize(lineWidth(m_metrics, text), m_metrics.height());
    const QStringList lines = captionLines(text);
    int width = 0;
    for (const QString& line : lines)
        width = std::max(width, lineWidth(m_metrics, line));
    // The height is computed in 64 bits and then capped: 10000 lines of 16 pixels give 160000,
    // which becomes 16384.
    const qint64 height = qint64(lines.size()) * m_metrics.height();
    return QSize(width, int(std::min<qint64>(height, MaxControlSize)));
}

// With automatic size the label takes the size of its text; a right-aligned
// label keeps its right edge.
void TSLabel::adjustBounds() {
    if (!autoSize())
        return;
    const QSize ext = textExtent().boundedTo(QSize(MaxControlSize, MaxControlSize));
    qint64 x = left();
    // A right-aligned label shifts by the change in width: left 100, width 65 and text width 40
    // give x = 125, so the right edge stays at 165.
    if (m_alignment == TAlignment::Right)
        x += qint64(width()) - ext.width();
    // Half the int range leaves room for x plus a width up to MaxControlSize.
    x = std::clamp<qint64>(x, INT_MIN / 2, INT_MAX / 2);
    setBounds(int(x), top(), ext.width(), ext.height());
}

void TSLabel::paint(QPainter& painter) {
    if (!m_transparent)
        painter.fillRect(QRect(0, 0, width(), height()), colorFromNumber(m_color));
    if (m_caption.isEmpty())
        return;
    painter.setFont(m_qfont);
    painter.setPen(colorFromNumber(m_font.color));
    const QFontMetrics fm(m_qfont);
    const QStringList lines = hasLineBreak(m_caption) ? captionLines(m_caption) : QStringList{m_caption};
    int y = 0;
    for (const QString& text : lines) {
        // Lines starting below the label's bottom are not laid out.
        if (y >= height())
            break;
        const TextLine line = layoutLine(fm, text);
        int x = 0;
        if (m_alignment == TAlignment::Right)
            x = width() - line.width;
        else if (m_alignment == TAlignment::Center)
            x = (width() - line.width) / 2;
        drawLine(painter, fm, line, x, y);
        y += fm.height();
    }
}

} // namespace vistrel::display
