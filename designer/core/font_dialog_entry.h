#pragma once
// The entries of the font dialog's family list. The dialog lists a family
// that the system has from more than one foundry (one family installed as
// OpenType and as Type 1 files) once per foundry, tagged with it:
// "Nimbus Sans [urw]", "Nimbus Sans [UKWN]". Such an entry is no family name:
// the dialog gives it back as the family of the font chosen, and it finds a
// family given by its name alone among such entries only by chance.

#include <QString>
#include <optional>

namespace vistrel::designer {

struct FoundryTag {
    QString family;
    QString foundry;
    bool operator==(const FoundryTag&) const = default;
};

// The family and foundry of an entry of the form "<family> [<foundry>]": a
// family, a blank, a foundry in brackets at the very end, neither empty and
// the foundry without brackets. Nothing for any other entry.
std::optional<FoundryTag> splitFoundryTag(const QString& entry);

// The family an entry of the dialog's list stands for: the entry without its
// foundry tag when the system has fonts of that family from that foundry,
// else the entry as it is (a family whose own name ends in brackets).
QString fontDialogEntryFamily(const QString& entry);

// True when the entry offers a regular, a bold, an italic and a bold italic
// face among its styles, as the dialog gives them back (oblique counting as
// italic).
bool fontDialogOffersEveryStyle(const QString& entry);

// The dialog's entry for an installed family, so that the dialog selects it:
// the family as it is where the dialog lists it so; where the dialog lists it
// only by foundry, the entry of the foundry the family is drawn with, unless
// another entry of the family offers every style and that one does not.
// Empty when the family is not installed.
QString fontDialogEntry(const QString& family);

} // namespace vistrel::designer
