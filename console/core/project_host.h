#pragma once
// What loading and resetting a project needs from the main form. The
// defaults show boxes through the message-box service and do nothing else.

#include <QString>
#include <QStringList>

namespace vistrel::console {

// Texts of the project messages (the main form's message table may replace
// entries 14 and 15).
struct ProjectTexts {
    QString ErrorLoadingDesignFile = QStringLiteral("Error loading Design File"); // Messages[14]
    QString CouldNotLoadDesign = QStringLiteral("Could not load Design");         // Messages[15]
    QString TooManyScripts = QStringLiteral("More Scripts than possible: Reduce amount of scripts");
};

class ProjectHost {
public:
    virtual ~ProjectHost() = default;
    // The class library's plain message box.
    virtual void showMessage(const QString& text);
    // A message box with caption and Windows flags; returns the button id.
    virtual int showMessageBox(const QString& text, const QString& caption, unsigned flags);
    // Project and file operations make the work directory current.
    virtual void setCurrentDirectory(const QString& dir) { (void)dir; }
    // A loaded project starts the exclusion counts and the multisport
    // packet's period memories afresh.
    virtual void resetGameCounts() {}
    // The Debug tab: emptied and filled with the project's lines when shown.
    virtual bool debugShown() const { return false; }
    virtual void showProjectLines(const QStringList& lines) { (void)lines; }
    // Activates an entry (CurrentDesign is set already).
    virtual void activateDesign(int index) { (void)index; }
    // Stops every per-label and image timer and clears the blink counts.
    virtual void stopLabelTimers() {}
};

} // namespace vistrel::console
