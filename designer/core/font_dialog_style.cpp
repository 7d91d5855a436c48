#include "designer/core/font_dialog_style.h"

#include <QFontDatabase>
#include <QFontInfo>
#include <QStringList>

namespace vistrel::designer {

QString fontDialogStyle(const QString& family, int weight, bool italic) {
    QFont font(family);
    font.setWeight(static_cast<QFont::Weight>(weight));
    font.setItalic(italic);
    // The font matching's choice: among faces of equal weight and slant it
    // takes the one of normal width ("Book" rather than "Condensed").
    const QString style = QFontInfo(font).styleName();
    return QFontDatabase::styles(family).contains(style) ? style : QString();
}

FontDialogStyleKeeper::FontDialogStyleKeeper(const QFont& shown, int weight, bool italic)
    : m_family(shown.family()), m_shown(shown.styleName()), m_wanted{weight, italic}, m_wantedStyle(shown.styleName()) {
}

FontDialogStyleKeeper::Face FontDialogStyleKeeper::faceOf(const QFont& font) {
    return {font.weight(), font.style() != QFont::StyleNormal};
}

namespace {

// Style names alike but for oblique and italic, as the dialog takes them.
bool sameStyleName(QString a, QString b) {
    const QString oblique = QStringLiteral("Oblique"), italic = QStringLiteral("Italic");
    return a.replace(oblique, italic).compare(b.replace(oblique, italic), Qt::CaseInsensitive) == 0;
}

} // namespace

QString FontDialogStyleKeeper::wantedStyleOf(const QString& family) const {
    for (const QString& style : QFontDatabase::styles(family))
        if (sameStyleName(style, m_wantedStyle) && faceOf(QFontDatabase::font(family, style, 12)) == m_wanted)
            return style;
    return fontDialogStyle(family, m_wanted.weight, m_wanted.italic);
}

QString FontDialogStyleKeeper::restyle(const QFont& current) {
    const QString shown = current.styleName();
    if (current.family() == m_family) {
        // Another style in the family is the operator's pick, unless it is
        // the one asked for here; a change of size or effects keeps it.
        if (!m_asked.isEmpty() && shown == m_asked) {
            m_asked.clear();
        } else if (shown != m_shown) {
            m_wanted = faceOf(current);
            m_wantedStyle = shown;
        }
        m_shown = shown;
        return {};
    }
    m_family = current.family();
    m_shown = shown;
    m_asked.clear();
    const QString style = wantedStyleOf(m_family);
    if (style.isEmpty() || style == shown)
        return {};
    m_asked = style;
    return style;
}

} // namespace vistrel::designer
