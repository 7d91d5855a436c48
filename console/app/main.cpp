// VXQMultisport, the console: takes live data from timing devices and sends
// display commands to the display clients.
#include "console/console_start.h"
#include "console/form1.h"
#include "platform/close_on_signal.h"
#include "platform/application.h"
#include "platform/message_box.h"
#include "platform/text_file.h"

#include <memory>

using namespace vistrel;

int main(int argc, char** argv) {
    // First of all: a SIGTERM, SIGINT or SIGHUP during the start closes the
    // console through its close question once the start is done.
    platform::catchTerminateSignals();
    platform::GuardedApplication app(argc, argv);
    if (!platform::prepareProgram(QStringLiteral("Vistrel Varudaruro Console")))
        return 1;

    // The forms in their creation order; the dialogs belong to the main form.
    std::unique_ptr<console::TForm1> form1;
    platform::guarded([&] {
        form1 = std::make_unique<console::TForm1>();
        console::createConsoleForms(*form1);
        if (form1->startupRefused() || form1->terminateRequested())
            return;
        // Showing it ends the start (its project is loaded then).
        form1->show();
        platform::closeOnTerminateSignals(form1.get());
        app.exec();
    });
    // A refused second instance stores nothing.
    if (form1 && form1->created())
        platform::guarded([&] { form1->FormDestroy(form1.get()); });
    form1.reset();
    return 0;
}
