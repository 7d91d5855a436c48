#pragma once
// The design file: writing the shown objects of the canvas as design lines,
// reading a design back onto the canvas, and the file itself.

#include <QByteArray>
#include <QString>
#include <QStringList>

namespace vistrel::display {
class TEvaluation;
}

namespace vistrel::designer {

// The design's switches of the design-values dialog that the writer obeys.
struct DesignSwitches {
    bool ClearClient = false;    // "Clear Client": "Client Clear" first
    bool SaveClientInfo = false; // "Save client info": the canvas size and colours
    bool RecalcObjects = false;  // "Recalc Object Nr. at Save"
    bool SaveAsUnicode = false;  // "Save Design as Unicode"
};

// What the reader restores beside the canvas.
struct EditorState {
    // One line per shown object ("Label 3 Visible 1" ...), bottom first.
    QStringList VisibleLines;
    // The numbers the next Add command gives (one above the highest visible
    // line's number; never above the table size).
    int NextLabel = 0, NextShape = 0, NextImage = 0;
    bool HasVideo = false;   // a "Video" line was read (Add Video off)
    bool HasWebpage = false; // a "Webpage" line was read (Add Webpage off, its commands on)
};

// The property lines of every shown object, in the fixed order, from the
// canvas model; picture and video paths relative to workDir. No visible line.
QStringList DesignToLines(const display::TEvaluation& model, const DesignSwitches& switches, const QString& workDir);

// Runs the lines on the canvas, the current folder set to workDir before
// each. The lines that act on the program's window (namesProgramWindow:
// the editor's window is the display form) are passed over; a line that
// fails is skipped. An image's
// "File" line also keeps the picture's path in the image's FileName.
void ExecuteDesignLines(display::TEvaluation& model, const QStringList& lines, const QString& workDir);

// Restores from the lines what the interpreter does not keep: the binding
// numbers, the two switches "Clear Client" and "Save client info", the visible
// lines (moved out of designLines into state.VisibleLines), the next numbers
// and whether a video or a web page was read. The visible lines of
// objects before a "Client Clear" are dropped (that line hid the objects
// again, and the writer writes it first). Lines naming objects outside
// the tables are skipped; a number that is not a number reads as 0.
void LinesToEditorState(display::TEvaluation& model, QStringList& designLines, DesignSwitches& switches,
                        EditorState& state);

// The bytes of a design file: UTF-16 LE with byte-order mark, or Windows-1252
// (UTF-8 with byte-order mark when a text holds a character Windows-1252
// lacks); CR LF after every line.
QByteArray encodeDesign(const QStringList& lines, bool unicode);

// Replaces the file through a temporary file and a rename: a write that
// fails leaves the old file whole. The temporary files of earlier saves of
// the file whose program was killed while it wrote are removed first.
// Empty when done, else why not.
QString writeDesignFile(const QString& path, const QStringList& lines, bool unicode);

struct DesignRead {
    QStringList lines;
    QString error; // empty when read
    bool ok() const { return error.isEmpty(); }
};

// Reads a design file in any encoding a design may have, lines split at
// CR LF, LF or CR.
DesignRead readDesignFile(const QString& path);

// Save and Save as after the file name is known: renumbers when the switch
// is on, rebuilds the property lines, appends the visible lines and writes.
// designLines receives what was written (also when the write fails).
struct DesignSave {
    QString error; // empty when written
    bool ok() const { return error.isEmpty(); }
};
DesignSave saveDesign(display::TEvaluation& model, const QString& path, const DesignSwitches& switches,
                      EditorState& state, const QString& workDir, QStringList& designLines);

// Open after the file name is known: reads the file into designLines, runs
// it and restores the editor state (the lines go to designLines, not into
// the outcome). A file that cannot be read changes nothing.
DesignRead openDesign(display::TEvaluation& model, const QString& path, const QString& workDir,
                      QStringList& designLines, DesignSwitches& switches, EditorState& state);

} // namespace vistrel::designer
