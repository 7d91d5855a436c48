/*
 * Builds display commands for fitting the clients to their screen and sends them through the host.
 * The free functions turn a geometry or the design bindings into command lists. ClientAdjustment
 * keeps the four geometry values and the two check-box states, and its handlers use them to send
 * one geometry command, the whole test picture or nothing. The brightness handler writes into the
 * shared BrightnessState.
 */
#include "console/core/client_adjustment.h"

#include "common/regtools.h"
#include "console/core/settings_table.h"

#include <algorithm>

namespace vistrel::console {

namespace {

QString number(int value) {
    return QString::number(value);
}

// One shape: its box, then black solid fill, white solid pen of width 1 in
// copy mode, the shape kind, visible.
void addShape(QStringList& out, int n, int x, int y, int height, int width, int kind) {
    // For example "Shape 2 " prefixes each of the twelve lines of one shape.
    const QString prefix = QStringLiteral("Shape ") + number(n) + u' ';
    out << prefix + QStringLiteral("X ") + number(x) << prefix + QStringLiteral("Y ") + number(y)
        << prefix + QStringLiteral("Height ") + number(height) << prefix + QStringLiteral("Width ") + number(width)
        << prefix + QStringLiteral("BColor 0") << prefix + QStringLiteral("BStyle 0")
        << prefix + QStringLiteral("PColor 16777215") << prefix + QStringLiteral("PMode 4")
        << prefix + QStringLiteral("PStyle 0") << prefix + QStringLiteral("PWidth 1")
        << prefix + QStringLiteral("Shape ") + number(kind) << prefix + QStringLiteral("Visible 1");
}

} // namespace

QStringList testPictureCommands(const ClientGeometry& g) {
    const int w = g.Width;
    const int h = g.Height;
    QStringList out;
    // 5 client lines, 4 shapes of 12 lines each, and 5 closing lines give 58.
    out.reserve(58);
    out << QStringLiteral("Client Clear") << QStringLiteral("Client X ") + number(g.Left)
        << QStringLiteral("Client Y ") + number(g.Top) << QStringLiteral("Client Width ") + number(w)
        << QStringLiteral("Client Height ") + number(h);
    // Integer divisions truncate toward zero, as C++ does.
    addShape(out, 0, 0, 0, h, w, 0);
    // With the default 300 by 100, shape 1 is at 37,12 with height 75 and width 225. Shape 2 is at
    // 75,25 (50 by 150), and shape 3 is at 112,37 (25 by 75).
    addShape(out, 1, w / 8, h / 8, (3 * h) / 4, (3 * w) / 4, 4);
    addShape(out, 2, w / 4, h / 4, h / 2, w / 2, 4);
    addShape(out, 3, (3 * w) / 8, (3 * h) / 8, h / 4, w / 4, 4);
    out << QStringLiteral("Client Repaint") << QStringLiteral("Line 0 Color 16777215")
        << QStringLiteral("Line 0 Draw ") + number(w) + QStringLiteral(" 0 0 ") + number(h)
        << QStringLiteral("Line 1 Color 16777215")
        << QStringLiteral("Line 1 Draw 0 0 ") + number(w) + u' ' + number(h);
    return out;
}

QStringList identifyLabelCommands(const DesignBindings& bindings) {
    QStringList out;
    // Clamped so the table index stays below LabelCount; a negative MaxLabelIndex gives an empty
    // list.
    const int last = std::min(bindings.MaxLabelIndex, LabelCount - 1);
    for (int i = 0; i <= last; ++i) {
        const QString label = QStringLiteral("Label ") + number(i);
        // A nonzero Content counts as bound: "Label 5 Text 5", "Label 5 Visible 1". Otherwise only
        // "Label 5 Text T5" is sent.
        if (bindings.DesignLabelTable[static_cast<size_t>(i)].Content != 0)
            out << label + QStringLiteral(" Text ") + number(i) << label + QStringLiteral(" Visible 1");
        else
            out << label + QStringLiteral(" Text T") + number(i);
    }
    return out;
}

void ClientAdjustmentHost::storeBrightness(int value) {
    TRegTools().WriteInteger(settingsKeyPath(SettingsKey::Settings), QStringLiteral("Client Brightness"), value);
}

void ClientAdjustment::geometryChanged(ClientGeometryField field, int value) {
    const char* command = nullptr;
    switch (field) {
    case ClientGeometryField::Left:
        Geometry.Left = value;
        command = "Client X ";
        break;
    case ClientGeometryField::Top:
        Geometry.Top = value;
        command = "Client Y ";
        break;
    case ClientGeometryField::Width:
        Geometry.Width = value;
        command = "Client Width ";
        break;
    case ClientGeometryField::Height:
        Geometry.Height = value;
        command = "Client Height ";
        break;
    }
    // The value is kept even when nothing is sent, so a later test picture uses the current
    // geometry.
    if (!SendSizeToDisplay)
        return;
    // Every shape is derived from the size, so one change resends all 58 commands of the picture.
    if (ShowTest)
        SendTestPicture();
    else
        m_host.send(QString::fromLatin1(command) + number(value));
}

void ClientAdjustment::SendSizeToDisplayCBClick(bool checked) {
    SendSizeToDisplay = checked;
    m_host.setGeometryControlsEnabled(checked);
}

void ClientAdjustment::ShowTestCBClick(bool checked) {
    ShowTest = checked;
    if (checked) {
        // The project is reset before the picture is sent. Unchecking clears the display first,
        // then the host activates the project again.
        m_host.resetProject();
        SendTestPicture();
    } else {
        m_host.send(QStringLiteral("Client Clear"));
        m_host.activateProject();
    }
}

void ClientAdjustment::SendTestPicture() {
    for (const QString& command : testPictureCommands(Geometry))
        m_host.send(command);
}

void ClientAdjustment::IdentifyBClick(const DesignBindings& bindings) {
    for (const QString& command : identifyLabelCommands(bindings))
        m_host.send(command);
}

void ClientAdjustment::BrightnessTBChange(int position) {
    // Out-of-range positions are held to the ends, e.g. 300 becomes 255. The value goes into the
    // running or the standing slot according to ClockRunning.
    const int v = std::clamp(position, 0, 255);
    if (m_brightness.ClockRunning)
        m_brightness.BrightnessRunning = v;
    else
        m_brightness.BrightnessNotRunning = v;
    m_host.send(QStringLiteral("Client Brightness ") + number(v));
    m_host.storeBrightness(v);
}

} // namespace vistrel::console
