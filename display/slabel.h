#pragma once
// TSLabel: a label display object with the four binding numbers of a design.
// Plain text only (a received text is never markup, '&' is shown as it is).

#include "display/graphic_control.h"
#include "display/vcl_types.h"

#include <QFont>
#include <QFontMetrics>

namespace vistrel::display {

struct LabelSettings {
    qint32 ChangeEvent = 0, Content = 0, Position = 0, Number = 0;
};

class TSLabel : public TGraphicControl {
    Q_OBJECT
public:
    TSLabel(TDisplaySurface* surface, const QString& name); // 65 x 17

    QString caption() const { return m_caption; }
    // With automatic size on the label takes the size of its text; a
    // right-aligned label keeps its right edge, others their left edge.
    void setCaption(const QString& text);

    bool autoSize() const { return m_autoSize; }
    void setAutoSize(bool on);
    TAlignment alignment() const { return m_alignment; }
    void setAlignment(TAlignment a);
    bool transparent() const { return m_transparent; }
    void setTransparent(bool on);
    qint32 color() const { return m_color; }
    void setColor(qint32 colorNumber);
    const TFontSpec& font() const { return m_font; }
    void setFont(const TFontSpec& f);

    // The size the caption needs in the current font (an empty caption
    // measures as one blank).
    QSize textExtent() const;
    // The Qt font the label draws with.
    const QFont& qfont() const { return m_qfont; }

    void paint(QPainter& painter) override;
    bool opaque() const override { return !m_transparent; }

    qint32 ChangeEvent = 0, Content = 0, Position = 0, Number = 0;

private:
    void adjustBounds();

    QString m_caption;
    bool m_autoSize = true;
    TAlignment m_alignment = TAlignment::Left;
    bool m_transparent = false;
    qint32 m_color = -16777201;
    TFontSpec m_font;
    QFont m_qfont;
    QFontMetrics m_metrics; // of m_qfont, kept for measuring captions
};

} // namespace vistrel::display
