#pragma once
// Fitting the display clients to their screen from the console: the window
// position and size ("Client X/Y/Width/Height"), the test picture drawn from
// that geometry, the label identification and the brightness track bar.
// The form's controls call the handlers; everything sent goes through the
// host to the one sender.

#include "console/core/brightness_state.h"
#include "console/core/design_bindings.h"

#include <QString>
#include <QStringList>

namespace vistrel::console {

struct ClientGeometry {
    int Left = 271;
    int Top = 73;
    int Width = 300;
    int Height = 100;
};

enum class ClientGeometryField { Left, Top, Width, Height };

// The test picture for a geometry, in sending order: "Client Clear", the
// window, a frame and three nested ellipses, "Client Repaint" and the two
// diagonals (58 commands).
QStringList testPictureCommands(const ClientGeometry& geometry);

// The commands of "Ident. Labels": every label 0..MaxLabelIndex shows its own
// number ("Text 5" and "Visible 1" for a bound label, "Text T5" for a label
// of fixed text).
QStringList identifyLabelCommands(const DesignBindings& bindings);

class ClientAdjustmentHost {
public:
    virtual ~ClientAdjustmentHost() = default;
    // One display command to the sender.
    virtual void send(const QString& command) { (void)command; }
    // Forgets the project as the "Reset Project" button does.
    virtual void resetProject() {}
    // Activates the project the checked mode plays again: the checked
    // slot's as its click does (nothing when no slot is checked), or the
    // mode's own project in the modes that have one.
    virtual void activateProject() {}
    // The twelve geometry controls and "Show Test Picture" enabled or not.
    virtual void setGeometryControlsEnabled(bool enabled) { (void)enabled; }
    // "Client Brightness" under the console's Settings key.
    virtual void storeBrightness(int value);
};

class ClientAdjustment {
public:
    ClientAdjustment(ClientAdjustmentHost& host, BrightnessState& brightness) : m_host(host), m_brightness(brightness) {}

    // The positions of the four up-downs as they are now.
    ClientGeometry Geometry;
    // "Send Size to Display" and "Show Test Picture".
    bool SendSizeToDisplay = true;
    bool ShowTest = false;

    // An up-down or its edit changed: the new value is kept and, while
    // "Send Size to Display" is on, sent alone ("Client X -1920") or as the
    // whole test picture while that is shown.
    void geometryChanged(ClientGeometryField field, int value);
    // The check box's click: enables or disables the geometry controls;
    // nothing is sent.
    void SendSizeToDisplayCBClick(bool checked);
    // Checked: the project is forgotten and the test picture sent.
    // Unchecked: "Client Clear", then the checked slot's project again.
    void ShowTestCBClick(bool checked);
    void SendTestPicture();
    void IdentifyBClick(const DesignBindings& bindings);
    // The track bar moved: the value (held to 0..255) becomes the brightness
    // of the clock state, is sent and stored.
    void BrightnessTBChange(int position);

private:
    ClientAdjustmentHost& m_host;
    BrightnessState& m_brightness;
};

} // namespace vistrel::console
