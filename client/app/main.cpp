// VXQClient, the display client: shows display commands received over UDP
// on a borderless window.
#include "client/control_panel.h"
#include "common/choose_work_dir_form.h"
#include "platform/application.h"
#include "platform/close_on_signal.h"
#include "platform/message_box.h"
#include "platform/registry.h"
#include "platform/text_file.h"

#include <memory>

using namespace vistrel;

int main(int argc, char** argv) {
    // First of all: a SIGTERM, SIGINT or SIGHUP during the start closes the
    // control panel, which stores the settings, once the start is done.
    platform::catchTerminateSignals();
    platform::GuardedApplication app(argc, argv);
    if (!platform::prepareProgram(QStringLiteral("Vistrel Client")))
        return 1;

    std::unique_ptr<client::TControl1> control;
    std::unique_ptr<TChooseWorkDirForm> chooseWorkDir;
    platform::guarded([&] {
        control = std::make_unique<client::TControl1>();
        if (control->startupRefused())
            return;
        chooseWorkDir = std::make_unique<TChooseWorkDirForm>(VistrelProgram::Client, nullptr, control.get());
        control->ChooseWorkDirForm = chooseWorkDir.get();
        control->show();
        // The signals close the control panel as its close box does.
        platform::closeOnTerminateSignals(control.get());
        app.exec();
    });
    // The dialog is a child of the control panel; release it first.
    chooseWorkDir.reset();
    control.reset();
    return 0;
}
