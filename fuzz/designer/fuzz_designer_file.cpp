// Arbitrary bytes as a design file opened in the editor: read, written,
// read again and written again must give the same file.
#include "designer/core/design_file.h"
#include "display/display_surface.h"
#include "fuzz/display/fuzz_display.h"

#include <QDir>
#include <QFile>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

namespace {

using namespace vistrel;

// The model on a canvas as the editor has it. The editor's canvas is shown
// while designs are read and saved, so every resize reaches the model at
// once (a web page that fills the canvas takes the canvas's size then);
// this one is shown too, though not on the screen. The window lines of the
// designs that "Client File" runs are passed over, as the editor does.
display::TEvaluation& editorModel() {
    static display::TEvaluation& model = []() -> display::TEvaluation& {
        display::TEvaluation& m = fuzz::fuzzModel();
        m.setPassesOverWindowLinesOfFiles(true);
        m.DisplayForm->setAttribute(Qt::WA_DontShowOnScreen);
        m.DisplayForm->show();
        return m;
    }();
    return model;
}

QByteArray openAndSave(const QString& in, const QString& out, bool unicode) {
    display::TEvaluation& model = editorModel();
    fuzz::runLine(QStringLiteral("Client Clear"));
    QStringList lines;
    designer::DesignSwitches switches;
    designer::EditorState state;
    if (!designer::openDesign(model, in, fuzz::fuzzFolder(), lines, switches, state).ok())
        return QByteArray();
    switches.SaveAsUnicode = unicode;
    if (!designer::saveDesign(model, out, switches, state, fuzz::fuzzFolder(), lines).ok())
        return QByteArray();
    QFile file(out);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace vistrel::fuzz;
    editorModel();
    const QString in = fuzzFolder() + "/design.txt";
    QFile file(in);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return 0;
    file.write(reinterpret_cast<const char*>(data), qint64(size));
    file.close();
    const bool unicode = size > 0 && (data[0] & 1);
    // Reading a design makes the work folder current; the fuzzer writes its
    // findings relative to the folder it was started in.
    const QString started = QDir::currentPath();
    const QByteArray first = openAndSave(in, fuzzFolder() + "/first.txt", unicode);
    const QByteArray second = openAndSave(fuzzFolder() + "/first.txt", fuzzFolder() + "/second.txt", unicode);
    QDir::setCurrent(started);
    if (first != second) {
        std::fprintf(stderr, "written again differs:\n%s\n----\n%s\n", first.constData(), second.constData());
        std::abort();
    }
    settle();
    return 0;
}
