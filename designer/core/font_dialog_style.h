#pragma once
// The face the font dialog selects within a family. The dialog's own choice
// looks for the style by name ("Regular"), and where a family names it
// otherwise ("Book" in DejaVu) it takes the family's first style, which may be
// italic, bold or condensed. The label's face is its weight and slant
// instead: the dialog shows the face the label is drawn with, and a family
// the operator picks keeps the label's weight and slant, or those of the
// style the operator picked.

#include <QFont>
#include <QString>

namespace vistrel::designer {

// The style of an installed family closest to the weight (QFont's scale) and
// slant, oblique counting as italic: the face a font of them is drawn with in
// that family. Empty when the family has none to name.
QString fontDialogStyle(const QString& family, int weight, bool italic);

// Follows the faces the dialog shows (its current font at the start and at
// every change) and gives the style to select where a change of family left
// another face than the one wanted: the style of the same name (oblique and
// italic alike) when it has the weight and slant wanted, else the face of the
// new family closest to them. Wanted is the label's face, until the operator
// picks another style.
class FontDialogStyleKeeper {
public:
    // `shown`: the dialog's font at its start; weight and italic: the label's.
    FontDialogStyleKeeper(const QFont& shown, int weight, bool italic);

    // The dialog shows `current` now. Returns the style of its family to
    // select instead, or an empty string when its face stays.
    QString restyle(const QFont& current);

private:
    struct Face {
        int weight = QFont::Normal;
        bool italic = false;
        bool operator==(const Face&) const = default;
    };
    static Face faceOf(const QFont& font);
    QString wantedStyleOf(const QString& family) const;

    QString m_family;      // the family shown
    QString m_shown;       // the style shown
    Face m_wanted;         // the weight and slant a new family keeps
    QString m_wantedStyle; // the name of the style wanted
    QString m_asked;       // the style restyle asked for, until it shows
};

} // namespace vistrel::designer
