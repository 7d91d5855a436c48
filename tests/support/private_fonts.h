#pragma once
// Parts of a test that see a fixed set of fonts, whatever the machine has
// installed. A process reads the installed fonts once, so such a part runs in
// a process of its own: the test program again, with only the current test,
// under a fontconfig file that names only the given font files (and keeps the
// system's rules for matching and substituting families).
//
//     for (const Case& c : cases)
//         if (vistrel::test::withOnlyFonts(c.name, c.fontFiles)) {
//             ... the case's checks ...
//         }
//
// In the test's own process each call runs the test again in such a process,
// in which only the call of the same key returns true, reports what failed
// there as a failure of the test here and returns false.

#include <QString>
#include <QStringList>

namespace vistrel::test {

// Font files of the packages scripts/install-deps.sh installs.
inline const QString kDejaVuFonts = QStringLiteral("/usr/share/fonts/truetype/dejavu/");
inline const QString kLiberationFonts = QStringLiteral("/usr/share/fonts/truetype/liberation2/");

// True in the process that runs the case `key` with only the given font
// files (full paths); false elsewhere, see above. `rules` (fontconfig
// elements such as an <alias>) come before the system's rules, so that a
// family they prefer for a generic name comes before those the system
// prefers.
bool withOnlyFonts(const QString& key, const QStringList& fontFiles, const QString& rules = {});

// Font files and rules for withOnlyFonts that list the given font files a
// second time, from the foundry `foundry`, as a system lists a family it has
// in two formats: links to them named "<foundry>-<file name>" in a folder of
// this process, and a rule that gives the fonts of those links the foundry.
struct FontFilesOfFoundry {
    QStringList fontFiles;
    QString rules;
};
FontFilesOfFoundry fromFoundry(const QString& foundry, const QStringList& fontFiles);

} // namespace vistrel::test
