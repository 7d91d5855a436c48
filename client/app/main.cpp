// VXQClient, the display client: shows display commands received over UDP
// on a borderless window.
#include "client/control_panel.h"
#include "common/choose_work_dir_form.h"
#include "platform/application.h"
#include "platform/message_box.h"
#include "platform/registry.h"
#include "platform/text_file.h"

#include <memory>

using namespace vistrel;

int main(int argc, char** argv) {
    platform::GuardedApplication app(argc, argv);
    // The application title (message-box captions). Set as the name, not as
    // the display name, which Qt would append to every window title.
    QApplication::setApplicationName(QStringLiteral("Vistrel Client"));
    QApplication::setApplicationVersion(QStringLiteral(VISTREL_VERSION));
    // The program ends only on the control panel's own roads.
    QApplication::setQuitOnLastWindowClosed(false);

    QString missing;
    if (!platform::checkCodecs(&missing)) {
        platform::showMessageBox(QStringLiteral("Missing text converters: ") + missing,
                                 QApplication::applicationDisplayName(), platform::MbOk | platform::MbIconError);
        return 1;
    }

    std::unique_ptr<client::TControl1> control;
    std::unique_ptr<TChooseWorkDirForm> chooseWorkDir;
    platform::guarded([&] {
        control = std::make_unique<client::TControl1>();
        if (control->startupRefused())
            return;
        chooseWorkDir = std::make_unique<TChooseWorkDirForm>(VistrelProgram::Client, nullptr, control.get());
        control->ChooseWorkDirForm = chooseWorkDir.get();
        control->show();
        app.exec();
    });
    // The dialog is a child of the control panel; release it first.
    chooseWorkDir.reset();
    control.reset();
    return 0;
}
