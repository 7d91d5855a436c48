#pragma once
// Every settings value of the display client: keys, value names and
// defaults, in one place.

#include "common/qetools_constants.h"

#include <QString>

namespace vistrel::client::settings {

inline const QString SettingsKey = QStringLiteral("Software\\ZELK-TIMING\\Vistrel\\Client\\Settings");
inline const QString FilesKey = QString::fromLatin1(ClientFilesKey);
inline const QString PreValuesKey = QStringLiteral("Software\\ZELK-TIMING\\Vistrel\\Client\\PreValues");
// The design editor's Files key, written by the work-directory change.
inline const QString EditorFilesKey = QString::fromLatin1(DesignerFilesKey);

// An integer value under the Settings key with its default.
struct IntSetting {
    const char* name;
    int def;
};

// Read once when the control panel is built, applied at every show of the
// display window, stored at the end.
inline constexpr IntSetting ClientWindowTop{"Client Window Top", 0};
inline constexpr IntSetting ClientWindowLeft{"Client Window Left", 0};
inline constexpr IntSetting ClientWindowWidth{"Client Window Width", 20};
inline constexpr IntSetting ClientWindowHeight{"Client Window Height", 20};

// The control panel's geometry; the defaults of width, height and state are
// the panel's current values, so only the names are fixed here.
inline constexpr const char* ControlWindowTop = "Control Window Top";
inline constexpr const char* ControlWindowLeft = "Control Window Left";
inline constexpr const char* ControlWindowWidth = "Control Window Width";
inline constexpr const char* ControlWindowHeight = "Control Window Height";
inline constexpr const char* ControlWindowState = "Control Window State";
inline constexpr int ControlWindowTopDefault = 0;
inline constexpr int ControlWindowLeftDefault = 0;

inline constexpr IntSetting UdpPort{"UDP Port", 24};
inline constexpr IntSetting AlwaysOnTop{"Always on Top", 1};
inline constexpr IntSetting AvoidStandby{"Avoid Standby", 1};
inline constexpr IntSetting EnableBrightnessControl{"Enable Brightness Control", 1};

// String values under the Files key (empty defaults, never written back
// when missing).
inline constexpr const char* WorkDirectory = "Work Directory";
inline constexpr const char* LastScriptFile = "Last Script File";
inline constexpr const char* LastInsertFile = "Last Insert File";

// Window states as stored: 0 normal, 1 minimised, 2 maximised.
enum StoredWindowState { WsNormal = 0, WsMinimized = 1, WsMaximized = 2 };

// Interval of the standby timer.
inline constexpr int StandbyIntervalMs = 30000;
// How long the port edit stays unchanged before a failed bind is shown.
inline constexpr int PortSettleMs = 1000;

} // namespace vistrel::client::settings
