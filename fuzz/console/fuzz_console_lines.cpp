// Arbitrary bytes as a project file and as a design: the project reader,
// the activation's line pass, a manual script and the sender's priming must
// neither crash nor write outside their tables.
#include "console/core/design_line_pass.h"
#include "console/core/design_text.h"
#include "console/core/manual_script.h"
#include "console/core/project_loading.h"
#include "platform/text_file.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <cstddef>
#include <cstdint>

using namespace vistrel::console;

namespace {

// No boxes while fuzzing.
class QuietProjectHost : public ProjectHost {
public:
    // Every box is answered with 1 at once, so no load waits for a user.
    void showMessage(const QString&) override {}
    int showMessageBox(const QString&, const QString&, unsigned) override { return 1; }
};

// The temporary folder, an empty Designs/a.txt inside it, and its path with a trailing slash are
// made once per process and reused by every input.
const QString& folder() {
    static QTemporaryDir dir;
    static const bool made = QDir(dir.path()).mkpath(QStringLiteral("Designs")) &&
                             QFile(dir.filePath(QStringLiteral("Designs/a.txt"))).open(QIODevice::WriteOnly);
    (void)made;
    static const QString path = dir.path() + u'/';
    return path;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));
    const QString work = folder();
    {
        // The bytes become p.dcp in that folder, truncated first so no tail of a longer earlier
        // input remains; the scope closes the file before the project reader opens it.
        QFile file(work + QStringLiteral("p.dcp"));
        if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
            return 0;
        file.write(bytes);
    }
    ProjectState project;
    DesignBindings bindings;
    QuietProjectHost projectHost;
    LoadProjectFile(project, bindings, QStringLiteral("p"), work, ProjectTexts{}, projectHost);

    const DesignText design(vistrel::platform::decodeText(bytes));
    LabelValueCache cache;
    FoulColours colours;
    ActivationHost host;
    // The parity of the size picks the last flag, so both of its settings are covered.
    RunDesignLines(design, {cache, bindings, colours, size % 2 == 0}, host);
    // MaxLabelIndex must stay inside the label table after each pass.
    if (bindings.MaxLabelIndex < 0 || bindings.MaxLabelIndex >= LabelCount)
        __builtin_trap();
    SendScriptLines(design, cache, bindings, host);
    if (bindings.MaxLabelIndex < 0 || bindings.MaxLabelIndex >= LabelCount)
        __builtin_trap();
    // Priming must report as many lines as the design has.
    if (primeFromDesignLines(cache, design) != design.lineCount())
        __builtin_trap();
    return 0;
}
