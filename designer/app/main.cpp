// VXQDesigner, the design editor: places labels, shapes, images, a video and
// a web page on a canvas and saves them as a design file.
#include "designer/designer_forms.h"
#include "designer/form1.h"
#include "platform/application.h"
#include "platform/close_on_signal.h"

#include <memory>

using namespace vistrel;

int main(int argc, char** argv) {
    // First of all: a SIGTERM, SIGINT or SIGHUP during the start closes the
    // editor as its close box does once the start is done.
    platform::catchTerminateSignals();
    platform::GuardedApplication app(argc, argv);
    if (!platform::prepareProgram(QStringLiteral("Vistrel Designer")))
        return 1;

    std::unique_ptr<designer::DesignerForms> forms;
    platform::guarded([&] {
        forms = std::make_unique<designer::DesignerForms>();
        designer::TForm1* form1 = forms->Form1.get();
        form1->Arguments = QCoreApplication::arguments().mid(1);
        form1->show();
        platform::closeOnTerminateSignals(form1);
        app.exec();
    });
    // Storing the window's bounds happens as the forms go.
    forms.reset();
    return 0;
}
